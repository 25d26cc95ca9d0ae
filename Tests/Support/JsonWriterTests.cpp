/*
 * Writes values with JsonWriter or encodeJson and compares the exact text, since key order,
 * spacing and escapes are all part of the result. One sample document is written under several
 * option sets, so that only the options explain the differences between the expected texts.
 * Further tests cover numbers, dates and bytes, and read some output back with decodeJson to show
 * that nothing is lost. The text escaper is also called directly, and its result for a whole text
 * is compared with the results for its pieces joined together.
 */
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// The keys are out of alphabetical order at both levels, so declared and sorted output differ in
// each object. Each begin has its matching end, which leaves a complete document for take.
void writeSample(JsonWriter& writer) {
    writer.beginObject();
    writer.member("path", "/Users/a b/\"q\"");
    // This is 2^53 + 1, which a double cannot hold; it would come out as ...992 if the writer
    // converted integers to double.
    writer.member("count", std::int64_t{9'007'199'254'740'993});
    // key only names the next value; the object begun after it becomes that value.
    writer.key("nested");
    writer.beginObject();
    writer.member("zeta", true);
    writer.member("alpha", std::vector<double>{1.0, 0.1, -2.5});
    writer.endObject();
    writer.member("empty", std::vector<std::int64_t>{});
    writer.endObject();
}

std::string sample(JsonEncoderOptions options) {
    JsonWriter writer(options);
    writeSample(writer);
    return writer.take();
}

TEST(JsonWriterTests, CompactDeclaredOrderWithEscapedSlashes) {
    // The defaults keep the order of the calls and escape slashes. Doubles with a whole value lose
    // their fraction, so 1.0 is written as 1.
    EXPECT_EQ(sample({}), R"({"path":"\/Users\/a b\/\"q\"","count":9007199254740993,)"
                          R"("nested":{"zeta":true,"alpha":[1,0.1,-2.5]},"empty":[]})");
}

TEST(JsonWriterTests, SortedKeysAtEveryLevelWithoutSlashEscaping) {
    // Sorting reaches the nested object too, but the elements of an array keep their order.
    EXPECT_EQ(sample({.keyOrder = JsonKeyOrder::sorted, .escapeSlashes = false}),
              R"({"count":9007199254740993,"empty":[],)"
              R"("nested":{"alpha":[1,0.1,-2.5],"zeta":true},"path":"/Users/a b/\"q\""})");
}

TEST(JsonWriterTests, PrettySortedOutput) {
    // An empty array stays on one line even in pretty output, and slashes are still escaped
    // because that option keeps its default.
    EXPECT_EQ(sample({.keyOrder = JsonKeyOrder::sorted, .prettyPrinted = true}),
              "{\n"
              "  \"count\" : 9007199254740993,\n"
              "  \"empty\" : [],\n"
              "  \"nested\" : {\n"
              "    \"alpha\" : [\n"
              "      1,\n"
              "      0.1,\n"
              "      -2.5\n"
              "    ],\n"
              "    \"zeta\" : true\n"
              "  },\n"
              "  \"path\" : \"\\/Users\\/a b\\/\\\"q\\\"\"\n"
              "}");
}

TEST(JsonWriterTests, NumbersAreExactAndShortest) {
    // Each text is the shortest that reads back to the same double. 5e-324 is the smallest
    // positive double, where a fixed number of decimals would give zero.
    const struct {
        double value;
        const char* expected;
    } doubles[] = {{3.0, "3"},
                   {-0.5, "-0.5"},
                   {0.1, "0.1"},
                   {1e21, "1e+21"},
                   {123456.789, "123456.789"},
                   {5e-324, "5e-324"}};
    for (const auto& testCase : doubles)
        EXPECT_EQ(encodeJson(testCase.value), testCase.expected);
    EXPECT_EQ(encodeJson(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(encodeJson(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(encodeJson(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // JSON has no notation for NaN, so encoding must throw and not write text that a parser would
    // reject.
    EXPECT_THROW(encodeJson(std::numeric_limits<double>::quiet_NaN()), JsonEncodingError);
}

TEST(JsonWriterTests, DatesDataAndControlCharacters) {
    // The reference date lies 978307200 seconds after 1970, and 1704164645.75 - 978307200 =
    // 725857445.75. The iso8601 form below drops the .75.
    const Date date = Date::fromSecondsSince1970(1'704'164'645.75);
    EXPECT_EQ(encodeJson(date), "725857445.75");
    EXPECT_EQ(encodeJson(date, {.dateForm = JsonDateForm::iso8601}), "\"2024-01-02T03:04:05Z\"");
    JsonWriter writer;
    const std::vector<std::uint8_t> bytes{'h', 'i', '!', 0xFF};
    writer.data(bytes);
    EXPECT_EQ(writer.take(), R"("aGkh\/w==")");
    EXPECT_EQ(encodeJson(std::string("tab\there\nnul\0bell\x07", 18)),
              R"("tab\there\nnul\u0000bell\u0007")");
    EXPECT_EQ(encodeJson(std::string("Größe 🙂")), "\"Größe 🙂\"");
}

TEST(JsonWriterTests, MillisecondDatesAreFlooredAndReadBackToTheSameText) {
    const JsonEncoderOptions milliseconds{.dateForm = JsonDateForm::iso8601WithMilliseconds};
    // The fraction .4187 is floored to .418; rounding to the nearest millisecond would give .419.
    const Date date = Date::fromSecondsSince1970(1'798'722'854.4187);
    EXPECT_EQ(encodeJson(date, milliseconds), "\"2026-12-31T13:14:14.418Z\"");
    EXPECT_EQ(dateReadBackWithMilliseconds(date),
              Date::fromISO8601("2026-12-31T13:14:14.418Z", Date::FractionalSeconds::accepted));
    // Read back, a date lies a little below its millisecond for about half of them: a store
    // that writes a session again must not move its span by a millisecond each time.
    const double wholeSeconds = date.secondsSinceReferenceDate() - 0.4187;
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
        // The extra 0.0004 keeps the sample well inside its millisecond. Doubles of this size are
        // about 0.0000001 apart, so rounding cannot push it into a neighbouring one.
        const Date written(wholeSeconds + millisecond / 1000.0 + 0.0004);
        const Date readBack = dateReadBackWithMilliseconds(written);
        EXPECT_EQ(encodeJson(readBack, milliseconds), encodeJson(written, milliseconds))
            << millisecond;
        // Reading back a second time must change nothing, so repeated saving leaves the date where
        // it is.
        EXPECT_EQ(dateReadBackWithMilliseconds(readBack), readBack) << millisecond;
    }
}

TEST(JsonWriterTests, InvalidUtf8IsEscapedLosslesslyAndReadsBack) {
    // None of these is valid UTF-8 as a whole. The last one also holds a backslash and "udc80" as
    // plain characters, which must come back as those characters and not as the byte 0x80.
    const std::vector<std::string> texts = {
        std::string("caf\xE9.txt"),          // Latin-1 byte
        std::string("\xC0\xAF"),             // overlong "/"
        std::string("\xED\xA0\x80"),         // encoded surrogate
        std::string("a\xF0\x9F\x99"),        // truncated emoji
        std::string("nul\0and\xFF", 8),      // NUL next to an escaped byte
        std::string("\xC3\xA9\x80 \\udc80"), // valid é, stray byte, literal backslash text
    };
    for (const auto& text : texts) {
        const std::string json = encodeJson(std::vector<std::string>{text});
        EXPECT_EQ(decodeJson<std::vector<std::string>>(json), std::vector<std::string>{text})
            << json;
    }
    EXPECT_EQ(encodeJson(std::string("caf\xE9")), R"("caf\udce9")");
}

TEST(JsonWriterTests, TextEscapesAreTheSameWhereverTheEscapedByteFalls) {
    // The output starts with "[" to show that the function appends and keeps what is there. The
    // comparisons below cut that character off with substr(1) before joining pieces.
    const auto escaped = [](std::string_view text, bool escapeSlashes) {
        std::string out = "[";
        appendJsonTextEscapes(out, text, escapeSlashes);
        return out;
    };
    // Plain runs long enough to be copied word by word, around each byte that needs a look.
    const std::string plain = "abcdefghijklmnopqrstuvw";
    for (const std::string& special : std::vector<std::string>{
             "\"", "\\", "/", "\n", "\x01", "\x7f", "caf\xC3\xA9", "\xFF", "\xE2\x82"}) {
        for (const bool escapeSlashes : {true, false}) {
            // The special text starts at each offset from 0 to 23, so it meets every position
            // within a word, with plain runs of varying length on both sides.
            for (std::size_t at = 0; at <= plain.size(); ++at) {
                const std::string before = plain.substr(0, at);
                const std::string after = plain.substr(at);
                // Escaping the pieces one by one gives the same text because the letter after the
                // special part cannot complete a cut-off sequence such as E2 82.
                EXPECT_EQ(escaped(before + special + after, escapeSlashes),
                          escaped(before, escapeSlashes) +
                              escaped(special, escapeSlashes).substr(1) +
                              escaped(after, escapeSlashes).substr(1))
                    << at << " " << special;
            }
        }
    }
    EXPECT_EQ(escaped("/a/b\"c\\d\ne", true), R"([\/a\/b\"c\\d\ne)");
    EXPECT_EQ(escaped("/a/b", false), "[/a/b");
}

TEST(JsonWriterTests, TextDenseWithEscapesIsEscapedByteByByte) {
    const auto escaped = [](std::string_view text, bool escapeSlashes) {
        std::string out;
        appendJsonTextEscapes(out, text, escapeSlashes);
        return out;
    };
    // Every ASCII byte in turn, so that words hold several escapes beside bytes copied as they
    // are, and slash-dense texts such as paths and Base64.
    std::string ascii;
    for (int byte = 0x7F; byte >= 0; --byte)
        ascii += static_cast<char>(byte);
    for (const std::string& text :
         {ascii, std::string("/a/b//c/d/e/f/g/h/ij/"), std::string("L3RtcC/DqQ==/+/x/\\")}) {
        for (const bool escapeSlashes : {true, false}) {
            // Escaping single bytes is a valid yardstick only while the texts are pure ASCII: a
            // multi-byte character cut into bytes would be escaped as invalid.
            std::string bytewise;
            for (const char byte : text)
                bytewise += escaped(std::string_view(&byte, 1), escapeSlashes);
            EXPECT_EQ(escaped(text, escapeSlashes), bytewise) << text;
        }
    }
    EXPECT_EQ(escaped("/a/b//c/d/e/f/g/h/ij/", true), R"(\/a\/b\/\/c\/d\/e\/f\/g\/h\/ij\/)");
    // The valid é is copied as it is, while the control character and the stray 0xFF beside it are
    // escaped.
    EXPECT_EQ(escaped("a/b\xC3\xA9/c\x01\xFF/", true), "a\\/b\xC3\xA9\\/c\\u0001\\udcff\\/");
}

TEST(JsonWriterTests, MisuseIsReported) {
    JsonWriter writer;
    writer.beginObject();
    // Inside an object a value needs a key first, and the open container must be closed by the
    // matching call.
    EXPECT_THROW(writer.value(true), JsonEncodingError);
    EXPECT_THROW(writer.endArray(), JsonEncodingError);
    // endOfISO8601Seconds is refused as well, since it is the first moment past year 9999.
    for (const double seconds :
         {1e300, -1e300, Date::endOfISO8601Seconds, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(encodeJson(Date(seconds), {.dateForm = JsonDateForm::iso8601}),
                     JsonEncodingError)
            << seconds;
}

TEST(JsonWriterTests, ClearStartsAFreshDocumentEvenAfterAnAbandonedOne) {
    JsonWriter writer({.keyOrder = JsonKeyOrder::sorted});
    writer.beginArray();
    writer.beginObject();
    writer.member("zeta", 1);
    // The document is left with two open containers and a key that has no value; clear has to
    // forget all of that, or the sample written next would be misplaced or refused.
    writer.key("alpha");
    writer.clear();
    EXPECT_EQ(writer.text(), "");
    writeSample(writer);
    // Sorted output shows that clear keeps the options given to the constructor.
    EXPECT_EQ(writer.take(), sample({.keyOrder = JsonKeyOrder::sorted}));
}

} // namespace
} // namespace kelvane

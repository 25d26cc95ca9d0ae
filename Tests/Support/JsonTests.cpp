/*
 * Decodes short JSON texts with decodeJson and compares either the resulting values or the kind
 * and coding path of the JsonDecodingError that comes back. Two small types serve as input models:
 * one is decoded through the decoder's own object accessors, the other through the underlying
 * library, so failures from both routes are seen to end in the same error type. A shared helper
 * covers failures in a list of points, while tests with other targets catch the error themselves.
 * Where a single accessor is of interest, a JsonValue is built directly over a document from
 * parseJson.
 */
#include "Support/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// x has to be present and be a whole number within the int64 range. label may be missing or null,
// and both read as nullopt.
struct Point {
    std::int64_t x;
    std::optional<std::string> label;
};

/// Reads its value with the JSON library directly, as a decode function may.
struct LibraryRead {
    std::string name;
};

} // namespace

// An explicit specialisation has to stand in a namespace that encloses the primary template, so
// the unnamed namespace is closed before it and opened again afterwards.
template <>
struct JsonCoding<LibraryRead> {
    static LibraryRead decode(const JsonValue& value) {
        // at throws if the key is missing or the value is not an object, and get throws if the
        // member is not a string. These are the library's own exceptions, which the caller of
        // decodeJson must receive as JsonDecodingError.
        return {value.raw().at("name").get<std::string>()};
    }
};

template <>
struct JsonCoding<Point> {
    static Point decode(const JsonValue& value) {
        // Asking for the object first makes a null or non-object element fail at its own path,
        // such as "[0]", before a key is looked up.
        const JsonObject object = value.object();
        // Braced initialisers are evaluated from left to right, so when both members are bad the
        // error is about x.
        return {object.required<std::int64_t>("x"), object.optional<std::string>("label")};
    }
};

namespace {

// Passes only if decoding json as a list of points throws JsonDecodingError with this kind and
// path. An exception of another type is not caught here and fails the calling test.
void expectFailure(std::string_view json, JsonDecodingError::Kind kind, const std::string& path) {
    try {
        (void)decodeJson<std::vector<Point>>(json);
        ADD_FAILURE() << "decoded " << json;
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), kind) << json << ": " << error.what();
        EXPECT_EQ(error.codingPath(), path) << json;
    }
}

TEST(JsonTests, ErrorsNameThePathOfKeys) {
    using Kind = JsonDecodingError::Kind;
    // A missing key is reported at the object that lacks it, here the second element, whereas a
    // key that is present but null is reported at the key itself.
    expectFailure(R"([{"x":1},{"label":"a"}])", Kind::keyNotFound, "[1]");
    expectFailure(R"([{"x":null}])", Kind::valueNotFound, "[0].x");
    expectFailure(R"([{"x":"1"}])", Kind::typeMismatch, "[0].x");
    // 1.5 has the right JSON type, a number, but no int64 can hold it, so it counts as corrupt
    // data and not as a type mismatch like the string "1" above.
    expectFailure(R"([{"x":1.5}])", Kind::dataCorrupted, "[0].x");
    // 9223372036854775808 is 2^63, one more than the largest int64.
    expectFailure(R"([{"x":9223372036854775808}])", Kind::dataCorrupted, "[0].x");
    expectFailure(R"([{"x":1,"label":7}])", Kind::typeMismatch, "[0].label");
    expectFailure(R"([null])", Kind::valueNotFound, "[0]");
    // The failure is at the root, so the path is empty. The next text lacks its closing bracket
    // and fails while being parsed, before an element is reached, which leaves the path empty too.
    expectFailure(R"({"x":1})", Kind::typeMismatch, "");
    expectFailure(R"([{"x":1})", Kind::dataCorrupted, "");
    // Converting a double outside the int64 range to an integer is undefined in C++, so the range
    // has to be checked before the conversion. 9.3e18 lies only a little above 2^63, which is
    // about 9.22e18.
    expectFailure(R"([{"x":1e300}])", Kind::dataCorrupted, "[0].x");
    expectFailure(R"([{"x":-1e300}])", Kind::dataCorrupted, "[0].x");
    expectFailure(R"([{"x":9.3e18}])", Kind::dataCorrupted, "[0].x");
}

// Numbers beyond the range of a double, lookups past the end and a decode function's own use
// of the JSON library fail as the decoder's error, not as the library's.
TEST(JsonTests, ErrorsOfTheJsonLibraryAreDecodingErrors) {
    using Kind = JsonDecodingError::Kind;
    // The largest double is about 1.8e308, so 1e400 already fails in the parser and has no path,
    // while 1e300 above parses and fails later at "[0].x".
    expectFailure(R"([{"x":1e400}])", Kind::dataCorrupted, "");
    expectFailure(R"([{"x":-1e400}])", Kind::dataCorrupted, "");
    EXPECT_THROW((void)decodeJson<Date>("1e400"), JsonDecodingError);
    EXPECT_THROW(
        (void)decodeJson<std::vector<Point>>(R"({"schemaVersion":1e400,"orderedSessionIDs":[]})"),
        JsonDecodingError);

    // The path stops at the element whose decode function called the library: a number under
    // "name" gives "[0]", where the same mistake read through JsonObject would also name the key.
    const struct {
        const char* json;
        Kind kind;
        const char* path;
    } libraryCases[] = {
        {R"([{"name":"a"},{"nom":"b"}])", Kind::dataCorrupted, "[1]"},
        {R"([{"name":2}])", Kind::typeMismatch, "[0]"},
        {R"([["name"]])", Kind::typeMismatch, "[0]"},
    };
    for (const auto& testCase : libraryCases) {
        try {
            (void)decodeJson<std::vector<LibraryRead>>(testCase.json);
            ADD_FAILURE() << "decoded " << testCase.json;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), testCase.kind) << testCase.json << ": " << error.what();
            EXPECT_EQ(error.codingPath(), testCase.path) << testCase.json;
        }
    }

    const nlohmann::json list = parseJson("[1]");
    const JsonValue value(list, {});
    // Index 0 is the only valid one in a list of one; index 1 must throw and not read past the
    // end.
    EXPECT_EQ(value.element(0).int64(), 1);
    try {
        (void)value.element(1);
        ADD_FAILURE() << "no error past the end";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), Kind::valueNotFound) << error.what();
    }
    const nlohmann::json object = parseJson(R"({"a":1})");
    // The object has one member, so index 0 fails here because of the type and not because of the
    // count.
    EXPECT_THROW((void)JsonValue(object, {}).element(0), JsonDecodingError);
}

// Another process may write a document nested as deeply as it likes: parsing, restoring
// escaped bytes and freeing it must not recurse once per level.
TEST(JsonTests, DeeplyNestedDocumentsParseWithoutRecursion) {
    constexpr std::size_t depth = 100'000;
    std::string objects;
    for (std::size_t level = 0; level < depth; ++level)
        objects += R"({"k\udcff":)";
    objects += R"("\udc80")" + std::string(depth, '}');
    // levels counts the containers that hold something. In the last case the innermost array is
    // empty and ends the walk, so 100,000 brackets give 99,999 levels.
    const struct {
        std::string text;
        std::size_t levels;
        nlohmann::json innermost;
    } cases[] = {
        {std::string(depth, '[') + R"("\udc80")" + std::string(depth, ']'), depth, "\x80"},
        {objects, depth, "\x80"},
        {std::string(depth, '[') + std::string(depth, ']'), depth - 1, nlohmann::json::array()},
    };
    for (const auto& testCase : cases) {
        const nlohmann::json document = parseJson(testCase.text);
        const nlohmann::json* value = &document;
        std::size_t levels = 0;
        // The walk follows a pointer in a loop, so the test itself needs no stack per level
        // either. It ends at the first scalar or empty container.
        while (value->is_structured() && !value->empty()) {
            // at throws if the key still holds the escape and not the raw byte, so this lookup
            // also checks that keys were restored.
            value = value->is_array() ? &value->front() : &value->at("k\xff");
            ++levels;
        }
        EXPECT_EQ(levels, testCase.levels);
        EXPECT_EQ(*value, testCase.innermost);
    }
}

TEST(JsonTests, OptionalKeysMayBeMissingOrNullAndUnknownKeysAreIgnored) {
    // The first x is the smallest int64 and must not be refused by the range check. "Label"
    // differs from "label" in case, so it is an unknown key. 4e2 is written as a floating-point
    // number but has the whole value 400, so it is accepted.
    const auto points = decodeJson<std::vector<Point>>(
        R"([{"x":-9223372036854775808,"label":null},{"x":2,"Label":"no","extra":[1]},)"
        R"({"x":3,"label":"yes"},{"x":4e2}])");
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].x, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(points[0].label, std::nullopt);
    EXPECT_EQ(points[1].label, std::nullopt);
    EXPECT_EQ(points[2].label, "yes");
    EXPECT_EQ(points[3].x, 400);
}

TEST(JsonTests, DatesFollowTheDecoderForm) {
    // Without options a date is a number of seconds since 2001-01-01T00:00:00Z, the same origin
    // that makes ten seconds past midnight equal Date(10) below.
    EXPECT_EQ(decodeJson<Date>("12.5"), Date(12.5));
    const JsonDecoderOptions iso{.dateForm = JsonDateForm::iso8601};
    EXPECT_EQ(decodeJson<Date>(R"("2001-01-01T00:00:10Z")", iso), Date(10));
    // The iso8601 form takes neither fractions of a second nor a bare number.
    EXPECT_THROW((void)decodeJson<Date>(R"("2001-01-01T00:00:10.5Z")", iso), JsonDecodingError);
    EXPECT_THROW((void)decodeJson<Date>("10", iso), JsonDecodingError);
}

// Both forms read only dates that have an ISO 8601 form, so that any date read can be written
// in either form and read back.
TEST(JsonTests, DatesOutsideTheFourDigitYearsAreCorrupt) {
    const JsonDecoderOptions iso{.dateForm = JsonDateForm::iso8601};
    // The lower bound, the start of year 0000, is itself accepted; half a second earlier is
    // refused below.
    EXPECT_EQ(decodeJson<Date>("-63145526400"), Date(Date::earliestISO8601Seconds));
    // With its offset of +01:00 this is 22:59:59 UTC, which is 3600 + 1 seconds before the
    // exclusive end of year 9999.
    EXPECT_EQ(decodeJson<Date>(R"("9999-12-31T23:59:59+01:00")", iso),
              Date(Date::endOfISO8601Seconds - 3601));
    // 252423993600 is the start of year 10000, the first second out of range. The last two texts
    // show four-digit years, but their offsets move them to 00:59:59 in year 10000 and to one
    // minute before year 0000, so the range applies to the moment in UTC.
    for (const auto& [text, options] : std::vector<std::pair<std::string, JsonDecoderOptions>>{
             {"1e300", {}},
             {"-1e300", {}},
             {"252423993600", {}},
             {"-63145526400.5", {}},
             {"18446744073709551615", {}},
             {R"("9999-12-31T23:59:59-01:00")", iso},
             {R"("0000-01-01T00:00:00+00:01")", iso},
         }) {
        try {
            (void)decodeJson<Date>(text, options);
            ADD_FAILURE() << "decoded " << text;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted) << text;
        }
    }
}

TEST(JsonTests, UuidsReadInEitherCaseAndDataAsBase64) {
    // uuidString gives upper case whatever the case of the input, so the text does not come back
    // unchanged.
    EXPECT_EQ(decodeJson<UUID>(R"("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")").uuidString(),
              "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_THROW((void)decodeJson<UUID>(R"("not-a-uuid")"), JsonDecodingError);
    const nlohmann::json document = parseJson(R"("aGkh/w==")");
    // "aGkh" holds the three bytes of "hi!" and "/w==" the single byte 0xFF, so the slash and the
    // padding are covered as well.
    EXPECT_EQ(JsonValue(document, {}).data(), (std::vector<std::uint8_t>{'h', 'i', '!', 0xFF}));
    // A space is not in the Base64 alphabet and is refused, not skipped.
    const nlohmann::json bad = parseJson(R"("aGk h")");
    EXPECT_THROW((void)JsonValue(bad, {}).data(), JsonDecodingError);
}

TEST(JsonTests, UnsignedIntegersReadUpToTwoToThe64) {
    // 2^64 - 1 is beyond int64, and a double would round it to 2^64, so it has to be read as an
    // unsigned integer all the way.
    EXPECT_EQ(decodeJson<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(decodeJson<std::uint64_t>("0"), 0u);
    // -1 must fail and not wrap round to the largest value.
    for (const char* bad : {"-1", "1.5", R"("1")", "null"})
        EXPECT_THROW((void)decodeJson<std::uint64_t>(bad), JsonDecodingError) << bad;
}

} // namespace
} // namespace kelvane

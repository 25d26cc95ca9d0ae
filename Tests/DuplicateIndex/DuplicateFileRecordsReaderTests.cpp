/*
 * Holds the fast reader of duplicate file records, and the function that counts them from a file,
 * to the verdicts and results of the generic decoder. One table of JSON texts serves both tests;
 * each row also states whether it should be accepted, so the two sides cannot agree on a wrong
 * answer unnoticed. The counting test adds large files and near-store forms, writes each text to a
 * file and compares the counts with those of the decoded records. Refusal is carried as nullopt,
 * which lets both outcomes go through one comparison.
 */
#include "DuplicateIndex/DuplicateFileRecordsReader.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {
namespace {

using Records = std::vector<DuplicateFileRecord>;

// Gives the reference answer. Just JsonDecodingError is turned into nullopt; another exception
// escapes and fails the test, so it cannot pass for an ordinary refusal.
std::optional<Records> generic(const std::string& text) {
    try {
        return decodeJson<Records>(text, storeDecoding);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

// Takes the text by value, so the reader works on a copy and the case's own text stays as it was
// for later use.
std::optional<Records> fast(std::string text) {
    try {
        return readDuplicateFileRecords(text);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

/// A record with every member, `extra` spliced in before its closing brace.
std::string record(const std::string& extra = "") {
    // Since extra goes in last, it has to begin with a comma, and a member repeated in it
    // overrides the one here because the last one counts. The device number is the largest
    // unsigned 64-bit value and the modification time is negative, so both ends of the number
    // handling are used in every case built on this.
    return R"({"allocatedSizeInBytes":4096,"fileIdentity":{"device":18446744073709551615,)"
           R"("inode":7},"fullHashRecordID":"scope=full|x","hardLinkCount":2,)"
           R"("lastCheckState":"stale","lastCheckedAt":"2026-01-02T03:04:05Z",)"
           R"("modifiedAtNanoseconds":-1500000000,"name":"a\u00e9\/b","partialHashRecordID":null,)"
           R"("path":"\/t\/a\u00e9\/b","sizeInBytes":10,"staleReasons":["sizeChanged"],)"
           R"("volumeIdentifier":"dev:1")" +
           extra + "}";
}

// Leaves out sizeInBytes, which is required, so a caller has to supply it: minimal("") is the
// "required missing" case. It has no allocated size either, so it adds no physical hint when
// counted.
std::string minimal(const std::string& members) {
    return R"({"hardLinkCount":1,"lastCheckState":"valid","lastCheckedAt":"2026-01-02T03:04:05Z",)"
           R"("name":"n","path":"\/p","staleReasons":[])" +
           members + "}";
}

/// A record with each member once, as the store writes them.
std::string once(const std::string& nameJson, const std::string& stateJson = R"("valid")") {
    // Both arguments are JSON texts with their own quotes, not plain strings, which lets a case
    // put in escapes or broken strings.
    return R"({"hardLinkCount":1,"lastCheckState":)" + stateJson +
           R"(,"lastCheckedAt":"2026-01-02T03:04:05Z","name":)" + nameJson +
           R"(,"path":"\/p","sizeInBytes":1,"staleReasons":[]})";
}

struct DecodingCase {
    const char* label;
    std::string text;
    // Stated by hand and checked against the generic decoder first, so a change in that decoder
    // shows up as well.
    bool accepted;
};

std::vector<DecodingCase> decodingCases() {
    return {
        {"every member", "[" + record() + "," + minimal(R"(,"sizeInBytes":0)") + "]", true},
        {"empty array", " [ ] \n", true},
        {"optionals null",
         "[" +
             minimal(R"(,"sizeInBytes":1,"fileIdentity":null,)"
                     R"("volumeIdentifier":null,"allocatedSizeInBytes":null)") +
             "]",
         true},
        {"bytes that are not UTF-8",
         "[" + minimal(R"(,"sizeInBytes":1,"name":"\udcff\udc80x")") + "]", true},
        {"a pair of surrogates", "[" + minimal(R"(,"sizeInBytes":1,"name":"\ud83d\ude00")") + "]",
         true},
        {"unknown members", "[" + record(R"(,"future":{"a":[1,2,{"b":null}]},"more":true)") + "]",
         true},
        {"a repeated member, the last counts",
         "[" + record(R"(,"sizeInBytes":99,"name":"z")") + "]", true},
        {"an integral float", "[" + minimal(R"(,"sizeInBytes":5.0)") + "]", true},
        {"an exponent", "[" + minimal(R"(,"sizeInBytes":1e3)") + "]", true},
        {"required missing", "[" + minimal("") + "]", false},
        {"required null", "[" + record(R"(,"path":null)") + "]", false},
        {"repeated member ending null", "[" + record(R"(,"lastCheckedAt":null)") + "]", false},
        {"fractional size", "[" + minimal(R"(,"sizeInBytes":5.5)") + "]", false},
        {"size beyond int64", "[" + minimal(R"(,"sizeInBytes":9223372036854775808)") + "]", false},
        {"negative link count", "[" + record(R"(,"hardLinkCount":-1)") + "]", false},
        {"float link count", "[" + record(R"(,"hardLinkCount":1.0)") + "]", false},
        {"string size", "[" + minimal(R"(,"sizeInBytes":"1")") + "]", false},
        {"identity without inode",
         "[" + minimal(R"(,"sizeInBytes":1,"fileIdentity":{"device":1})") + "]", false},
        {"unknown state", "[" + record(R"(,"lastCheckState":"odd")") + "]", false},
        {"unknown stale reason", "[" + record(R"(,"staleReasons":["odd"])") + "]", false},
        {"stale reasons null", "[" + record(R"(,"staleReasons":null)") + "]", false},
        {"not a date", "[" + record(R"(,"lastCheckedAt":"yesterday")") + "]", false},
        {"fractional seconds", "[" + record(R"(,"lastCheckedAt":"2026-01-02T03:04:05.5Z")") + "]",
         false},
        {"lone surrogate", "[" + minimal(R"(,"sizeInBytes":1,"name":"\ud800")") + "]", false},
        {"control character", "[" + minimal(",\"sizeInBytes\":1,\"name\":\"a\tb\"") + "]", false},
        {"element not an object", "[" + record() + ",null]", false},
        {"not an array", record(), false},
        {"content after the array", "[" + record() + "] x", false},
        {"a second document", "[" + record() + "][]", false},
        {"truncated", "[" + record().substr(0, 60), false},
        {"empty", "", false},
        {"brackets, braces and an escaped quote in strings",
         "[" + minimal(R"(,"sizeInBytes":1,"name":"}]{[\"}")") + "," + record() + "]", true},
        {"records without a comma", "[" + record() + record() + "]", false},
        {"a comma before the first record", "[," + record() + "]", false},
        {"a comma after the last record", "[" + record() + ",]", false},
        {"two commas", "[" + record() + ",," + record() + "]", false},
        {"an unclosed record", "[" + record().substr(0, record().size() - 1) + "]", false},
    };
}

TEST(DuplicateFileRecordsReaderTest, DecodesWhatTheGenericDecoderDecodesAndRefusesWhatItRefuses) {
    for (const DecodingCase& c : decodingCases()) {
        const std::optional<Records> expected = generic(c.text);
        // Stops at the first row where the table and the generic decoder disagree, since the
        // comparison after it would then have no reference to rest on.
        ASSERT_EQ(expected.has_value(), c.accepted) << c.label;
        EXPECT_EQ(fast(c.text), expected) << c.label;
    }
}

TEST(DuplicateFileRecordsReaderTest, ReadsBackWhatTheStoreWrites) {
    // The name holds a raw 0xff byte, which has to survive being written as an escape and read
    // back. The modification time is an odd number far above 2^53, so passing it through a double
    // anywhere would change its last digits.
    DuplicateFileRecord full = DuplicateFileRecord::make(
        {"/t/bad\xff name \"q\"\\", "bad\xff name", 123, 4096, 1'797'499'336'102'689'121LL,
         DuplicateFileIdentitySnapshot{65024, 11028830}, "dev:65024", 2},
        "scope=partial|a", "scope=full|b", Date::fromSecondsSince1970(1'797'499'000),
        DuplicateLastCheckedState::valid,
        {DuplicateStaleReason::sizeChanged, DuplicateStaleReason::pathMissing});
    // The opposite of the full record: optionals absent, size zero, no stale reasons, and a path
    // with a valid two-byte UTF-8 character that must not be taken for stray bytes.
    DuplicateFileRecord bare = DuplicateFileRecord::make(
        {"/t/\xc3\xa9", "\xc3\xa9", 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1},
        std::nullopt, std::nullopt, Date::fromSecondsSince1970(0),
        DuplicateLastCheckedState::unknown, {});
    const Records records{full, bare};
    std::string text = encodeJson(records, storeEncoding);
    EXPECT_EQ(readDuplicateFileRecords(text), records);
}

// Same convention as the two decoding helpers, so a refused file can be compared with a refused
// text.
std::optional<DuplicateFileRecordsCount> counted(const std::string& path) {
    try {
        return countDuplicateFileRecordsFile(path);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

TEST(DuplicateFileRecordsReaderTest, CountingAFileInPiecesAcceptsAndCountsWhatDecodingDoes) {
    kelvane::testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/records.json";
    std::vector<DecodingCase> cases = decodingCases();
    // Several reading pieces and decoding batches, a record cut at every boundary.
    std::string many = "[";
    // Every third record carries an allocated size, so the expected result is 15,000 records with
    // 5,000 physical hints. The minimal ones put sizeInBytes last, which is not the store's order.
    for (int index = 0; index < 15'000; ++index)
        many +=
            (index > 0 ? "," : "") + (index % 3 == 0 ? record() : minimal(R"(,"sizeInBytes":2)"));
    cases.push_back({"many records", many + "]", true});
    // The damage follows 15,000 good records: the count reached by then must be dropped, not
    // returned.
    cases.push_back({"many records, one broken", many + ",{]", false});
    // The store's form of a large file is checked in parts on several cores: a record no part
    // can take, wherever it falls, still decides the whole file as the exact reader does.
    std::string compact = "[";
    std::string compactWithUnknownState = "[";
    std::string compactWithFutureMember = "[";
    // Builds three texts that differ in one record. At 9,001 the unknown state makes the whole
    // file refused. At 4,000 a record with an unknown member, which is accepted, takes the place
    // of one without an allocated size, so that file must count 5,001 physical hints against 5,000
    // in the plain one.
    for (int index = 0; index < 15'000; ++index) {
        const std::string separator = index > 0 ? "," : "";
        const std::string plain = index % 3 == 0 ? record() : once(R"("m")");
        compact += separator + plain;
        compactWithUnknownState +=
            separator + (index == 9'001 ? once(R"("n")", R"("odd")") : plain);
        compactWithFutureMember += separator + (index == 4'000 ? record(R"(,"future":1)") : plain);
    }
    cases.push_back({"many records in the store's form", compact + "]", true});
    cases.push_back(
        {"many records in the store's form, one unknown", compactWithUnknownState + "]", false});
    cases.push_back({"many records in the store's form, one member added",
                     compactWithFutureMember + "]", true});
    // The quick count of the store's own form: a record it cannot take sends the whole file to
    // the exact reader, whichever way that decides; brace and comma runs inside strings stay in
    // their record.
    const std::string some = "[" + record() + "," + once(R"("m")") + "," + record();
    // The result here is 4 records with 3 physical hints, as the one built by once() has no
    // allocated size. A tally begun by the quick count must not be added to that of the exact
    // reader.
    cases.push_back({"an unknown member in the last record",
                     some + "," + record(R"(,"future":1)") + "]", true});
    cases.push_back({"an unknown state in the last record",
                     some + "," + once(R"("n")", R"("odd")") + "]", false});
    cases.push_back(
        {"a control character in the last record", some + "," + once("\"a\tb\"") + "]", false});
    cases.push_back(
        {"an invalid escape in the last record", some + "," + once(R"("a\x")") + "]", false});
    // Forms the quick count does not take itself, each in the last record: the exact reader
    // decides them.
    const auto onceWith = [](const std::string& from, const std::string& to) {
        // The text in from has to occur in once(R"("m")"), and its first occurrence is replaced.
        // If once() changes so that it is not found, replace() throws std::out_of_range, so the
        // table below has to be kept in step with that function.
        std::string text = once(R"("m")");
        return text.replace(text.find(from), from.size(), to);
    };
    // Number limits come in pairs around the edge: a link count of 18446744073709551615 is
    // accepted and one more is refused. The smallest int64 is accepted as a size, so a negative
    // size is no reason for refusal.
    const struct {
        const char* label;
        std::string from;
        std::string to;
        bool accepted;
    } lastRecordForms[] = {
        {"an integral float size", R"("sizeInBytes":1)", R"("sizeInBytes":1.0)", true},
        {"an exponent in a size", R"("sizeInBytes":1)", R"("sizeInBytes":1e0)", true},
        {"a link count of twenty digits", R"("hardLinkCount":1)",
         R"("hardLinkCount":18446744073709551615)", true},
        {"a link count beyond 64 bits", R"("hardLinkCount":1)",
         R"("hardLinkCount":18446744073709551616)", false},
        {"the smallest size", R"("sizeInBytes":1)", R"("sizeInBytes":-9223372036854775808)", true},
        {"a leading zero", R"("sizeInBytes":1)", R"("sizeInBytes":01)", false},
        {"an escaped member name", R"("name":)", R"("n\u0061me":)", true},
        {"members out of order", R"("hardLinkCount":1,"lastCheckState":"valid")",
         R"("lastCheckState":"valid","hardLinkCount":1)", true},
        {"blanks between members", R"(,"path")", R"( , "path" )", true},
        {"an escaped state", R"("valid")", R"("v\u0061lid")", true},
        {"a name ending in an escaped backslash", R"("m")", R"("m\\")", true},
        {"a name ending in an escaped quote", R"("m")", R"("m\"")", true},
        {"a name with a byte that is not UTF-8", R"("m")", "\"m\xff\"", false},
    };
    // Two plain records come before each odd one, so the quick count has already taken something
    // when it meets a form it does not know.
    const std::string compactSome = "[" + once(R"("k")") + "," + once(R"("l")");
    for (const auto& form : lastRecordForms)
        cases.push_back(
            {form.label, compactSome + "," + onceWith(form.from, form.to) + "]", form.accepted});
    // Looking for "},{" alone would go wrong here: the names hold it 1, 2 and 1 times and the real
    // separators add 2, so six hits would suggest seven records where there are three.
    cases.push_back({"record separators inside strings",
                     "[" + once(R"("},{")") + "," + once(R"("},{\"path\":\"x},{\"")") + "," +
                         once(R"("\udcff},{")") + "]",
                     true});
    // The same path is rewritten for every row, so each file has to be counted before the next one
    // is written.
    for (const DecodingCase& c : cases) {
        kelvane::testing::writeRawFile(path, c.text);
        const std::optional<Records> expected = generic(c.text);
        ASSERT_EQ(expected.has_value(), c.accepted) << c.label;
        const std::optional<DuplicateFileRecordsCount> count = counted(path);
        ASSERT_EQ(count.has_value(), c.accepted) << c.label;
        // A refused file has no numbers to compare; the two assertions above have already settled
        // that refusal was right.
        if (!count)
            continue;
        EXPECT_EQ(count->records, expected->size()) << c.label;
        EXPECT_EQ(count->physicalHints, static_cast<std::size_t>(std::count_if(
                                            expected->begin(), expected->end(),
                                            [](const DuplicateFileRecord& r) {
                                                // Presence counts, not the value: a member that is
                                                // null or missing gives no hint. The "every member"
                                                // row has two records and one hint.
                                                return r.allocatedSizeInBytes.has_value();
                                            })))
            << c.label;
    }
}

} // namespace
} // namespace kelvane::duplicateindex

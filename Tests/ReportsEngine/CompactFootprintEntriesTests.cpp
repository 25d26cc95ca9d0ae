/*
 * Checks a row counter for footprint entry text against the general JSON decoder. The counter may
 * decline a text by giving nothing, but a number it does give must be the one the decoder reaches.
 * The parameterised cases feed it handwritten texts, the two later tests feed it encoder output
 * and texts cut into parts of many sizes. `compactRow` is the accepted form from which most longer
 * texts are put together.
 */
#include "ReportsEngine/CompactFootprintEntries.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Entries = std::vector<SnapshotFootprintEntry>;

// Only a decoding error becomes an empty result. Another exception leaves the function and fails
// the test that called it.
std::optional<std::size_t> generalRowCount(const std::string& text) {
    try {
        return decodeJson<Entries>(text).size();
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

struct CompactCase {
    std::string text;
    /// What the compact count gives: a number only where the general decoder reads that many.
    std::optional<std::size_t> rows;
};

class CompactFootprintEntriesCounting : public ::testing::TestWithParam<CompactCase> {};

// An empty count says nothing about the general decoder, since it covers both a text the decoder
// reads in another form and one it refuses. That is why the second comparison runs only when there
// is a number.
TEST_P(CompactFootprintEntriesCounting, CountsOnlyWhatTheGeneralDecoderReadsAlike) {
    const CompactCase& item = GetParam();
    const std::optional<std::size_t> rows = countCompactFootprintEntries(item.text);
    EXPECT_EQ(rows, item.rows);
    if (rows) {
        EXPECT_EQ(generalRowCount(item.text), rows);
    }
}

// The accepted form has no blanks, its keys stand in the order bytes, kind, path, and the slash is
// escaped. A case below that swaps path and kind gets no count.
const std::string compactRow = R"({"bytes":1,"kind":"directory","path":"\/a"})";

INSTANTIATE_TEST_SUITE_P(
    Texts, CompactFootprintEntriesCounting,
    ::testing::Values(
        CompactCase{"[]", 0}, CompactCase{"[" + compactRow + "]", 1},
        CompactCase{"[" + compactRow + "," + compactRow + "," + compactRow + "]", 3},
        CompactCase{R"([{"bytes":-0,"kind":"directFiles","path":""}])", 1},
        CompactCase{R"([{"bytes":123456789012345678,"kind":"directory","path":"a"}])", 1},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"\"\\\/\b\f\n\r\t\u00e9\uFFFF"}])", 1},
        CompactCase{"[{\"bytes\":1,\"kind\":\"directory\",\"path\":\"\xc3\xa9\xe6\x97\xa5\"}]", 1},
        // Read by the general decoder, but in a form the compact count leaves to it.
        CompactCase{"[ ]", std::nullopt}, CompactCase{"[" + compactRow + "] ", std::nullopt},
        CompactCase{R"([{"bytes":9223372036854775807,"kind":"directory","path":"a"}])",
                    std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"\udcff"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"\ud83d\ude00"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"direct\u006fry","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"path":"a","kind":"directory"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":null,"path":"a"}])", std::nullopt},
        // Not read by the general decoder either.
        CompactCase{"", std::nullopt}, CompactCase{"[", std::nullopt},
        CompactCase{"[" + compactRow, std::nullopt},
        CompactCase{"[" + compactRow + ",]", std::nullopt},
        CompactCase{"[" + compactRow + "]]", std::nullopt},
        CompactCase{"[" + compactRow + "]x", std::nullopt},
        CompactCase{R"([{"bytes":01,"kind":"directory","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":-,"kind":"directory","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":,"kind":"directory","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":1.5,"kind":"directory","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directorys","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"Directory","path":"a"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"a\qb"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"a\u00g1"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"a\u00e"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"a\"}])", std::nullopt},
        CompactCase{R"([{"bytes":1,"kind":"directory","path":"a\)", std::nullopt},
        CompactCase{"[{\"bytes\":1,\"kind\":\"directory\",\"path\":\"a\tb\"}]", std::nullopt},
        CompactCase{"[{\"bytes\":1,\"kind\":\"directory\",\"path\":\"a\xff\"}]", std::nullopt},
        CompactCase{"[{\"bytes\":1,\"kind\":\"directory\",\"path\":\"\xc3\"}]", std::nullopt},
        CompactCase{"[{\"bytes\":1,\"kind\":\"directory\",\"path\":\"\xed\xa0\x80\"}]",
                    std::nullopt}));

// The fourth path holds the text that ends one row and starts another. Once encoded, its quotes
// are escaped and it stays inside one string, so the five entries count as 5 and not 6. The others
// bring in non-ASCII letters, a negative size, control characters and an empty path.
TEST(CompactFootprintEntriesTests, CountsWhatTheStoresWrite) {
    const Entries entries{
        {"/home/ann/Música/日本", 123456789012345678, SnapshotFootprintEntryKind::directory},
        {"/q\"uote\\back/slash", -7, SnapshotFootprintEntryKind::directFiles},
        {"/tab\tnew\nline\x01\x7f", 0, SnapshotFootprintEntryKind::directory},
        {R"(/a},{"bytes":1,"kind":"directory","path":"b)", 4,
         SnapshotFootprintEntryKind::directory},
        {"", 1, SnapshotFootprintEntryKind::directFiles}};
    EXPECT_EQ(countCompactFootprintEntries(encodeJson(entries, reportsStore::entriesEncoding)),
              entries.size());
    // Bytes that were not UTF-8 are kept as escapes only the general decoder turns back.
    const Entries raw{{"/a\xff", 1, SnapshotFootprintEntryKind::directory}};
    EXPECT_EQ(countCompactFootprintEntries(encodeJson(raw, reportsStore::entriesEncoding)),
              std::nullopt);
}

// Wherever the text is cut into parts, the count is that of the whole: the same rows where the
// whole is read, nothing where it is not, also when a string looks like the place between rows.
TEST(CompactFootprintEntriesTests, CutsAnywhereCountAsTheWhole) {
    // One row whose path contains `},{`. A part that starts there is inside a string, and the
    // escaped quote after the brace is what tells it from a real row start.
    const std::string lookalike = R"({"bytes":2,"kind":"directory","path":"\/x},{\"bytes\":3"})";
    std::string valid = "[";
    // Rows 1, 4, 7 and 10 are lookalikes and the other eight are plain, so cuts fall into both
    // kinds. The total is 12 rows.
    for (int index = 0; index < 12; ++index)
        valid += (index == 0 ? "" : ",") + (index % 3 == 1 ? lookalike : compactRow);
    valid += "]";
    // Each text has one fault that a part read alone could miss. In the first, the piece from the
    // second brace on looks like a good row, and only the unclosed string before it spoils the
    // whole. The others have a bad escape, a trailing comma, a missing bracket, a byte that is not
    // UTF-8, and an array closed and reopened midway.
    const std::vector<std::string> invalid{
        R"([{"bytes":1,"kind":"directory","path":"a},{"bytes":2,"kind":"directory","path":"b"}])",
        "[" + compactRow + "," + compactRow + "," +
            R"({"bytes":1,"kind":"directory","path":"\q"})" + "," + compactRow + "]",
        "[" + compactRow + "," + compactRow + "," + compactRow + "," + compactRow + ",]",
        "[" + compactRow + "," + compactRow + "," + compactRow + "," + compactRow,
        "[" + compactRow + "," + compactRow +
            ",{\"bytes\":1,\"kind\":\"directory\",\"path\":\"\xff\"}," + compactRow + "," +
            compactRow + "]",
        "[" + compactRow + "],[" + compactRow + "," + compactRow + "," + compactRow + "]"};
    // Runs from parts of one byte up to one part as long as the whole valid text. The invalid
    // texts are shorter than that, so the largest sizes cover them uncut too.
    for (std::size_t bytesPerPart = 1; bytesPerPart <= valid.size(); ++bytesPerPart) {
        EXPECT_EQ(countCompactFootprintEntries(valid, bytesPerPart), 12U) << bytesPerPart;
        for (const std::string& text : invalid)
            EXPECT_EQ(countCompactFootprintEntries(text, bytesPerPart), std::nullopt)
                << bytesPerPart << ": " << text;
    }
}

} // namespace
} // namespace kelvane

/*
 * Compares the checker for files of duplicate group summaries with the generic decoder, which is
 * asked first about every text. The checker reports through exceptions alone, so the comparison is
 * between accepting and refusing, not between decoded values. Texts come from small builders that
 * change one member of a well-formed summary and usually put it behind three good ones, so that
 * the fault lies in the last element.
 */
#include "DuplicateIndex/DuplicateGroupSummariesCheck.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonObjectArray.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {
namespace {

// The decoded groups are thrown away, as just the verdict is wanted. Exceptions other than
// JsonDecodingError pass through and fail the test.
bool genericAccepts(const std::string& text) {
    try {
        decodeObjectArray<DuplicateGroupSummary>(text, storeDecoding);
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

/// A summary with each member once, as the store writes them, its members' JSON texts changed
/// as `changes` says (an empty text leaves the member out) and the members `extra` put first.
std::string summary(const std::map<std::string, std::string>& changes = {},
                    const std::string& extra = "") {
    // The map's sorted keys give the members their order in the text, so values may be changed in
    // any order without disturbing the store's form. A name in changes that is not listed here is
    // added as a further member.
    std::map<std::string, std::string> members{
        {"fullHashRecordID", R"("scope=full|x")"}, {"id", R"("g")"},
        {"lastCheckState", R"("valid")"},          {"lastCheckedAt", R"("2026-01-02T03:04:05Z")"},
        {"logicalReclaimableBytes", "4096"},       {"memberCount", "2"},
        {"memberPaths", R"(["\/a","\/b"])"},       {"sizeInBytes", "4096"}};
    for (const auto& [name, value] : changes)
        members[name] = value;
    // The length tells whether a comma is due: above 1 means something already follows the brace.
    // So extra is passed without a trailing comma, and leaving out the first member still gives a
    // text such as {"id":"g",... with no comma at the front.
    std::string text = "{" + extra;
    for (const auto& [name, value] : members)
        if (!value.empty())
            text += (text.size() > 1 ? ",\"" : "\"") + name + "\":" + value;
    return text + "}";
}

// The three good summaries in front make a checker that stops early, or looks just at the first
// element, give the wrong verdict.
std::string someAnd(const std::string& last) {
    std::string text = "[";
    for (int index = 0; index < 3; ++index)
        text += summary() + ",";
    return text + last + "]";
}

TEST(DuplicateGroupSummariesCheckTest, AcceptsWhatTheGenericDecoderAcceptsAndNothingElse) {
    // The first path joins a byte that is not UTF-8 with the text "},{", so the store's escaping
    // and the search for element borders are tried together. The second group has no member paths,
    // which is accepted too.
    const std::vector<DuplicateGroupSummary> written{
        DuplicateGroupSummary::make("g1", 10, std::nullopt, {"/t/\xff},{", "/t/a"}, 10, Date(0),
                                    DuplicateLastCheckedState::valid),
        DuplicateGroupSummary::make("g2", 20, "scope=full|y", {}, 0, Date(700'000'000),
                                    DuplicateLastCheckedState::hashFailed)};
    // Unknown members are skipped but must still be JSON, so "future":01 is refused. The repeated
    // id is 7 first and "g" later; the last one counts, so the wrong type before it does no harm.
    // Cutting at 500 characters ends inside the third of four summaries, each about 200 long. For
    // members out of order, substr(1) drops the opening brace so that id can be put in front.
    const struct {
        const char* label;
        std::string text;
        bool accepted;
    } cases[] = {
        {"what the store writes", encodeJson(written, storeEncoding), true},
        {"several", someAnd(summary()), true},
        {"empty", "[]", true},
        {"blanks around", " [ " + summary() + " ]\n", true},
        {"a null optional", "[" + summary({{"fullHashRecordID", "null"}}) + "]", true},
        {"an absent optional", "[" + summary({{"fullHashRecordID", ""}}) + "]", true},
        {"an unknown member", someAnd(summary({}, R"("future":{"a":[{"b":1}]})")), true},
        {"an unknown member of no JSON value", someAnd(summary({}, R"("future":01)")), false},
        {"a repeated member", someAnd(summary({}, R"("id":7)")), true},
        {"separators inside strings",
         someAnd(summary({{"memberPaths", R"(["},{\"id\":\"","},{","\udcff"])"}})), true},
        {"an integral float", someAnd(summary({{"memberCount", "2.0"}})), true},
        {"a required member null", someAnd(summary({{"id", "null"}})), false},
        {"a required member missing", someAnd(summary({{"lastCheckedAt", ""}})), false},
        {"a wrong type", someAnd(summary({{"memberPaths", R"(["\/a",1])"}})), false},
        {"a null path", someAnd(summary({{"memberPaths", "[null]"}})), false},
        {"a fractional size", someAnd(summary({{"sizeInBytes", "1.5"}})), false},
        {"an unknown state", someAnd(summary({{"lastCheckState", R"("odd")"}})), false},
        {"not a date", someAnd(summary({{"lastCheckedAt", R"("yesterday")"}})), false},
        {"a control character", someAnd(summary({{"id", "\"a\tb\""}})), false},
        {"a count beyond int64", someAnd(summary({{"memberCount", "9223372036854775808"}})), false},
        {"a leading zero", someAnd(summary({{"memberCount", "02"}})), false},
        {"an exponent", someAnd(summary({{"memberCount", "2e0"}})), true},
        {"an escaped state", someAnd(summary({{"lastCheckState", R"("v\u0061lid")"}})), true},
        {"a path ending in an escaped backslash",
         someAnd(summary({{"memberPaths", R"(["\/a\\"])"}})), true},
        {"a path with a byte that is not UTF-8",
         someAnd(summary({{"memberPaths", "[\"\\/a\xff\"]"}})), false},
        {"members out of order", someAnd("{\"id\":\"g\"," + summary({{"id", ""}}).substr(1)), true},
        {"a lone surrogate", someAnd(summary({{"id", R"("\ud800")"}})), false},
        {"truncated", someAnd(summary()).substr(0, 500), false},
        {"content after the array", someAnd(summary()) + "x", false},
        {"not an array", summary(), false},
    };
    kelvane::testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/groups.json";
    for (const auto& c : cases) {
        // A row whose flag does not fit the generic decoder ends the test before the checker is
        // tried against it.
        ASSERT_EQ(genericAccepts(c.text), c.accepted) << c.label;
        kelvane::testing::writeRawFile(path, c.text);
        // Stays true unless the check throws, because returning normally is its sign of
        // acceptance.
        bool accepted = true;
        try {
            checkDuplicateGroupSummariesFile(path);
        } catch (const JsonDecodingError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.label;
    }
}

} // namespace
} // namespace kelvane::duplicateindex

#include "QueryEngine/RecordTextScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

std::string record(std::string_view name, std::string_view path) {
    return std::string(R"({"kind":"file","name":")") + std::string(name) + R"(","path":")" +
           std::string(path) + R"(","sizeInBytes":1})";
}

/// Whether the screen for `text` keeps the one record of a block.
bool keeps(std::string_view text, const std::string& only) {
    std::vector<std::uint32_t> kept;
    const std::vector<std::size_t> ends{only.size()};
    RecordTextScreen(text).keepMayContain(only, ends, kept);
    return !kept.empty();
}

TEST(RecordTextScreenTests, KeepsWhatCanMatchAndOnlyThat) {
    struct Case {
        const char* text;
        std::string record;
        bool kept;
    };
    const std::vector<Case> cases{
        {"report", record("Annual REPORT", R"(\/d\/Annual REPORT)"), true},
        {"report", record("photo", R"(\/d\/photo)"), false},
        {"d/ann", record("Annual", R"(\/D\/Annual)"), true},
        {"d/ann", record("Annual", R"(\/e\/Annual)"), false},
        // Only decoding tells what an escape, a text that is not UTF-8 or the two letters
        // whose mapping holds an ASCII letter give.
        {"kkey",
         record("K\xE2\x84\xAA"
                "ey",
                "\\/K\xE2\x84\xAA"
                "ey"),
         true},
        {"index", record("\xC4\xB0ndex", "\\/\xC4\xB0ndex"), true},
        {"tab", record(R"(a\tb)", R"(\/a\tb)"), true},
        {"bad",
         record("b\xFF"
                "d",
                "\\/b\xFF"
                "d"),
         true},
        // A text with no ASCII byte is found only where other bytes are.
        {"\xC3\xA9", record("CAF\xC3\x89", "\\/CAF\xC3\x89"), true},
        {"\xC3\xA9", record("cafe", R"(\/cafe)"), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.text) + " in " + each.record);
        EXPECT_EQ(keeps(each.text, each.record), each.kept);
    }
}

TEST(RecordTextScreenTests, KeepsTheRecordsOfABlockByTheirIndexInOrder) {
    const std::string first = record("alpha", R"(\/alpha)");
    const std::string second = "," + record("beta", R"(\/beta)");
    const std::string third = "," + record("Alphabet", R"(\/Alphabet)");
    const std::string block = first + second + third;
    const std::vector<std::size_t> ends{first.size(), first.size() + second.size(), block.size()};
    std::vector<std::uint32_t> kept;
    RecordTextScreen("alpha").keepMayContain(block, ends, kept);
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{0, 2}));
}

} // namespace
} // namespace kelvane

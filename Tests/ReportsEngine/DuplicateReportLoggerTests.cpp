/*
 * Checks which log levels the duplicate report loggers let through and how they write a line. The
 * loggers get a fake environment and a sink that appends to a local vector, so a test reads back
 * exactly what was written. The sink holds that vector by reference, so the vector must outlive
 * the logger.
 */
#include "ReportsEngine/DuplicateReportLogger.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using namespace kelvane::testing;

// writtenLevels lists what passes out of debug, info and warn; an empty list says nothing about
// error, which is not tried.
struct LevelCase {
    std::map<std::string, std::string, std::less<>> environment;
    std::vector<std::string> writtenLevels;
};

/// The levels among debug, info and warn that reach standard output.
std::vector<std::string> writtenLevels(const DuplicateReportLogger& logger,
                                       std::vector<std::string>& lines) {
    // The logger's sink appends to this same vector, so clearing it drops what an earlier case
    // wrote.
    lines.clear();
    logger.debug("d");
    logger.info("i");
    logger.warn("w");
    std::vector<std::string> levels;
    // In "[DuplicateReports.App] info i" the closing bracket is at 21, the level begins at 23 and
    // the next space is at 27, so 27 - 21 - 2 = 4 characters are taken.
    for (const std::string& line : lines)
        levels.push_back(line.substr(line.find(']') + 2,
                                     line.find(' ', line.find(']') + 2) - line.find(']') - 2));
    return levels;
}

TEST(DuplicateReportLoggerTests, ReadsItsOwnVariableBeforeLogLevel) {
    // With neither variable set nothing is written. The value is trimmed, its case is ignored, and
    // warning means warn. The report's own variable decides whenever it is present: an unknown or
    // empty value silences these levels and does not fall back to LOG_LEVEL.
    const std::vector<LevelCase> cases{
        {{}, {}},
        {{{"LOG_LEVEL", "debug"}}, {"debug", "info", "warn"}},
        {{{"LOG_LEVEL", "  WARNING \n"}}, {"warn"}},
        {{{"KELVANE_DUPLICATE_REPORT_LOG_LEVEL", "info"}, {"LOG_LEVEL", "debug"}},
         {"info", "warn"}},
        {{{"KELVANE_DUPLICATE_REPORT_LOG_LEVEL", "chatty"}, {"LOG_LEVEL", "debug"}}, {}},
        {{{"KELVANE_DUPLICATE_REPORT_LOG_LEVEL", ""}, {"LOG_LEVEL", "debug"}}, {}},
        {{{"KELVANE_DUPLICATE_REPORT_LOG_LEVEL", "error"}}, {}},
    };
    std::vector<std::string> lines;
    for (const LevelCase& levelCase : cases) {
        const auto logger = DuplicateReportLogger::forReportsApp(
            fakeEnvironment(levelCase.environment),
            [&lines](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(writtenLevels(logger, lines), levelCase.writtenLevels)
            << ::testing::PrintToString(levelCase.environment);
    }
}

// Numbers outside the range give no value instead of the nearest level.
TEST(DuplicateReportLoggerTests, LevelsExistOnlyForRawValuesZeroToThree) {
    EXPECT_EQ(DuplicateReportLogger::levelFromRawValue(0), LogLevel::debug);
    EXPECT_EQ(DuplicateReportLogger::levelFromRawValue(3), LogLevel::error);
    EXPECT_EQ(DuplicateReportLogger::levelFromRawValue(-1), std::nullopt);
    EXPECT_EQ(DuplicateReportLogger::levelFromRawValue(4), std::nullopt);
}

TEST(DuplicateReportLoggerTests, WritesTheCategoryLevelMessageAndSortedPairs) {
    std::vector<std::string> lines;
    const auto sink = [&lines](std::string_view line) { lines.emplace_back(line); };
    const auto mcp =
        DuplicateReportLogger::forMCPTools(fakeEnvironment({{"LOG_LEVEL", "info"}}), sink);
    mcp.info("mcp duplicate summary completed");
    const auto app = DuplicateReportLogger::forReportsApp(
        fakeEnvironment({{"KELVANE_DUPLICATE_REPORT_LOG_LEVEL", "debug"}}), sink);
    // The pairs are passed with result first and come out ordered by key; a value is written as it
    // is, with its spaces and equals signs.
    app.info("duplicate report exported", {{"result", "a b=c"}, {"format", "csv"}});
    // An empty message still leaves its separating space, hence the two spaces before k.
    app.warn("", {{"k", "v"}});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[ZEDEdeziv.Duplicates] info mcp duplicate summary completed\n",
                         "[DuplicateReports.App] info duplicate report exported format=csv "
                         "result=a b=c\n",
                         "[DuplicateReports.App] warn  k=v\n"}));
}

} // namespace
} // namespace kelvane

/*
 * Checks the exact text of log lines, with a captured sink and a clock the test moves by hand.
 */
#include "AppUninstaller/AppUninstallerLog.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AppUninstallerLogTest, StampIsTheClockModuloTenThousandSecondsWithMilliseconds) {
    std::vector<std::string> lines;
    double seconds = 787'651'234.5678;
    const AppUninstallerLog log([&](std::string_view line) { lines.emplace_back(line); },
                                [&] { return seconds; });
    log.line("[Phase2] one");
    // 787651234.5678 modulo 10000 is 1234.5678, printed as 1234.568. Ten thousand seconds later
    // the stamp is the same again.
    seconds += 10'000;
    log.line("[Phase2] two");
    EXPECT_EQ(lines, (std::vector<std::string>{"[AppUninstaller 1234.568] [Phase2] one\n",
                                               "[AppUninstaller 1234.568] [Phase2] two\n"}));
    EXPECT_EQ(AppUninstallerLog::milliseconds(0.05), "0.1");
}

} // namespace
} // namespace kelvane

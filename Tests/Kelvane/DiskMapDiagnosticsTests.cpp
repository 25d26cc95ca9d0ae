/*
 * Checks how the switch for disk map diagnostics is resolved from an environment variable and a
 * stored setting, and what the probes print with it on or off. Each diagnostics object gets its
 * own fake environment, while the settings and the captured lines belong to the fixture and carry
 * over between objects within one test. The memory figures are checked apart from the switch,
 * through free functions.
 */
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace kelvane {
namespace {

class DiskMapDiagnosticsTests : public ::testing::Test {
protected:
    DiskMapDiagnostics diagnostics(std::map<std::string, std::string, std::less<>> variables) {
        // The line sink holds a pointer to the fixture, so the returned object must not outlive
        // the test.
        return DiskMapDiagnostics(testing::fakeEnvironment(std::move(variables)), settings,
                                  [this](std::string_view line) { lines.emplace_back(line); });
    }

    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    std::vector<std::string> lines;
};

TEST_F(DiskMapDiagnosticsTests, SwitchPrefersTheEnvironmentOverSettings) {
    const std::string key(DiskMapDiagnostics::defaultsKey);
    EXPECT_FALSE(diagnostics({}).isEnabled());
    // The setting stays on through the loop below, so the value "0" giving false shows that the
    // variable overrides it.
    settings->setBool(key, true);
    EXPECT_TRUE(diagnostics({}).isEnabled());
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{
             {" YES ", true}, {"true\n", true}, {"1", true}, {"0", false}, {"", false}})
        EXPECT_EQ(diagnostics({{"KELVANE_DISKMAP_DIAGNOSTICS", value}}).isEnabled(), expected)
            << value;
}

// Off, a start prints nothing; on, the line says which source switched it on.
TEST_F(DiskMapDiagnosticsTests, ProbeReportsHowTheSwitchWasResolvedOnlyWhenItIsOn) {
    diagnostics({}).probe("ShellViewModel.bootstrap");
    diagnostics({{"KELVANE_DISKMAP_DIAGNOSTICS", "0"}}).probe("ShellViewModel.bootstrap");
    EXPECT_TRUE(lines.empty());
    // The setting is stored as text here, and the probe reports it as unset; the switch is on
    // through the variable alone.
    settings->setString(std::string(DiskMapDiagnostics::defaultsKey), "yes");
    // The variable is printed untrimmed, hence the space after "env=" in the expected line.
    diagnostics({{"KELVANE_DISKMAP_DIAGNOSTICS", " Yes"}}).probe("ShellViewModel.bootstrap");
    settings->setBool(std::string(DiskMapDiagnostics::defaultsKey), true);
    diagnostics({}).probe("ShellViewModel.bootstrap");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[DiskMapDiagProbe] ShellViewModel.bootstrap env= Yes defaults=<unset> "
                         "enabled=true\n",
                         "[DiskMapDiagProbe] ShellViewModel.bootstrap env=<unset> "
                         "defaults=true enabled=true\n"}));
}

TEST_F(DiskMapDiagnosticsTests, MemoryProbesBuildTheirDetailOnlyWhenSwitchedOn) {
    bool detailBuilt = false;
    diagnostics({}).memoryProbe("DiskMapState", [&] {
        detailBuilt = true;
        return std::string("x");
    });
    EXPECT_FALSE(detailBuilt);
    EXPECT_TRUE(lines.empty());

    const auto on = diagnostics({{"KELVANE_DISKMAP_DIAGNOSTICS", "1"}});
    // Only the sizes of the vectors reach the line: three tiles and two colors.
    on.treemapBuildDoneProbe("DiskMapUI", "/r", std::vector<int>(3), std::vector<int>(2));
    on.sunburstBuildDoneProbe("DiskMapUI", "/r", std::vector<int>(5), std::vector<int>(1),
                              std::vector<int>(4));
    ASSERT_EQ(lines.size(), 2u);
    // Memory use differs between runs, so only the shape of the figures is matched, with one
    // decimal each.
    const std::regex figures(R"( \| rss=\d+\.\dMB footprint=\d+\.\dMB\n)");
    EXPECT_TRUE(lines[0].starts_with("[DiskMapUI] treemap build done root=/r tiles=3 colors=2 |"));
    EXPECT_TRUE(lines[1].starts_with(
        "[DiskMapUI] sunburst build done root=/r segments=5 depthBuckets=1 colors=4 |"));
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_search(line, figures)) << line;
}

TEST(MemoryProbeTests, FootprintIsPrintedWhateverTheSwitch) {
    EXPECT_GT(readMemoryFigures().residentBytes, 0u);
    std::string line;
    // Here the footprint comes first and in whole megabytes, unlike in the probe lines above.
    printMemoryFootprint("postproc-save-done", [&](std::string_view text) { line = text; });
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\[MEM\] postproc-save-done \| footprint=\d+MB rss=\d+MB\n)")))
        << line;
}

} // namespace
} // namespace kelvane

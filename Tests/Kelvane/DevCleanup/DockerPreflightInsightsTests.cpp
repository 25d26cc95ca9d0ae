/*
 * Checks how preflight text lines are read back into structured data: usage rows, container counts
 * and the cleanup plan the preflight recorded. The parsed result is then compared with the current
 * settings to tell whether they changed, and its usage rows are grouped by how far automatic
 * cleanup covers them. Reading depends on a lookup, because labels and number grouping may be in
 * English or in the interface language, so the same lookup has to serve both reading and
 * comparing.
 */
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {
// Its own names: the unity build compiles the tests of this folder together.
namespace preflightinsights {

using Lines = std::vector<std::string>;
using D = DockerUsageDisposition;
using P = DockerCleanupPreset;

// The two flags are stopped container prune and volume prune, in that order. They are independent
// of the preset, which is why the tests also build mixed combinations in place.
constexpr DockerCleanupPlanSignature conservative{P::conservative, false, false};
constexpr DockerCleanupPlanSignature balancedPruning{P::balanced, true, true};
constexpr DockerCleanupPlanSignature aggressive{P::aggressive, false, false};

class DockerPreflightInsightsTests : public ::testing::Test {
protected:
    // The English lookup has an empty table and the Russian one uses the default translations, so
    // the Russian cases depend on the real translated labels.
    LocalizationLookup english{"en_US", testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
};

TEST_F(DockerPreflightInsightsTests, UsageLinesGiveTheirColumnsOrNothing) {
    // The words around the figures are stripped: " total" after the size, "reclaimable" and
    // "active" before theirs, and the final full stop. The percentage stays in the text but not in
    // the bytes: 1.2 * 1024^3 is 1288490188.8, cut to 1288490188.
    const auto entry =
        parseDockerUsageLine("Usage Images: 12.34GB total · reclaimable 1.2GB (45%) · active 3/5.",
                             balancedPruning, english);
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (DockerUsageEntry{"Images", "Unused images", "12.34GB", "3/5", "1.2GB (45%)",
                                        1288490188, "Partially included (dangling images only)"}));

    // A line has to be complete or it yields nothing. The rows lack, in turn, the colon, the third
    // column, the capital in "Usage", the "Usage" prefix, and any content.
    for (const char* line :
         {"Usage Images 12GB total · reclaimable 1GB · active 1/2.",
          "Usage Images: 12GB total · reclaimable 1GB", "usage Images: 1B · 1B · 1",
          "Images: 12GB total · reclaimable 1GB · active 1/2.", ""})
        EXPECT_FALSE(parseDockerUsageLine(line, balancedPruning, english)) << line;

    // Spaces around the type are trimmed and " total" may be absent. An unknown type is kept with
    // its own name as title, and a size that cannot be read becomes 0 bytes instead of rejecting
    // the row.
    const auto unknown = parseDockerUsageLine("Usage  Networks : 1kB · reclaimable ?? · active 0/1",
                                              conservative, english);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->type, "Networks");
    EXPECT_EQ(unknown->title, "Networks");
    EXPECT_EQ(unknown->activeText, "0/1");
    EXPECT_EQ(unknown->reclaimableBytes, 0);
    EXPECT_EQ(unknown->autoApplyCoverageText, "Not included in auto-apply");
}

TEST_F(DockerPreflightInsightsTests, SizesAreReadInUnitsOf1024) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"0B", 0},
        {"512kB", 524288},
        {"1.5 GB", 1610612736},
        {"3.2MB", 3355443},
        {"2TB", 2199023255552},
        {"1.2GB (45%)", 1288490188},
        {"7 b", 7},
        {"10", 0},
        {"5PB", 0},
        {"GB", 0},
        {"1.2.3GB", 0},
        {"", 0},
        {"99999999TB", 0},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(parseDockerSizeBytes(text), bytes) << text;
}

TEST_F(DockerPreflightInsightsTests, TitlesCoverageAndDispositionFollowTheCurrentSettings) {
    struct Case {
        const char* type;
        DockerCleanupPlanSignature settings;
        D disposition;
        const char* coverage;
        const char* title;
    };
    // The preset outranks the container flag: Conservative excludes containers even with their
    // prune switched on. Volumes follow only their own flag, so they are automatic in Conservative
    // when it is set. Types match regardless of case, and an unknown type is excluded whatever the
    // settings.
    const Case cases[] = {
        {"Build Cache", conservative, D::automatic, "Included in auto-apply", "Build cache"},
        {"Containers",
         {P::conservative, true, false},
         D::excluded,
         "Excluded in Conservative mode",
         "Stopped containers data (manual in Conservative)"},
        {"Containers", balancedPruning, D::automatic, "Included in auto-apply (older than 10 days)",
         "Stopped containers data"},
        {"containers", aggressive, D::excluded, "Excluded (stopped container prune is off)",
         "Stopped containers data"},
        {"Images", conservative, D::excluded, "Excluded in Conservative mode",
         "Unused images (manual in Conservative)"},
        {"Images", balancedPruning, D::partial, "Partially included (dangling images only)",
         "Unused images"},
        {"IMAGES", aggressive, D::automatic, "Included in auto-apply", "Unused images"},
        {"Local Volumes",
         {P::conservative, false, true},
         D::automatic,
         "Included in auto-apply",
         "Unused volumes"},
        {"Local Volumes", aggressive, D::excluded, "Excluded (volume prune is off)",
         "Unused volumes"},
        {"Networks", balancedPruning, D::excluded, "Not included in auto-apply", "Networks"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dockerUsageDisposition(c.type, c.settings), c.disposition) << c.type;
        EXPECT_EQ(dockerAutoApplyCoverageText(c.type, c.settings, english), c.coverage) << c.type;
        EXPECT_EQ(dockerUsageTitle(c.type, c.settings.preset, english), c.title) << c.type;
    }
}

TEST_F(DockerPreflightInsightsTests, CountsTakeTheInterfaceLocalesGroupingInEnglishAndRussian) {
    // The Russian group separator comes from the locale data, so the expected text is built with
    // the same formatter instead of being typed in.
    const std::string russianThousands = groupedIntegerText(1234, russian.interfaceLocale());
    // If this locale did not group 1234, the Russian row below would pass without testing any
    // separator.
    ASSERT_NE(russianThousands, "1234");
    struct Case {
        LocalizationLookup* lookup;
        std::string line;
        std::int64_t count;
    };
    // Digits are read up to the first character that is neither a digit nor the locale's
    // separator, so a trailing comma is harmless. In Russian a comma is no separator, so "1,234"
    // stops at 1. The superscript two does not count as a digit, and the twenty-digit number
    // overflows 64 bits; both give 0.
    const Case cases[] = {
        {&english, "Running containers: 4", 4},
        {&english, "Running containers: 1,234", 1234},
        {&english, "Running containers: 1,234,567 (capped)", 1234567},
        {&english, "Running containers: 12,", 12},
        {&english, "Running containers: none", 0},
        {&english, "Running containers: ²", 0},
        {&english, "Running containers: 99999999999999999999", 0},
        {&english, "Running containers:", 0},
        {&russian, "Запущенные контейнеры: " + russianThousands, 1234},
        {&russian, "Running containers: 7", 7},
        {&russian, "Запущенные контейнеры: 1,234", 1},
    };
    // An unrelated counted line comes first, so a reader that took the first number it met would
    // return 1 and fail.
    for (const Case& c : cases)
        EXPECT_EQ(dockerPreflightCount(DockerPreflightCountLabel::runningContainers,
                                       {"Detected paths: 1", c.line}, *c.lookup),
                  c.count)
            << c.line;
    // A label that appears in no line gives 0, the same result as a label with an unreadable
    // number.
    EXPECT_EQ(
        dockerPreflightCount(DockerPreflightCountLabel::danglingVolumes, {"Other: 3"}, english), 0);
    // English comes first, then the interface language. Both forms are accepted, so a preflight
    // worded in English can still be read under a Russian interface.
    EXPECT_EQ(dockerPreflightLabelForms(DockerPreflightCountLabel::stoppedContainers, russian),
              (Lines{"Stopped containers:", "Остановленные контейнеры:"}));
}

TEST_F(DockerPreflightInsightsTests, ThePlanIsReadInEnglishAndInTheInterfaceLanguage) {
    // The expected values are optional because a line that is absent differs from one that is
    // present but says nothing useful.
    struct Case {
        LocalizationLookup* lookup;
        Lines lines;
        std::optional<std::string> mode;
        std::optional<bool> stoppedPrune;
        std::optional<bool> volumePrune;
    };
    // A blank mode is an empty string, while a missing line is no value. The container flag
    // accepts a note after "enabled", as in "(until=240h)", but the volume flag does not: "enabled
    // (note)" reads as false. Case and surrounding spaces are ignored in the flags, and the mode
    // text is kept as written, not translated.
    const Case cases[] = {
        {&english,
         {"Plan mode: Balanced", "Stopped container prune in plan: enabled (until=240h)",
          "Volume prune in plan: disabled"},
         "Balanced",
         true,
         false},
        {&english,
         {"Plan mode:   ", "Stopped container prune in plan: Disabled",
          "Volume prune in plan: enabled (note)"},
         "",
         false,
         false},
        {&english, {"Volume prune in plan:  ENABLED "}, std::nullopt, std::nullopt, true},
        {&russian,
         {"Режим плана: Aggressive",
          "Очистка остановленных контейнеров в плане: включена "
          "(until=240h)",
          "Очистка томов в плане: выключена"},
         "Aggressive",
         true,
         false},
        {&russian,
         {"Plan mode: Conservative", "Очистка остановленных контейнеров в плане: выключена",
          "Очистка томов в плане: включена"},
         "Conservative",
         false,
         true},
        {&english, {"Dry-run: nothing"}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const DockerPreflightInsights insights =
            readDockerPreflightInsights(c.lines, conservative, *c.lookup);
        EXPECT_EQ(insights.preflightPlanMode, c.mode) << c.lines.front();
        EXPECT_EQ(insights.preflightStoppedContainerPruneEnabled, c.stoppedPrune)
            << c.lines.front();
        EXPECT_EQ(insights.preflightVolumePruneEnabled, c.volumePrune) << c.lines.front();
    }
}

TEST_F(DockerPreflightInsightsTests, ChangedSettingsAreThoseThePreflightRecordedOtherwise) {
    // Volume prune is deliberately absent from this plan, so the current volume flag cannot make
    // the settings count as changed, whichever value it has.
    const Lines balancedPlan{"Plan mode: Balanced",
                             "Stopped container prune in plan: enabled (until=240h)"};
    const auto changed = [&](const Lines& lines, DockerCleanupPlanSignature current) {
        return dockerPreflightSettingsChanged(readDockerPreflightInsights(lines, current, english),
                                              current, english);
    };
    EXPECT_FALSE(changed(balancedPlan, {P::balanced, true, false}));
    EXPECT_FALSE(changed(balancedPlan, {P::balanced, true, true}));
    EXPECT_TRUE(changed(balancedPlan, {P::aggressive, true, false}));
    EXPECT_TRUE(changed(balancedPlan, {P::balanced, false, false}));
    // A blank recorded mode matches no preset and counts as a change, whereas lines without any
    // plan entry never do.
    EXPECT_TRUE(changed({"Plan mode: "}, conservative));
    EXPECT_FALSE(changed({"Running containers: 3"}, aggressive));
    EXPECT_TRUE(changed({"Volume prune in plan: enabled"}, conservative));

    // The mode is compared with the preset's title in the interface language, so this Russian name
    // matches Balanced and only the container flag decides between the two checks.
    const Lines russianPlan{"Режим плана: Сбалансированный",
                            "Очистка остановленных контейнеров в плане: выключена"};
    EXPECT_FALSE(dockerPreflightSettingsChanged(
        readDockerPreflightInsights(russianPlan, {P::balanced, false, false}, russian),
        {P::balanced, false, false}, russian));
    EXPECT_TRUE(dockerPreflightSettingsChanged(
        readDockerPreflightInsights(russianPlan, {P::balanced, true, false}, russian),
        {P::balanced, true, false}, russian));
}

TEST_F(DockerPreflightInsightsTests, UsageGroupsComeInDispositionOrderLargestFirst) {
    // Totals and reclaimable sizes are ordered differently on purpose: Images has the largest
    // total but only 1GB to reclaim. The running-container line is no usage row, which leaves five
    // entries.
    const Lines lines{
        "Usage Images: 5GB total · reclaimable 1GB · active 1/4.",
        "Usage Build Cache: 2GB total · reclaimable 1GB · active 0/3.",
        "Usage Containers: 1GB total · reclaimable 3GB · active 1/2.",
        "Usage Local Volumes: 1GB total · reclaimable 2GB · active 0/1.",
        "Running containers: 2",
        "Usage Extra: 1GB total · reclaimable 1GB · active 0/1.",
    };
    const DockerPreflightInsights insights =
        readDockerPreflightInsights(lines, balancedPruning, english);
    EXPECT_EQ(insights.runningContainers, 2);
    ASSERT_EQ(insights.usageEntries.size(), 5U);
    const auto types = [](const DockerUsageGroup& group) {
        Lines names;
        for (const DockerUsageEntry& entry : group.second)
            names.push_back(entry.type);
        return names;
    };
    // Groups run automatic, partial, excluded, each sorted by reclaimable bytes: 3GB, 2GB, 1GB in
    // the first.
    const std::vector<DockerUsageGroup> groups = dockerUsageGroups(insights, balancedPruning);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].first, D::automatic);
    EXPECT_EQ(types(groups[0]), (Lines{"Containers", "Local Volumes", "Build Cache"}));
    EXPECT_EQ(groups[1].first, D::partial);
    EXPECT_EQ(types(groups[1]), (Lines{"Images"}));
    EXPECT_EQ(types(groups[2]), (Lines{"Extra"}));

    // The same insights regroup under other settings, because the disposition comes from the
    // settings passed here and not from the coverage text stored while reading. A disposition
    // without entries gets no group, so only two remain. Images and Extra tie at 1GB and keep
    // their input order.
    const std::vector<DockerUsageGroup> strict = dockerUsageGroups(insights, conservative);
    ASSERT_EQ(strict.size(), 2U);
    EXPECT_EQ(types(strict[1]), (Lines{"Containers", "Local Volumes", "Images", "Extra"}));
    EXPECT_TRUE(dockerUsageGroups({}, conservative).empty());
    EXPECT_EQ(dockerUsageDispositionTitle(D::partial, english), "Only partially covered");
}

} // namespace preflightinsights
} // namespace
} // namespace kelvane

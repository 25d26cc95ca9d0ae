/*
 * Checks the texts and flags that the home screen derives from the last scan, the permission check
 * and the scan warnings. Most tests describe a case as a Situation, which inputsInSituation turns
 * into the HomeTextInputs that the tested functions read. Whether the check ran before or after
 * the scan ended decides if skipped entries are still open, and that choice runs through the
 * chips, titles, messages and next steps. The English table pins whole texts, while the localized
 * tests look mainly at plural forms and agreement.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeAttentionTexts.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using AttentionKind = HomeAccessAttention::Kind;

// The scan's end in seconds since 1970. Checks before and after it are placed 60 seconds to either
// side.
constexpr double scanFinishedAt = 1'000'000;

/// When the last permission check ran, relative to the end of the scan.
enum class Check { never, beforeScan, atScanEnd, afterScan };

// A default Situation is a clean scan: nothing skipped, no permission check and no warnings. Tests
// pass it as {}.
struct Situation {
    std::int64_t skipped = 0;
    Check check = Check::never;
    std::int64_t needingAttention = 0;
    std::int64_t supplemental = 0;
    std::int64_t diagnostics = 0;
    std::vector<std::string> warnings;
};

// The counts are positional and easy to swap. For example, situation(12, Check::afterScan, 0, 2,
// 1) means 12 skipped entries, a check after the scan, no path needing attention, 2 supplemental
// areas and 1 diagnostic.
Situation situation(std::int64_t skipped, Check check = Check::never,
                    std::int64_t needingAttention = 0, std::int64_t supplemental = 0,
                    std::int64_t diagnostics = 0, std::vector<std::string> warnings = {}) {
    return {skipped, check, needingAttention, supplemental, diagnostics, std::move(warnings)};
}

// Skips and the finish time go into the session, while the permission counts and warnings sit
// beside it in the inputs. Resetting displayedSession afterwards therefore removes the skips but
// leaves the permission counts in place.
HomeTextInputs inputsInSituation(const Situation& situation) {
    ScanSession session;
    session.rootPath = "/home/ana";
    session.finishedAt = Date::fromSecondsSince1970(scanFinishedAt);
    session.stats.inaccessibleItemsCount = situation.skipped;
    HomeTextInputs inputs;
    inputs.displayedSession = session;
    switch (situation.check) {
    case Check::never:
        break;
    case Check::beforeScan:
        inputs.permissionsLastCheckedAt = Date::fromSecondsSince1970(scanFinishedAt - 60);
        break;
    case Check::atScanEnd:
        // Uses exactly the session's finish time, to pin the boundary: a check at that moment
        // already counts as made since the scan.
        inputs.permissionsLastCheckedAt = session.finishedAt;
        break;
    case Check::afterScan:
        inputs.permissionsLastCheckedAt = Date::fromSecondsSince1970(scanFinishedAt + 60);
        break;
    }
    inputs.permissionsNeedingAttentionCount = situation.needingAttention;
    inputs.supplementalRestrictedPermissionCount = situation.supplemental;
    inputs.permissionDiagnosticsCount = situation.diagnostics;
    inputs.scanWarnings = situation.warnings;
    return inputs;
}

// Used alone and also with " Latest warning: b" appended, so the ending of this sentence matters
// to two rows of the table.
const std::string blockedMessage =
    "Some folders were skipped in the latest analysis. Open Permissions to grant access before "
    "you trust cleanup totals or rerun another scan.";
const std::string limitedMessage =
    "The latest analysis is still usable, but the system skipped a few locations. Open Permissions "
    "only if you want broader coverage on the next scan.";
// The rows that expect this text pass the warnings "a" and "b"; the last one in the list is quoted
// as the latest.
const std::string limitedWithWarningMessage =
    "The latest analysis is still usable, but the system skipped a few locations. Open Permissions "
    "only if you want broader coverage on the next scan. Latest warning: b";
// Contains the area count, so it fits only rows with 2 supplemental areas. Unlike the blocked and
// limited messages it gets no warning appended.
const std::string groupedMessage =
    "The latest analysis is still usable. Permissions now groups the skipped scan events into 2 "
    "optional protected areas, so review access only if you want broader coverage on the next "
    "scan.";
const std::string blockedTitle = "Blocked paths need review";
const std::string groupedTitle = "Some protected areas stay outside the overview";
const std::string limitedTitle = "Some locations were skipped";
const std::string warningTitle = "Scan warnings need review";

const std::string blockedNextTitle = "Fix access issues, then continue the latest analysis";
const std::string limitedNextTitle = "Continue with the latest analysis";
const std::string defaultNextTitle = "Continue with the latest disk analysis";
const std::string blockedNextMessage =
    "Grant access in Permissions first. Continue in Disk Analysis stays available for review, "
    "and you can start a fresh scan after access is fixed.";
const std::string groupedNextMessage =
    "You can keep reviewing the current result now. Permissions currently groups the skipped "
    "scan events into 2 optional protected areas, and they can stay excluded unless you want "
    "them included next time.";
const std::string limitedNextMessage =
    "You can keep reviewing the current result now. Open Permissions only if you want the next "
    "scan to include more protected locations.";
const std::string defaultNextMessage =
    "Open Disk Analysis to inspect the latest result, or launch a fresh scan only when you need "
    "a newer picture.";

// Runs all the text functions over one set of inputs per row, so that chip, title, message and
// next step are seen to agree on the same case. Blocked paths come first, then grouped areas, then
// plain skips, and warnings set the title only when none of these applies.
TEST(HomeAttentionTexts, EachCombinationOfSkipsBlockedPathsGroupedAreasAndWarnings) {
    struct Case {
        const char* name;
        Situation situation;
        // Concerns skips and permissions alone. It stays empty in the rows that have only warnings
        // left, even though those rows do have attention.
        std::optional<HomeAccessAttention> attention;
        bool hasAttention;
        // At most one access chip, followed by the warnings chip with the number of warnings. No
        // warnings means no warnings chip.
        std::vector<std::string> chips;
        // Filled in even where hasAttention is false: the title and message functions still return
        // warning texts then. A non-empty text is therefore no sign that there is something to
        // show; hasHomeAttention decides that.
        std::string title;
        std::string message;
        // The next step follows the access state and ignores warnings: rows that differ only in
        // their warnings expect the same next title and message.
        std::string nextTitle;
        std::string nextMessage;
    };
    // The same 12 skips lead to different results. With 3 paths needing attention, no check
    // reports 12 skipped entries, while a later check reports 3 blocked paths, even if 2 areas
    // could be grouped. With no blocked paths, a check since the scan with 2 areas and a
    // diagnostic gives the grouped form; without diagnostics the skips stay open. A check with a
    // diagnostic but no areas resolves them, and one made before the scan settles nothing.
    const std::vector<Case> cases{
        {"nothing skipped or warned",
         {},
         std::nullopt,
         false,
         {},
         warningTitle,
         "Scanner reported a warning that deserves a quick review before your next action.",
         defaultNextTitle,
         defaultNextMessage},
        {"skips without a check, paths needing attention",
         situation(12, Check::never, 3),
         HomeAccessAttention{AttentionKind::skippedEntries, 12},
         true,
         {"Scan skipped 12 entries"},
         blockedTitle,
         blockedMessage,
         blockedNextTitle,
         blockedNextMessage},
        {"blocked paths and warnings",
         situation(12, Check::never, 3, 0, 0, {"a", "b"}),
         HomeAccessAttention{AttentionKind::skippedEntries, 12},
         true,
         {"Scan skipped 12 entries", "Warnings 2"},
         blockedTitle,
         blockedMessage + " Latest warning: b",
         blockedNextTitle,
         blockedNextMessage},
        {"re-check since the scan still finds blocked paths",
         situation(12, Check::afterScan, 3, 2, 1),
         HomeAccessAttention{AttentionKind::blockedPaths, 3},
         true,
         {"Blocked 3"},
         blockedTitle,
         blockedMessage,
         blockedNextTitle,
         blockedNextMessage},
        {"re-check since the scan groups protected areas",
         situation(12, Check::afterScan, 0, 2, 1),
         HomeAccessAttention{AttentionKind::groupedProtectedAreas, 2},
         true,
         {"Protected areas 2"},
         groupedTitle,
         groupedMessage,
         limitedNextTitle,
         groupedNextMessage},
        {"grouped areas with warnings keep the grouped message",
         situation(12, Check::atScanEnd, 0, 2, 4, {"a", "b"}),
         HomeAccessAttention{AttentionKind::groupedProtectedAreas, 2},
         true,
         {"Protected areas 2", "Warnings 2"},
         groupedTitle,
         groupedMessage,
         limitedNextTitle,
         groupedNextMessage},
        {"grouped areas without diagnostics count as plain skips",
         situation(12, Check::afterScan, 0, 2, 0),
         HomeAccessAttention{AttentionKind::skippedEntries, 12},
         true,
         {"Scan skipped 12 entries"},
         limitedTitle,
         limitedMessage,
         limitedNextTitle,
         limitedNextMessage},
        {"check before the scan leaves the skips open",
         situation(12, Check::beforeScan, 0, 0, 1),
         HomeAccessAttention{AttentionKind::skippedEntries, 12},
         true,
         {"Scan skipped 12 entries"},
         limitedTitle,
         limitedMessage,
         limitedNextTitle,
         limitedNextMessage},
        {"open skips with warnings",
         situation(12, Check::never, 0, 0, 0, {"a", "b"}),
         HomeAccessAttention{AttentionKind::skippedEntries, 12},
         true,
         {"Scan skipped 12 entries", "Warnings 2"},
         limitedTitle,
         limitedWithWarningMessage,
         limitedNextTitle,
         limitedNextMessage},
        {"skips resolved by a later check",
         situation(12, Check::afterScan, 0, 0, 1),
         std::nullopt,
         false,
         {},
         warningTitle,
         "Scanner reported a warning that deserves a quick review before your next action.",
         defaultNextTitle,
         defaultNextMessage},
        {"resolved skips with warnings show the last warning",
         situation(12, Check::afterScan, 0, 0, 1, {"a", "b"}),
         std::nullopt,
         true,
         {"Warnings 2"},
         warningTitle,
         "b",
         defaultNextTitle,
         defaultNextMessage},
        {"warnings only",
         situation(0, Check::never, 0, 0, 0, {"a", "b"}),
         std::nullopt,
         true,
         {"Warnings 2"},
         warningTitle,
         "b",
         defaultNextTitle,
         defaultNextMessage},
        {"counts are grouped",
         situation(1234, Check::never, 0, 0, 0, {}),
         HomeAccessAttention{AttentionKind::skippedEntries, 1234},
         true,
         {"Scan skipped 1,234 entries"},
         limitedTitle,
         limitedMessage,
         limitedNextTitle,
         limitedNextMessage},
    };
    // One en_US lookup serves all rows. The locale also shapes numbers, as in the last row, where
    // 1234 is expected as "1,234".
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const HomeTextInputs inputs = inputsInSituation(entry.situation);
        EXPECT_EQ(accessAttention(inputs), entry.attention);
        EXPECT_EQ(hasHomeAttention(inputs), entry.hasAttention);
        EXPECT_EQ(attentionHighlights(inputs, lookup), entry.chips);
        EXPECT_EQ(attentionTitle(inputs, lookup), entry.title);
        EXPECT_EQ(attentionMessage(inputs, lookup), entry.message);
        EXPECT_EQ(nextStepTitle(inputs, lookup), entry.nextTitle);
        EXPECT_EQ(nextStepMessage(inputs, lookup), entry.nextMessage);
    }
}

// Begins with inputs that would call for attention and takes away just the session. The 3 paths
// needing attention are still in the inputs, so hasBlockedPathsAttention has to look for a session
// and not at that count alone.
TEST(HomeAttentionTexts, NothingIsOwedWithoutADisplayedSession) {
    HomeTextInputs inputs = inputsInSituation(situation(12, Check::never, 3));
    inputs.displayedSession.reset();
    EXPECT_FALSE(hasHomeAttention(inputs));
    EXPECT_FALSE(hasBlockedPathsAttention(inputs));
    EXPECT_FALSE(hasPermissionRecheckSinceScan(inputs));
    EXPECT_FALSE(hasCoverageFindings(inputs));
    EXPECT_EQ(accessAttention(inputs), std::nullopt);
}

// Coverage findings are a wider question than attention: skips resolved by a later check no longer
// count as access attention in the table above, but they still count here, because the scan did
// leave something out.
TEST(HomeAttentionTexts, CoverageFindingsCountResolvedSkipsLiveSkipsAndWarnings) {
    struct Case {
        const char* name;
        HomeTextInputs inputs;
        bool expected;
    };
    // Has no session and a single live inaccessible item, so only the live count can make the
    // result true. It must be complete before the array below copies it.
    HomeTextInputs live = inputsInSituation({});
    live.displayedSession.reset();
    live.liveInaccessibleItemsCount = 1;
    const std::array cases{
        Case{"clean session", inputsInSituation({}), false},
        Case{"resolved skips", inputsInSituation(situation(12, Check::afterScan, 0, 0, 1)), true},
        Case{"open skips", inputsInSituation(situation(12)), true},
        Case{"warnings", inputsInSituation(situation(0, Check::never, 0, 0, 0, {"a"})), true},
        Case{"live skips without a session", live, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(hasCoverageFindings(entry.inputs), entry.expected);
    }
}

// The count covers every detected profile, but the list stops after three in the given order: 4
// are announced and "Gradle" is not named. With one profile both the noun and the verb turn
// singular.
TEST(HomeAttentionTexts, DeveloperProfilesSummaryNamesTheFirstThree) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    HomeTextInputs inputs;
    inputs.detectedProfiles = {"Xcode", "Docker", "Node", "Gradle"};
    EXPECT_EQ(devProfilesSummary(inputs, lookup),
              "4 detected cleanup profiles are ready: Xcode, Docker, Node");
    inputs.detectedProfiles = {"Xcode"};
    EXPECT_EQ(devProfilesSummary(inputs, lookup), "1 detected cleanup profile is ready: Xcode");
}

// The presence of a detected profile is what switches the message. The title takes no inputs, so
// it is the same in both states.
TEST(HomeAttentionTexts, QuickActionsMessageDefersToDeveloperCleanupOnceProfilesAreDetected) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    HomeTextInputs inputs;
    EXPECT_EQ(quickActionsMessage(inputs, lookup),
              "These stay available as shortcuts, but they should not compete with the main "
              "continuation path.");
    inputs.detectedProfiles = {"Xcode"};
    EXPECT_EQ(quickActionsMessage(inputs, lookup),
              "Dev Cleanup already has its own review card above. Keep these as secondary "
              "shortcuts once the main next step is done.");
    EXPECT_EQ(quickActionsTitle(lookup), "Other Workflows");
}

// The skip chip inflects its noun with the number, while the protected-area, blocked and warning
// chips put a fixed label before it. That is why "Предупреждения 1" keeps its plural with a count
// of one.
TEST(HomeAttentionTexts, RussianTextsOfTheSkipsAndBlocks) {
    LocalizationLookup russian("ru_RU");
    const HomeTextInputs skipped = inputsInSituation(situation(12));
    EXPECT_EQ(attentionHighlights(skipped, russian),
              std::vector<std::string>{"Сканирование пропустило 12 записей"});
    EXPECT_EQ(attentionTitle(skipped, russian), "Некоторые места пропущены");
    EXPECT_EQ(nextStepTitle(skipped, russian), "Продолжить последний анализ");
    EXPECT_EQ(
        attentionHighlights(inputsInSituation(situation(12, Check::afterScan, 0, 2, 1)), russian),
        std::vector<std::string>{"Защищённые области 2"});
    EXPECT_EQ(quickActionsTitle(russian), "Другие сценарии");

    // Three blocked paths after a re-check, plus one warning: the access chip comes first and the
    // warning affects neither its count nor the title.
    const HomeTextInputs blocked =
        inputsInSituation(situation(12, Check::afterScan, 3, 0, 1, {"a"}));
    EXPECT_EQ(attentionHighlights(blocked, russian),
              (std::vector<std::string>{"Заблокировано 3", "Предупреждения 1"}));
    EXPECT_EQ(attentionTitle(blocked, russian), "Заблокированные пути требуют проверки");
}

TEST(HomeAttentionTexts, TheGroupedNextStepAgreesWithOneArea) {
    // The clause after the count speaks of the areas, so it takes the count's number too.
    const struct {
        const char* locale;
        // Passed on as the supplemental count. The counts 1, 2 and 3 tell singular from plural,
        // and the article, adjective, verb and pronoun in the expected clause all follow.
        std::int64_t areas;
        std::string says;
    } cases[] = {
        {"pt_BR", 1,
         "1 área protegida opcional, que pode continuar excluída, a menos que você queira "
         "incluí-la"},
        {"pt_BR", 2,
         "2 áreas protegidas opcionais, que podem continuar excluídas, a menos que você queira "
         "incluí-las"},
        {"es_ES", 1,
         "1 área protegida opcional, que puede seguir excluida salvo que quiera incluirla"},
        {"es_ES", 3,
         "3 áreas protegidas opcionales, que pueden seguir excluidas salvo que quiera incluirlas"},
        {"fr_FR", 1,
         "1 zone protégée facultative, qui peut rester exclue sauf si vous voulez l’inclure"},
        {"fr_FR", 2,
         "2 zones protégées facultatives, qui peuvent rester exclues sauf si vous voulez les "
         "inclure"},
    };
    for (const auto& entry : cases) {
        LocalizationLookup lookup(entry.locale);
        // A check after the scan, no blocked paths and one diagnostic are all needed to reach the
        // grouped next step. With any of them different the message would be another text without
        // an area count.
        const std::string message = nextStepMessage(
            inputsInSituation(situation(12, Check::afterScan, 0, entry.areas, 1)), lookup);
        // Searches for the clause alone, so the rest of the sentence may be reworded without
        // touching this test. The locale and the full message are printed on failure, since the
        // rows share one assertion.
        EXPECT_NE(message.find(entry.says), std::string::npos) << entry.locale << ": " << message;
    }
}

TEST(HomeAttentionTexts, RussianTableCarriesTheLongerTexts) {
    LocalizationLookup russian("ru_RU");
    // The warning "a" is there on purpose to be outranked: the title and message must still be the
    // grouped ones.
    const HomeTextInputs grouped =
        inputsInSituation(situation(12, Check::afterScan, 0, 2, 1, {"a"}));
    EXPECT_EQ(attentionTitle(grouped, russian), "Некоторые защищённые области остаются вне обзора");
    // Two areas take the Russian form used for 2 to 4, "необязательные защищённые области".
    EXPECT_NE(attentionMessage(grouped, russian).find("2 необязательные защищённые области"),
              std::string::npos);
    EXPECT_NE(nextStepMessage(grouped, russian).find("2 необязательные защищённые области"),
              std::string::npos);
    LocalizationLookup english("en_US");
    // The numbers pick out the Russian plural forms: 1 and 21 share "запись", 3 takes "записи" and
    // 12 takes "записей". English has a singular for 1 alone, so 21 reads "entries" there. A rule
    // that only compares with one would pass in English and fail in Russian at 21.
    for (const auto& [count, russianChip, englishChip] :
         {std::tuple(1, "Сканирование пропустило 1 запись", "Scan skipped 1 entry"),
          std::tuple(3, "Сканирование пропустило 3 записи", "Scan skipped 3 entries"),
          std::tuple(12, "Сканирование пропустило 12 записей", "Scan skipped 12 entries"),
          std::tuple(21, "Сканирование пропустило 21 запись", "Scan skipped 21 entries")}) {
        const HomeTextInputs skipped = inputsInSituation(situation(count));
        EXPECT_EQ(attentionHighlights(skipped, russian), std::vector<std::string>{russianChip});
        EXPECT_EQ(attentionHighlights(skipped, english), std::vector<std::string>{englishChip});
    }
    // Twelve open skips with two warnings use the limited message. Its frame is translated, while
    // the latest warning, "b", is appended as it came from the scanner.
    const std::string warned = attentionMessage(
        inputsInSituation(situation(12, Check::never, 0, 0, 0, {"a", "b"})), russian);
    EXPECT_TRUE(warned.starts_with("Последний анализ"));
    EXPECT_TRUE(warned.ends_with("предупреждение: b"));
}

} // namespace
} // namespace kelvane

/*
 * Checks the functions that turn candidates and plans into the tints, sections and sentences of
 * the plan column, without a view model or presenter. Most tests build a small plan, pass it to
 * one function and compare the exact text, in English and in places also in Russian. Tables are
 * used where the outcome depends on a combination of inputs, such as risk with access or size with
 * access. The wording is part of what is checked, down to no-break spaces and the kind of
 * ellipsis, so a change of text has to be made here as well.
 */
#include "Kelvane/AppUninstaller/AppUninstallCandidateRowTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallCandidateSections.h"
#include "Kelvane/AppUninstaller/AppUninstallCautionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanFrameTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

// Named, so that its helpers stay apart from those of the tests built in the same unit.
namespace kelvane::plan_column_texts_tests {

using Access = PermissionAccessStatus;
using Category = UninstallCandidateCategory;

using testing::libraryCandidate;

AppUninstallPlan planOf(std::vector<UninstallCandidate> candidates) {
    return testing::toolPlanOf(std::move(candidates));
}

// Members are initialised in the order of declaration, so each lookup has to stay above the text
// object that is built from it.
class AppUninstallPlanColumnTextsTests : public ::testing::Test {
protected:
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russianLookup{"ru_RU"};
    AppUninstallerText text{english};
    AppUninstallerText russian{russianLookup};
};

// Access is looked at before risk. A dangerous file that is blocked is orange with "No Access",
// not red, and a missing caution file is gray like a missing safe one.
TEST_F(AppUninstallPlanColumnTextsTests, ARowTakesTintStatusToggleAndRevealFromAccessThenRisk) {
    struct Case {
        RiskLevel risk;
        Access access;
        AppUninstallTint tint;
        const char* status;
        // The two toggle columns differ in one row only: an accessible caution file, which can be
        // toggled once caution files are included. Blocked, missing and dangerous files stay
        // disabled either way.
        bool enabledWithoutCaution;
        bool enabledWithCaution;
        // A blocked file can still be revealed, as it exists; a missing one can't.
        bool reveals;
    };
    using T = AppUninstallTint;
    const Case cases[] = {
        {RiskLevel::safe, Access::accessible, T::green, "Can Remove", true, true, true},
        {RiskLevel::caution, Access::accessible, T::orange, "Needs Review", false, true, true},
        {RiskLevel::dangerous, Access::accessible, T::red, "Won't Remove Automatically", false,
         false, true},
        {RiskLevel::safe, Access::blocked, T::orange, "No Access", false, false, true},
        {RiskLevel::dangerous, Access::blocked, T::orange, "No Access", false, false, true},
        {RiskLevel::safe, Access::missing, T::gray, "Already Missing", false, false, false},
        {RiskLevel::caution, Access::missing, T::gray, "Already Missing", false, false, false},
    };
    for (const Case& c : cases) {
        const UninstallCandidate row = libraryCandidate("x", c.risk, 1, c.access);
        // All rows of the table fail on the same source lines, so the trace tells which status was
        // being checked.
        SCOPED_TRACE(c.status);
        EXPECT_EQ(candidateTint(row), c.tint);
        EXPECT_EQ(candidateStatusTitle(row, text), c.status);
        EXPECT_EQ(isCandidateToggleEnabled(row, false), c.enabledWithoutCaution);
        EXPECT_EQ(isCandidateToggleEnabled(row, true), c.enabledWithCaution);
        EXPECT_EQ(canRevealCandidate(row), c.reveals);
    }
}

TEST_F(AppUninstallPlanColumnTextsTests, OnlyABlockedRowWithoutASizeIsUnknown) {
    struct Case {
        Access access;
        std::int64_t bytes;
        const char* english;
        const char* russian;
    };
    // Zero bytes mean "Unknown" only when access is blocked, where the size could not be measured.
    // A blocked file with 2000 bytes shows 2 KB, counted in thousands, and a negative size is
    // shown as zero.
    const Case cases[] = {
        {Access::blocked, 0, "Unknown", "Неизвестно"},
        {Access::blocked, 2000, "2\u00a0KB", "2\u00a0КБ"},
        {Access::missing, 0, "Zero\u00a0KB", "0\u00a0КБ"},
        {Access::accessible, -5, "Zero\u00a0KB", "0\u00a0КБ"},
    };
    for (const Case& c : cases) {
        const UninstallCandidate row = libraryCandidate("x", RiskLevel::safe, c.bytes, c.access);
        EXPECT_EQ(candidateSizeText(row, text), c.english) << c.bytes;
        EXPECT_EQ(candidateSizeText(row, russian), c.russian) << c.bytes;
    }
}

TEST_F(AppUninstallPlanColumnTextsTests, CategoriesHaveTitlesAndTheBundleNoExplanation) {
    // The bundle is the app itself, so it gets a title but no explanation, and the result is an
    // empty optional rather than an empty string.
    const auto bundle =
        libraryCandidate("Tool.app", RiskLevel::safe, 1, Access::accessible, Category::appBundle);
    EXPECT_EQ(categoryTitle(Category::appBundle, text), "App Bundle");
    EXPECT_EQ(categoryTitle(Category::httpStorages, text), "HTTP Storages");
    EXPECT_EQ(categoryTitle(Category::launchAgents, text), "Launch Agents");
    EXPECT_EQ(categoryExplanation(bundle, text), std::nullopt);
    EXPECT_EQ(categoryExplanation(libraryCandidate("c", RiskLevel::safe), text),
              "This is cached data created by the app.");

    // The text for a group container depends on risk as well as category. A safe one is said to be
    // used by no other installed app; with caution or dangerous risk the same container is
    // described as possibly shared.
    auto group = libraryCandidate("Group", RiskLevel::safe, 1, Access::accessible,
                                  Category::groupContainers);
    EXPECT_EQ(categoryExplanation(group, text),
              "This container stores data used by the app. No other installed apps share it.");
    for (const RiskLevel shared : {RiskLevel::caution, RiskLevel::dangerous}) {
        group.risk = shared;
        EXPECT_TRUE(categoryExplanation(group, text)->starts_with("This container may be shared"));
    }
}

TEST_F(AppUninstallPlanColumnTextsTests, SectionsLeaveOutEmptyGroupsAndNeverCutOne) {
    const AppUninstallPlan onlySafe =
        planOf({libraryCandidate("a", RiskLevel::safe), libraryCandidate("b", RiskLevel::safe)});
    const auto safeSections = candidateSections(onlySafe, false, text);
    ASSERT_EQ(safeSections.size(), 1U);
    EXPECT_EQ(safeSections[0].title, "Removable Now");
    EXPECT_EQ(safeSections[0].tint, AppUninstallTint::green);
    EXPECT_EQ(safeSections[0].countText, "2");
    EXPECT_EQ(safeSections[0].rows.size(), 2U);

    // Even with caution files included, an empty plan gives no sections, so there are no headers
    // with a count of 0.
    EXPECT_TRUE(candidateSections(planOf({}), true, text).empty());

    // The plan lists the missing file first, yet its section comes last: sections have a fixed
    // order of removable, review, unavailable. The missing file is also safe by risk, which shows
    // that access decides its section.
    const AppUninstallPlan mixed =
        planOf({libraryCandidate("gone", RiskLevel::safe, 0, Access::missing),
                libraryCandidate("keep", RiskLevel::safe),
                libraryCandidate("shared", RiskLevel::caution)});
    const auto sections = candidateSections(mixed, true, text);
    ASSERT_EQ(sections.size(), 3U);
    EXPECT_EQ(sections[1].title, "Review First");
    EXPECT_EQ(sections[1].rows.front().path, "/home/ada/Library/shared");
    EXPECT_EQ(sections[2].title, "Unavailable");
    EXPECT_EQ(sections[2].tint, AppUninstallTint::gray);
    EXPECT_EQ(sections[2].rows.front().path, "/home/ada/Library/gone");
}

TEST_F(AppUninstallPlanColumnTextsTests, HiddenReviewRowsLeaveANoteWithTheirGroupedCount) {
    // 1500 is large enough to need a thousands separator, and to show up a limit on the number of
    // rows if one were added.
    std::vector<UninstallCandidate> review;
    for (int i = 0; i < 1500; ++i)
        review.push_back(libraryCandidate(std::to_string(i), RiskLevel::caution));
    const auto hidden = candidateSections(planOf(review), false, text);
    // A hidden review section is kept although it has no rows, so that its count and note can tell
    // the user what is left out. This differs from a group that has no files, which gets no
    // section at all.
    ASSERT_EQ(hidden.size(), 1U);
    EXPECT_TRUE(hidden[0].rows.empty());
    EXPECT_EQ(hidden[0].countText, "1,500");
    EXPECT_EQ(hidden[0].hiddenNote, "Additional files are hidden. Click \"Show\" above if you "
                                    "want to review 1,500 more files.");

    // With the files shown, all 1500 rows are present and the note is gone, since it would repeat
    // what the list already shows.
    const auto shown = candidateSections(planOf(review), true, text);
    EXPECT_EQ(shown[0].rows.size(), 1500U);
    EXPECT_EQ(shown[0].hiddenNote, std::nullopt);
}

TEST_F(AppUninstallPlanColumnTextsTests,
       TheSafeStepIsTheSelectionAsMeasuredWhateverThePreviewSaid) {
    // The preview estimates 7000 bytes but the selection holds 4000, and the step reports 4000
    // both before and after the preview arrives. A negative selection is raised to 0.
    AppUninstallOverviewSnapshot snapshot;
    snapshot.selectedBytes = 4000;
    EXPECT_EQ(snapshot.safeStepBytes(), 4000);
    snapshot.preview = CleanupResult{};
    snapshot.preview->estimatedFreedBytes = 7000;
    EXPECT_EQ(snapshot.safeStepBytes(), 4000);
    snapshot.selectedBytes = -1;
    EXPECT_EQ(snapshot.safeStepBytes(), 0);

    const AppUninstallPlan plan =
        planOf({libraryCandidate("shared", RiskLevel::caution, 3'000'000)});
    // The amount still to review is added up from the plan's caution file: 3,000,000 bytes become
    // 3 MB in decimal units. The safe step is passed in separately, here as 0.
    EXPECT_EQ(
        reviewMoreMessage(plan, 0, text),
        "The current safe step covers only Zero\u00a0KB. 3\u00a0MB still need review if you want a "
        "more complete app removal.");
}

TEST_F(AppUninstallPlanColumnTextsTests, TheAdditionalFilesRowIsForLeftoversWithCautionFiles) {
    // One of the two caution files is blocked, and the message still counts both. Two is also a
    // useful number for Russian, which has a separate noun form for counts such as 2, unlike 1 or
    // 5.
    const AppUninstallPlan twoCaution =
        planOf({libraryCandidate("a", RiskLevel::caution),
                libraryCandidate("b", RiskLevel::caution, 1, Access::blocked)});
    EXPECT_TRUE(showsAdditionalFilesRow(AppUninstallTargetMode::removedAppLeftovers, twoCaution));
    // The same plan shows no row for an installed app, so the mode matters as much as the files
    // do.
    EXPECT_FALSE(showsAdditionalFilesRow(AppUninstallTargetMode::installedApp, twoCaution));
    EXPECT_FALSE(showsAdditionalFilesRow(AppUninstallTargetMode::removedAppLeftovers,
                                         planOf({libraryCandidate("s", RiskLevel::safe)})));
    EXPECT_EQ(additionalFilesMessage(twoCaution, text),
              "2 extra files may contain shared app data and need manual review.");
    EXPECT_EQ(additionalFilesMessage(twoCaution, russian),
              "2 дополнительных файла могут содержать общие данные приложений и требуют ручной "
              "проверки.");
    EXPECT_EQ(additionalFilesButtonTitle(false, text), "Show Additional Files");
    EXPECT_EQ(additionalFilesButtonTitle(true, text), "Hide Additional Files");
}

TEST_F(AppUninstallPlanColumnTextsTests, FrameTextsNameTheSelectedAppOrFallBack) {
    // Without a name the building text becomes a different sentence about scanning, while the
    // updating title keeps its form and says "selected app". The first ends in three full stops
    // and the second in a single ellipsis character.
    EXPECT_EQ(planBuildingText("Tool", text), "Building uninstall plan for Tool...");
    EXPECT_EQ(planBuildingText(std::nullopt, text), "Scanning installed applications...");
    EXPECT_EQ(planUpdatingTexts("Tool", text).title, "Updating Tool…");
    EXPECT_EQ(planUpdatingTexts(std::nullopt, text).title, "Updating selected app…");
    EXPECT_EQ(planUpdatingTexts("Tool", russian).title, "Обновляем Tool…");
    EXPECT_EQ(planUpdatingTexts("Tool", russian).explanation,
              "Предыдущий обзор остаётся на экране, пока не будет готов новый план удаления.");

    const auto installed = planEmptyTexts(AppUninstallTargetMode::installedApp, text);
    const auto removed = planEmptyTexts(AppUninstallTargetMode::removedAppLeftovers, text);
    EXPECT_EQ(installed.title, "Choose an App to Review");
    EXPECT_EQ(removed.title, "Choose Remaining Files to Review");
    // Both modes share the heading for the next steps, but the first line under it must differ,
    // because the user picks an app in one mode and remaining files in the other.
    EXPECT_EQ(installed.nextTitle, removed.nextTitle);
    EXPECT_NE(installed.nextLine1, removed.nextLine1);
}

} // namespace kelvane::plan_column_texts_tests

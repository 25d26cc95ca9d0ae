/*
 * Checks the texts of the guided first-run screen: the start button, the recommendation, the
 * feature previews and the numbered steps. The first two depend on the stored scan source, and the
 * button also on home access and the state of the custom path; previews and steps depend on the
 * language alone. A stored source is first reduced to one the first run offers, so "system" and an
 * unrecognised spelling both read as home. Tables of cases drive the source tests, with each
 * expected text beside its input.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeFirstRunGuidance.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace kelvane {
namespace {

using PathKind = CustomScanPathState::Kind;

// The defaults describe the plain case, access granted and no custom folder chosen, so a case
// spells out only what it changes. An empty storedSource means that nothing has been stored yet.
HomeTextInputs inputsWithStoredSource(std::optional<std::string> storedSource,
                                      bool hasHomeAccess = true,
                                      PathKind customPath = PathKind::notSelected) {
    HomeTextInputs inputs;
    inputs.storedScanSourceRawValue = std::move(storedSource);
    inputs.hasHomeFolderAccess = hasHomeAccess;
    inputs.customScanPath.kind = customPath;
    return inputs;
}

TEST(HomeFirstRunGuidance, StartButtonTitlePerSourceAccessAndCustomPath) {
    struct Case {
        const char* name;
        HomeTextInputs inputs;
        const char* english;
        const char* russian;
    };
    // Access matters for home but not for developer, whose title stays the same without it. For
    // custom only a ready path gives "Start"; a missing folder and one never chosen share the
    // "Choose" title. The last case passes a ready path on purpose: were "Custom" accepted as
    // custom, the title would be "Start Custom Folder Analysis", so getting the home title proves
    // that case matters.
    const std::array cases{
        Case{"nothing stored", inputsWithStoredSource(std::nullopt), "Start Home Folder Analysis",
             "Запустить анализ домашней папки"},
        Case{"system reads as home", inputsWithStoredSource("system"), "Start Home Folder Analysis",
             "Запустить анализ домашней папки"},
        Case{"home without access", inputsWithStoredSource("home", false),
             "Choose Home Folder & Start Analysis", "Выбрать домашнюю папку и запустить анализ"},
        Case{"developer without home access", inputsWithStoredSource("developer", false),
             "Start Developer Folder Analysis", "Запустить анализ папки разработчика"},
        Case{"custom ready", inputsWithStoredSource("custom", true, PathKind::ready),
             "Start Custom Folder Analysis", "Запустить анализ своей папки"},
        Case{"custom gone", inputsWithStoredSource("custom", true, PathKind::unavailable),
             "Choose Folder & Start Analysis", "Выбрать папку и запустить анализ"},
        Case{"custom not chosen", inputsWithStoredSource("custom"),
             "Choose Folder & Start Analysis", "Выбрать папку и запустить анализ"},
        Case{"other letter case reads as home",
             inputsWithStoredSource("Custom", true, PathKind::ready), "Start Home Folder Analysis",
             "Запустить анализ домашней папки"},
    };
    // Each case is checked in both languages from the same inputs, so a branch that exists in only
    // one of them fails.
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    LocalizationLookup russian("ru_RU");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(firstRunPrimaryActionTitle(entry.inputs, english), entry.english);
        EXPECT_EQ(firstRunPrimaryActionTitle(entry.inputs, russian), entry.russian);
    }
}

TEST(HomeFirstRunGuidance, RecommendationPerSource) {
    struct Case {
        const char* stored;
        const char* eyebrow;
        const char* title;
        const char* messageStart;
    };
    // Home and system share one recommendation, marked "Recommended start". Developer and custom
    // count as the user's own choice and are marked "Selected start".
    const std::array cases{
        Case{"home", "Recommended start", "Start with Home Folder analysis",
             "Home Folder stays preselected"},
        Case{"system", "Recommended start", "Start with Home Folder analysis",
             "Home Folder stays preselected"},
        Case{"developer", "Selected start", "Start with Developer Folder analysis",
             "Choose Developer Folder when"},
        Case{"custom", "Selected start", "Start with a custom folder analysis",
             "Choose a custom folder when"},
    };
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.stored);
        const HomeTextInputs inputs = inputsWithStoredSource(entry.stored);
        EXPECT_EQ(firstRunRecommendationEyebrow(inputs, lookup), entry.eyebrow);
        EXPECT_EQ(firstRunRecommendationTitle(inputs, lookup), entry.title);
        // Only the opening words are compared: enough to tell which source's message was picked,
        // while the rest can be reworded without touching the test.
        EXPECT_TRUE(firstRunRecommendationMessage(inputs, lookup).starts_with(entry.messageStart));
    }
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(firstRunRecommendationEyebrow(inputsWithStoredSource("custom"), russian),
              "Выбранный вариант");
    EXPECT_EQ(firstRunRecommendationTitle(inputsWithStoredSource("developer"), russian),
              "Начните с анализа папки разработчика");
}

TEST(HomeFirstRunGuidance, PreviewsInOrderWithoutBadges) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    const std::vector<HomeFirstRunFeaturePreview> previews = firstRunFeaturePreviews(lookup);
    // Guards the loop below, which indexes two tables of five entries by the number of previews; a
    // sixth preview would read past their end.
    ASSERT_EQ(previews.size(), 5u);
    // The columns are id, title and symbol name, and the rows stand in display order.
    const std::array<std::array<const char*, 3>, 5> expected{{
        {"disk-map", "Disk Map", "chart.pie"},
        {"largest", "Large Files", "list.bullet.rectangle.portrait"},
        {"dev-cleanup", "Dev Cleanup", "wrench.and.screwdriver"},
        {"uninstaller", "App Uninstaller", "xmark.app"},
        {"reports", "Reports", "doc.text.magnifyingglass"},
    }};
    // Runs parallel to the table above by index, so a reordered preview must be moved in both.
    const std::array tints{HomeFirstRunTint::blue, HomeFirstRunTint::green,
                           HomeFirstRunTint::purple, HomeFirstRunTint::orange,
                           HomeFirstRunTint::teal};
    for (std::size_t index = 0; index < previews.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(previews[index].id, expected[index][0]);
        EXPECT_EQ(previews[index].title, expected[index][1]);
        EXPECT_EQ(previews[index].systemImage, expected[index][2]);
        EXPECT_EQ(previews[index].tint, tints[index]);
        // Subtitles only have to be present here; one is compared word for word in Russian below.
        EXPECT_FALSE(previews[index].subtitle.empty());
        EXPECT_EQ(previews[index].badge, std::nullopt);
    }
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(firstRunFeaturePreviews(russian)[4].title, "Отчёты");
    EXPECT_EQ(firstRunFeaturePreviews(russian)[0].subtitle,
              "Посмотрите, где лежат самые большие папки и пакеты, прежде чем что-либо трогать.");
}

TEST(HomeFirstRunGuidance, StepsInEnglishAndRussian) {
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    // Whole descriptors are compared, so the step numbers 1 to 3, the order and the details are
    // all fixed in English. The Russian part below checks titles only.
    EXPECT_EQ(firstRunSteps(english),
              (std::vector<HomeFirstRunStepDescriptor>{
                  {1, "Analyze", "Scan a folder locally and build the first map of your storage."},
                  {2, "Review Disk Map & Large Files",
                   "Inspect the biggest consumers and blocked paths before making decisions."},
                  {3, "Clean With Confirmation",
                   "Nothing is removed automatically. Preview and confirmations stay in "
                   "control."}}));
    LocalizationLookup russian("ru_RU");
    const std::vector<HomeFirstRunStepDescriptor> steps = firstRunSteps(russian);
    // Ends the test before the fixed indexes are used on a list of another length.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].title, "Анализ");
    EXPECT_EQ(steps[1].title, "Просмотр «Карты диска» и «Больших файлов»");
    EXPECT_EQ(steps[2].title, "Очистка с подтверждением");
}

} // namespace
} // namespace kelvane

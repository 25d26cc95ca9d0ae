/*
 * Checks how the Settings presenter turns slice state into the texts, indexes and enabled flags of
 * the screen, and how it turns user input back into values in range. Formatting and decoding rules
 * are called as static functions with a localization lookup, while steppers, language choice and
 * the feedback form go through a presenter connected to a full view model. Changes made through
 * the presenter are read back from the slices, and changes made on the slices show in the
 * presenter. The last test covers the normalisation of stored disk map settings on a plain
 * in-memory store.
 */
#include "Analytics/AnalyticsEvent.h"
#include "Kelvane/Core/DiskMapSettings.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Settings/SettingsViewPresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvane {
namespace {

class SettingsViewPresenterTests : public ::testing::Test {
protected:
    void SetUp() override {
        viewModel = fixture.makeViewModel();
        testing::setSlices(presenter, viewModel.get());
        presenter.setLocalization(viewModel->localization());
    }

    LocalizationLookup& lookup() { return fixture.localization; }
    std::string label(const char* name) {
        return presenter.labels().value(name).toString().toStdString();
    }

    // The presenter is declared last and so destroyed first, before the view model whose slices
    // and localization it was given.
    testing::ViewModelFixture fixture;
    std::unique_ptr<ShellViewModel> viewModel;
    SettingsViewPresenter presenter;
};

TEST_F(SettingsViewPresenterTests, ShareAndGapTextsFollowTheirRoundingAndLocales) {
    struct Case {
        const char* language;
        double share;
        const char* shareText;
        double gap;
        const char* gapText;
    };
    // Both values are held to a range before they become text: a share of 0.1 shows as 0.2 and 80
    // as 50.0, a gap of 12 as 10.0 and 0.2 as 0.4. A share of 0.25 rounds up to 0.3. In German the
    // gap takes a decimal comma while the share keeps its point.
    for (const Case& entry :
         {Case{"en", 0.1, ">=0.2%", 12, "10.0x"}, Case{"en", 80, ">=50.0%", 0.2, "0.4x"},
          Case{"en", 0.25, ">=0.3%", 1.2, "1.2x"}, Case{"en", 12.5, ">=12.5%", 3.04, "3.0x"},
          Case{"de", 0.2, ">=0.2%", 1.2, "1,2x"}}) {
        lookup().applyInterfaceLanguage(entry.language);
        EXPECT_EQ(SettingsViewPresenter::minimumShareText(entry.share, lookup()), entry.shareText);
        EXPECT_EQ(SettingsViewPresenter::treemapGapText(entry.gap, lookup()), entry.gapText);
    }
}

TEST_F(SettingsViewPresenterTests, TheGapWriteClampsThenTakesTheNearestTenth) {
    // The range is 0.4 to 10: 0.1 becomes 0.4 and 25 becomes 10. The tie 3.05 must go up to 3.1
    // although the nearest double lies slightly below 3.05, so the rounding has to tolerate that
    // error.
    for (const auto& [slider, stored] : std::vector<std::pair<double, double>>{
             {3.04, 3.0}, {3.06, 3.1}, {3.05, 3.1}, {0.1, 0.4}, {0.4, 0.4}, {25, 10}}) {
        EXPECT_DOUBLE_EQ(presenter.treemapGapWriteValue(slider), stored) << slider;
    }
}

TEST_F(SettingsViewPresenterTests, TheBudgetIsGroupedByTheSystemLocaleAndStepsWithinItsRange) {
    // The separator follows the last argument and not the language before it: "de" with "en_US"
    // gives 4,000, and "en" with "de_DE" gives 4.000.
    EXPECT_EQ(SettingsViewPresenter::budgetText(4000, lookup(), "de", "en_US"),
              "Largest node budget: 4,000");
    EXPECT_EQ(SettingsViewPresenter::budgetText(4000, lookup(), "en", "de_DE"),
              "Largest node budget: 4.000");

    ScanSlice& scan = *viewModel->scan();
    EXPECT_FALSE(presenter.canStepBudgetUp()) << "the budget waits for turbo mode";
    scan.setTurboColdModeEnabled(true);
    presenter.stepBudget(1);
    EXPECT_EQ(scan.turboColdLargestNodeLimit(), 4500);
    // A hundred steps overshoot the range on purpose. The value stops at the bound, 20000 upwards
    // and 500 downwards, instead of the whole step being refused.
    presenter.stepBudget(100);
    EXPECT_EQ(scan.turboColdLargestNodeLimit(), 20000);
    EXPECT_FALSE(presenter.canStepBudgetUp());
    presenter.stepBudget(-100);
    EXPECT_EQ(scan.turboColdLargestNodeLimit(), 500);
    EXPECT_FALSE(presenter.canStepBudgetDown());
    EXPECT_TRUE(presenter.canStepBudgetUp());
}

TEST_F(SettingsViewPresenterTests, CutStylesDecodeExactlyAndEncodeByTheirRawValue) {
    // Decoding is case-sensitive, so "Medium" does not match. It falls back to index 0, as do the
    // empty and the unknown value.
    for (const auto& [raw, index] : std::vector<std::pair<QString, int>>{
             {"thin", 0}, {"medium", 1}, {"deep", 2}, {"Medium", 0}, {"", 0}, {"wide", 0}})
        EXPECT_EQ(SettingsViewPresenter::cutStyleIndex(raw), index) << raw.toStdString();
    EXPECT_EQ(presenter.cutStyleRawValue(1), "medium");
    EXPECT_EQ(presenter.cutStyleRawValue(2), "deep");
}

TEST_F(SettingsViewPresenterTests, DiagnosticsRowsReadTheirStatesInOrder) {
    EXPECT_EQ(SettingsViewPresenter::analyticsBackendText("aptabase", lookup()), "Aptabase");
    EXPECT_EQ(SettingsViewPresenter::analyticsBackendText("fallback_only", lookup()),
              "Local Fallback Only");
    // The backend name is matched exactly too: "Aptabase" is the display text, not the raw value,
    // and so reads as disabled.
    for (const char* other : {"disabled", "", "Aptabase"})
        EXPECT_EQ(SettingsViewPresenter::analyticsBackendText(other, lookup()), "Disabled");
    // The switch is looked at before availability, so a user who turned delivery off sees "Off"
    // even while the backend could deliver.
    EXPECT_EQ(SettingsViewPresenter::remoteDeliveryText(false, true, lookup()), "Off");
    EXPECT_EQ(SettingsViewPresenter::remoteDeliveryText(true, false, lookup()),
              "Unavailable (local fallback only)");
    EXPECT_EQ(SettingsViewPresenter::remoteDeliveryText(true, true, lookup()), "Active");
    EXPECT_EQ(SettingsViewPresenter::crashReportingDeliveryText(false, true, lookup()), "Off");
    EXPECT_EQ(SettingsViewPresenter::crashReportingDeliveryText(true, false, lookup()),
              "Unavailable");
    EXPECT_EQ(SettingsViewPresenter::crashReportingDeliveryText(true, true, lookup()), "Active");
}

TEST_F(SettingsViewPresenterTests, EveryRecordedEventKindHasAHumanNameOfItsOwn) {
    EXPECT_EQ(SettingsViewPresenter::analyticsEventText("workspace_viewed", lookup()),
              "Workspace viewed");
    EXPECT_EQ(SettingsViewPresenter::analyticsEventText("no_such_event", lookup()), "Other event");
    // Seeded with the fallback text, so an event that has no name fails the insert below just as
    // one sharing its name with another does.
    std::set<QString> names{"Other event"};
    for (const AnalyticsEvent event : allCases<AnalyticsEvent>()) {
        const std::string_view raw = rawValue(event);
        const QString name = SettingsViewPresenter::analyticsEventText(raw, lookup());
        EXPECT_TRUE(names.insert(name).second)
            << raw << " has no name of its own: " << name.toStdString();
        // An underscore would mean that the raw value, such as workspace_viewed, got through to
        // the user.
        EXPECT_FALSE(name.contains('_')) << raw;
    }
}

TEST_F(SettingsViewPresenterTests, OnlyTheSixCountersEnableTheMetricsReset) {
    LocalUsageMetrics metrics;
    // Dates alone do not count as metrics to reset, while a single counter at 1 is enough.
    metrics.lastCleanupAt = Date(10);
    metrics.lastScanCompletedAt = Date(20);
    EXPECT_FALSE(SettingsViewPresenter::hasLocalMetrics(metrics));
    metrics.dryRunCount = 1;
    EXPECT_TRUE(SettingsViewPresenter::hasLocalMetrics(metrics));

    EXPECT_EQ(presenter.lastScanText(), "n/a");
    EXPECT_EQ(presenter.lastCleanupText(), "n/a");
    EXPECT_EQ(presenter.operationLogEntriesText(), "0");
    EXPECT_FALSE(presenter.canClearOperationLog());
    EXPECT_EQ(presenter.lastEventText(), "n/a");
}

TEST_F(SettingsViewPresenterTests, TheLanguageChoiceShowsItsExplanationAndCode) {
    EXPECT_EQ(presenter.languageSubtitle(), "Follow the system language preferences.");
    EXPECT_EQ(presenter.effectiveLocale(), "en");
    EXPECT_EQ(presenter.languageTitle(), "System (Recommended)");
    // The argument is a position in the list of choices, so inserting or reordering languages
    // shifts what 8 selects.
    presenter.chooseLanguage(8);
    EXPECT_EQ(viewModel->settings()->appLanguagePreference(), AppLanguagePreference::ptBR);
    EXPECT_EQ(presenter.languageSubtitle(),
              "Use this language for in-app UI where localization is available.");
    EXPECT_EQ(presenter.effectiveLocale(), "pt-BR");
    // The title names the language in that language itself, whereas the subtitle explains the kind
    // of choice made.
    EXPECT_EQ(presenter.languageTitle(), "Português (Brasil)");
    presenter.chooseAppearance(2);
    EXPECT_EQ(viewModel->settings()->appAppearancePreference(), AppAppearancePreference::dark);
    EXPECT_EQ(presenter.appearanceSubtitle(), "Always use dark appearance.");
}

TEST(SettingsViewPresenterLanguageTests, ARussianInterfaceTakesTheRussianTexts) {
    testing::ViewModelFixture fixture(installedLocalizationCatalogue);
    const std::unique_ptr<ShellViewModel> viewModel = fixture.makeViewModel();
    SettingsViewPresenter presenter;
    testing::setSlices(presenter, viewModel.get());
    presenter.setLocalization(viewModel->localization());
    // Asks the presenter for its labels at every call, so the texts read below reflect the
    // language set after this line.
    const auto label = [&presenter](const char* name) {
        return presenter.labels().value(name).toString().toStdString();
    };
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::ru);
    EXPECT_EQ(label("tipsToggle"), "Показывать подсказки знакомства");
    EXPECT_EQ(label("resetOnboarding"), "Сбросить знакомство");
    // Rating and feedback use different Russian words, so the review section and the feedback form
    // cannot be mistaken for each other.
    EXPECT_EQ(label("reviewTitle"), "Оценка");
    EXPECT_EQ(label("reviewStatus"), "Оценка");
    EXPECT_EQ(label("reviewButton"), "Написать отзыв");
    EXPECT_EQ(label("feedbackTitle"), "Отзыв");
    EXPECT_EQ(label("title"), "Настройки");
    EXPECT_EQ(presenter.effectiveLocale(), "ru");
    EXPECT_EQ(SettingsViewPresenter::analyticsEventText("workspace_viewed",
                                                        viewModel->localization()->lookup()),
              "Просмотр рабочей области");
}

TEST_F(SettingsViewPresenterTests, TheFeedbackCounterLimitAndSubmitRule) {
    EXPECT_EQ(presenter.feedbackCounterText(), "0/2000");
    EXPECT_TRUE(presenter.feedbackPlaceholderShown());
    // Whitespace is treated as no message: the placeholder stays and submitting remains off.
    presenter.setFeedbackMessage(" \n ");
    EXPECT_TRUE(presenter.feedbackPlaceholderShown());
    EXPECT_FALSE(presenter.feedbackSubmitEnabled());

    presenter.setFeedbackMessage("x");
    EXPECT_FALSE(presenter.feedbackSubmitEnabled()) << "no running crash-reporting client";
    // Sets the state directly, without starting a client. Submitting needs both a message that is
    // not blank and this flag.
    viewModel->settings()->setCrashReportingActive(true);
    EXPECT_TRUE(presenter.feedbackSubmitEnabled());

    // A letter with a combining mark is one character.
    QString atLimit;
    // Every character takes two QString units, so the text has 4000 units and 2000 characters. A
    // limit counted in units would cut it in half.
    for (int index = 0; index < 2000; ++index)
        atLimit += QString::fromUtf8("e\xCC\x81");
    EXPECT_EQ(presenter.limitedFeedbackMessage(atLimit), atLimit);
    EXPECT_EQ(presenter.limitedFeedbackMessage(atLimit + "abc"), atLimit);
    presenter.setFeedbackMessage(atLimit);
    EXPECT_EQ(presenter.feedbackCounterText(), "2000/2000");
    EXPECT_TRUE(presenter.feedbackCounterAtLimit());
    // Removes two units, which is one whole character, leaving 1999 and so one below the limit.
    presenter.setFeedbackMessage(atLimit.left(atLimit.size() - 2));
    EXPECT_FALSE(presenter.feedbackCounterAtLimit());
}

TEST(DiskMapSettingsTests, NormalisationBringsEachStoredValueIntoRange) {
    // Absent values model a store that was never written. Rows list share, gap and cut, while the
    // expected settings are ordered share, cut, gap.
    struct Case {
        std::optional<double> share;
        std::optional<double> gap;
        std::optional<std::string> cut;
        DiskMapSettings expected;
        bool writes;
    };
    // In the second row 0 rises to 0.2, 0.1 to 0.4, and "Thin" becomes "thin" because its case
    // does not match. In the last row each value is already valid, so nothing is written and the
    // result is false.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt, {0.2, "thin", 10}, true},
        {0, 0.1, "Thin", {0.2, "thin", 0.4}, true},
        {80, 25, "wide", {50, "thin", 10}, true},
        {12.5, 3.1, "deep", {12.5, "deep", 3.1}, false},
    };
    for (const Case& entry : cases) {
        // A new store for each row, so that a key left out by one row is not filled by the row
        // before.
        InMemorySettings settings;
        if (entry.share)
            settings.setDouble(std::string(DiskMapSettings::shareKey), *entry.share);
        if (entry.gap)
            settings.setDouble(std::string(DiskMapSettings::gapScaleKey), *entry.gap);
        if (entry.cut)
            settings.setString(std::string(DiskMapSettings::cutStyleKey), *entry.cut);
        // Normalising has to run before the read, which then finds the corrected values in the
        // store.
        EXPECT_EQ(normalizeDiskMapSettings(settings), entry.writes);
        EXPECT_EQ(readDiskMapSettings(settings), entry.expected);
        // The gap key must exist afterwards even in the first row, where it was never set: the
        // default is stored, not just assumed on reading.
        EXPECT_TRUE(settings.value(std::string(DiskMapSettings::gapScaleKey)).has_value());
    }
}

} // namespace
} // namespace kelvane

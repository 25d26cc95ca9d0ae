/*
 * Checks two actions of the onboarding slice that the Settings screen offers: resetting the guided
 * start and opening the store review page. Each loop pass builds a fresh slice through makeSlice,
 * whose hooks append log lines, opened URLs and analytics events to containers of the test object.
 * A test then drives the slice and compares its snapshot or status with those containers. As the
 * containers outlive a single slice, a test clears the ones it is about to inspect.
 */
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/OnboardingSliceFixture.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The Settings screen's guided-start reset and review link.
class SettingsOnboardingActionsTests : public testing::OnboardingSliceFixture {
protected:
    // The hooks capture this, so a slice must not be used once the test object is gone. The date
    // hook reads currentDate at each call, not at construction. Passing std::nullopt stands for a
    // build without a review page.
    std::unique_ptr<OnboardingSlice> makeSlice(std::optional<std::string> reviewURL) {
        OnboardingSlice::Dependencies dependencies{
            settings,
            localization,
            LogLevel::debug,
            [this](std::string_view line) { logLines.emplace_back(line); },
            [this] { return currentDate; },
            [this](const QUrl& url) { openedUrls.push_back(url); },
            "1.4.2 (87)",
            "help@example.org"};
        dependencies.trackAnalytics = [this](AnalyticsEvent event,
                                             const AnalyticsTrackedProperties& properties) {
            tracked.emplace_back(event, properties);
        };
        dependencies.appStoreReviewURL = std::move(reviewURL);
        return std::make_unique<OnboardingSlice>(std::move(dependencies));
    }

    // Events in order of arrival, appended by the trackAnalytics hook of whichever slice is
    // running.
    std::vector<std::pair<AnalyticsEvent, AnalyticsTrackedProperties>> tracked;
};

TEST_F(SettingsOnboardingActionsTests, ResetKeepsTheTipsSwitchAndRestartsTheTourOnlyWithTips) {
    for (const bool tips : {true, false}) {
        const auto slice = makeSlice(std::nullopt);
        slice->markScreenSeen(GuidedOnboardingScreenID::home);
        slice->setTipsEnabled(tips);
        // Drops what the two setup calls may have logged, so logLines[0] below is the first line
        // of the reset itself.
        logLines.clear();
        slice->resetGuidedOnboarding();
        const GuidedOnboardingSnapshot& snapshot = slice->guidedOnboardingSnapshot();
        EXPECT_EQ(snapshot.isTipsEnabled, tips);
        EXPECT_TRUE(snapshot.seenScreenIDs.empty());
        // With tips on, the tour starts again at its home mark; with tips off, no mark may become
        // active, though the seen screens are emptied in both cases.
        EXPECT_EQ(snapshot.activeCoachMarkID,
                  tips ? std::optional(GuidedOnboardingCoachMarkID::homeStartScan) : std::nullopt);
        ASSERT_FALSE(logLines.empty());
        EXPECT_TRUE(logLines[0].starts_with("[ShellVM.Onboarding] level=INFO action=resetProgress"))
            << logLines[0];
        EXPECT_NE(logLines[0].find("status=removedKeyAndSavedPreservedTips"), std::string::npos);
    }
}

TEST_F(SettingsOnboardingActionsTests, TheReviewLinkIsRecordedAlsoWhenThisBuildNamesNoPage) {
    struct Case {
        std::optional<std::string> url;
        std::string language;
        bool opened;
        KLFeedbackTone tone;
        QString message;
    };
    const std::vector<Case> cases{
        {std::nullopt, "en", false, KLFeedbackTone::warning,
         "Could not open the review page from this runtime."},
        {"https://store.example/app/id1?action=write-review", "en", true, KLFeedbackTone::success,
         "Opening the review page."},
        {std::nullopt, "ru_RU", false, KLFeedbackTone::warning,
         "Не удалось открыть страницу отзыва в этой среде."},
    };
    for (const Case& entry : cases) {
        localization.applyInterfaceLanguage(entry.language);
        tracked.clear();
        openedUrls.clear();
        const auto slice = makeSlice(entry.url);
        EXPECT_EQ(slice->openAppStoreReviewPage(), entry.opened);
        // The time is stamped even when nothing opens: the first row expects false from the call
        // and still one event and this date.
        EXPECT_EQ(slice->appStoreReviewState().lastReviewLinkOpenedAt, currentDate);
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].first, AnalyticsEvent::appStoreReviewLinkOpened);
        EXPECT_EQ(openedUrls.size(), entry.opened ? 1u : 0u);
        EXPECT_EQ(slice->appStoreReviewStatusTone(), entry.tone);
        EXPECT_EQ(slice->appStoreReviewStatusMessage(), entry.message);
    }
}

} // namespace
} // namespace kelvane

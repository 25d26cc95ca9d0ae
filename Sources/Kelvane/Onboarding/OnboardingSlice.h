#pragma once

#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/DesktopUrlOpener.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/Onboarding/GuidedOnboardingPersistence.h"
#include "Kelvane/Onboarding/LocalUsageMetrics.h"
#include "Support/LevelledLogger.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// Local usage counters, guided onboarding and the review prompt. Main thread only; every change
/// is stored in the settings at once, within the call that made it.
class OnboardingSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(LocalUsageMetrics, localUsageMetrics, setLocalUsageMetrics);
    /// Whether this build names a store review page; without one Settings offers no review.
    Q_PROPERTY(bool offersAppStoreReview READ offersAppStoreReview CONSTANT)
    KELVANE_WORDED_PROPERTY(QString, appStoreReviewStatusMessage, setAppStoreReviewStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, appStoreReviewStatusTone,
                     setAppStoreReviewStatusTone) = KLFeedbackTone::info;
    KELVANE_STATE(AppStoreReviewState, appStoreReviewState, setAppStoreReviewState);
    /// A new value asks the root view for the system's review request.
    KELVANE_STATE(std::optional<UUID>, pendingAppStoreReviewRequestID,
                  setPendingAppStoreReviewRequestID);
    /// While set, the root view shows the satisfaction question.
    KELVANE_STATE(std::optional<UUID>, pendingSatisfactionPromptID, setPendingSatisfactionPromptID);
    /// A new value asks the root view to call `openFeedbackMail`.
    KELVANE_STATE(std::optional<UUID>, pendingFeedbackRequestID, setPendingFeedbackRequestID);
    KELVANE_STATE(GuidedOnboardingSnapshot, guidedOnboardingSnapshot,
                  setGuidedOnboardingSnapshot) = GuidedOnboardingSnapshot::makeDefault(Date::now());

public:
    static constexpr std::string_view localUsageMetricsDefaultsKey =
        "kelvane.local.usage.metrics.v1";
    static constexpr std::string_view appStoreReviewStateDefaultsKey =
        "kelvane.appstore.review.state.v1";
    static constexpr std::string_view guidedOnboardingStateDefaultsKey =
        GuidedOnboardingPersistence::defaultKey;
    /// Successes smaller than this (100 MiB) do not count towards a review.
    static constexpr std::int64_t reviewValueMomentMinimumBytes = 104'857'600;

    struct Dependencies {
        /// Holds the counters, the review state and the onboarding record; must outlive the
        /// slice.
        Settings& defaults;
        /// The texts of the feedback mail; must outlive the slice.
        LocalizationLookup& localization;
        /// Onboarding log lines go to `logSink` when this is present and a line's level is at
        /// least it.
        std::optional<LogLevel> logMinimumLevel;
        LogSink logSink;
        std::function<Date()> now = Date::now;
        /// Opens the feedback mail.
        UrlOpener openUrl = openWithDesktopHandler;
        /// The version the review request and the feedback mail name.
        std::string appVersion;
        /// The feedback mail's recipient; empty offers no mail.
        std::string supportEmail;
        /// The build's channel, which the review policy asks for.
        AppleDistributionChannel distributionChannel = AppleDistributionChannel::development;
        /// Whether an operation runs during which no review prompt may appear.
        std::function<bool()> hasReviewFriction = [] { return false; };
        /// Receives the review prompt's and the feedback mail's events.
        AnalyticsTracker trackAnalytics = nullptr;
        /// The store page the review link opens; none in a build without one.
        std::optional<std::string> appStoreReviewURL = appStoreWriteReviewURL();
    };

    explicit OnboardingSlice(Dependencies dependencies, QObject* parent = nullptr);

    const GuidedOnboardingPersistence& guidedOnboardingPersistence() const {
        return guidedOnboardingPersistence_;
    }

    /// Replaces the snapshot with the stored one (or the default for `now`) and logs the load.
    void restoreGuidedOnboardingSnapshot(Date now);
    /// Stores the snapshot; logs "persist." + `action` with `detail` as its id and whether it was
    /// saved.
    void persistGuidedOnboardingSnapshot(std::string_view action,
                                         std::optional<std::string_view> detail);

    // The five onboarding operations. Each notifies the snapshot's observers and logs, whether
    // or not it changed anything; only a change moves `updatedAt` and is stored.
    void completeChecklistItem(GuidedOnboardingChecklistItemID item);
    Q_INVOKABLE void setTipsEnabled(bool enabled);
    void markScreenSeen(GuidedOnboardingScreenID screen);
    void markOnboardingStepSeen(GuidedOnboardingStepID step);
    /// None clears the active coach mark.
    void setActiveCoachMark(std::optional<GuidedOnboardingCoachMarkID> coachMark);

    /// One "[ShellVM.Onboarding] " line describing `snapshot`; changes nothing.
    void logOnboardingState(LogLevel level, std::string_view action,
                            const GuidedOnboardingSnapshot& snapshot,
                            std::optional<std::string_view> id = std::nullopt,
                            std::optional<std::string_view> status = std::nullopt,
                            std::optional<bool> changed = std::nullopt) const;

    /// The stored counters, or zero metrics when none or unreadable ones are stored (left as
    /// they are until the next change overwrites them). Always notifies.
    void loadLocalUsageMetrics();
    /// Stores the counters; a record that cannot be encoded leaves the stored one.
    void persistLocalUsageMetrics();
    // The counter changes other features report; each is stored at once.
    void countScanStarted();
    void countScanCompleted(Date completedAt);
    /// Negative figures count as 0; nothing is counted without a target and without a freed
    /// byte.
    void countCleanupOperation(std::int64_t targets, std::int64_t freedBytes, Date at);
    /// An undo put back `restoredTargets` items of `restoredBytes`: they were not freed, and a
    /// run that the undo took back whole (`wholeRunAt`, when it ran) is no run, so the last
    /// cleanup is then the newest run the history still holds, or none once no run is left.
    /// Counters stay at least 0.
    void countOutUndoneCleanup(std::int64_t restoredTargets, std::int64_t restoredBytes,
                               std::optional<Date> wholeRunAt,
                               std::optional<Date> latestRemainingRunAt);
    void countDryRunStarted();
    Q_INVOKABLE void resetLocalUsageMetrics();
    /// Starts the guided onboarding over, keeping only the tips switch; with tips on, the tour
    /// begins again at the Home screen's start-scan button.
    Q_INVOKABLE void resetGuidedOnboarding();

    /// The stored review state, with a question or feedback request left open by the last run
    /// dropped; a fresh state (first seen now), stored at once, when none or an unreadable one
    /// is stored.
    void restoreAppStoreReviewState();
    /// Stores the review state; a state that cannot be encoded leaves the stored one.
    void persistAppStoreReviewState();
    /// Counts a success of at least `reviewValueMomentMinimumBytes` and then asks
    /// `evaluateAppStoreReviewPrompt`; smaller ones change nothing.
    void recordReviewValueMoment(AppStoreReviewValueMoment kind, std::int64_t bytes);
    /// After a counted value moment: an applied cleanup that the review policy accepts, 60 days
    /// or more after the last question, makes the satisfaction question pending. Dry runs,
    /// previews and preflights never do by themselves.
    void evaluateAppStoreReviewPrompt(AppStoreReviewValueMoment moment, Date at,
                                      std::int64_t bytes);
    /// Records the answer to the pending satisfaction question: a satisfied user is handed to
    /// the review request, another one to the feedback mail. Without a pending question (a
    /// repeated tap) nothing happens.
    void answerSatisfactionPrompt(SatisfactionPromptAnswer answer);
    /// The satisfaction question's two buttons.
    Q_INVOKABLE void answerSatisfied() {
        answerSatisfactionPrompt(SatisfactionPromptAnswer::satisfied);
    }
    Q_INVOKABLE void answerNotQuite() {
        answerSatisfactionPrompt(SatisfactionPromptAnswer::notQuite);
    }
    /// Opens the pending feedback request as a mail to the support address and clears the
    /// request, also when no mail could be built. Without a pending request nothing happens.
    void openFeedbackMail();
    /// Records the opening in the review state and in analytics, then opens the store's review
    /// page when this build names one; its outcome is the review status. Whether it opened.
    Q_INVOKABLE bool openAppStoreReviewPage();
    bool offersAppStoreReview() const { return appStoreReviewURL_.has_value(); }

private:
    void changeGuidedOnboardingSnapshot(
        LogLevel level, std::string_view action, std::optional<std::string_view> id,
        const std::function<bool(GuidedOnboardingSnapshot&, Date)>& change);
    void changeLocalUsageMetrics(const std::function<void(LocalUsageMetrics&)>& change);
    void changeAppStoreReviewState(const std::function<void(AppStoreReviewState&)>& change);
    std::string feedbackMailText(std::string_view key, std::string_view englishDefault,
                                 std::string_view context) const;
    std::string reviewPromptSource() const;
    void track(AnalyticsEvent event, const AnalyticsTrackedProperties& properties);

    Settings& defaults_;
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    GuidedOnboardingPersistence guidedOnboardingPersistence_;
    std::optional<LogLevel> logMinimumLevel_;
    LogSink logSink_;
    std::function<Date()> now_;
    UrlOpener openUrl_;
    std::string appVersion_;
    std::string supportEmail_;
    AppleDistributionChannel distributionChannel_;
    std::function<bool()> hasReviewFriction_;
    AnalyticsTracker trackAnalytics_;
    std::optional<std::string> appStoreReviewURL_;
};

} // namespace kelvane

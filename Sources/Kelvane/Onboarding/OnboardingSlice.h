#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/Records/KLFeedbackTone.h"
#include "Kelvane/Onboarding/GuidedOnboardingPersistence.h"
#include "Kelvane/Onboarding/LocalUsageMetrics.h"
#include "Support/LevelledLogger.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <optional>
#include <string_view>

namespace kelvane {

/// Local usage counters, guided onboarding and the review prompt.
class OnboardingSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(LocalUsageMetrics, localUsageMetrics, setLocalUsageMetrics);
    KELVANE_PROPERTY(QString, appStoreReviewStatusMessage, setAppStoreReviewStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, appStoreReviewStatusTone,
                     setAppStoreReviewStatusTone) = KLFeedbackTone::info;
    KELVANE_STATE(std::optional<UUID>, pendingAppStoreReviewRequestID,
                  setPendingAppStoreReviewRequestID);
    KELVANE_STATE(std::optional<UUID>, pendingSatisfactionPromptID, setPendingSatisfactionPromptID);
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

    /// Onboarding log lines go to `logSink` when `logMinimumLevel` is present and a line's level
    /// is at least it. `defaults` must outlive the slice.
    OnboardingSlice(Settings& defaults, std::optional<LogLevel> logMinimumLevel, LogSink logSink,
                    QObject* parent = nullptr);

    const GuidedOnboardingPersistence& guidedOnboardingPersistence() const {
        return guidedOnboardingPersistence_;
    }

    /// Replaces the snapshot with the stored one (or the default for `now`) and logs the load.
    void restoreGuidedOnboardingSnapshot(Date now);

    /// One "[ShellVM.Onboarding] " line describing `snapshot`; changes nothing.
    void logOnboardingState(LogLevel level, std::string_view action,
                            const GuidedOnboardingSnapshot& snapshot,
                            std::optional<std::string_view> id = std::nullopt,
                            std::optional<std::string_view> status = std::nullopt,
                            std::optional<bool> changed = std::nullopt) const;

private:
    GuidedOnboardingPersistence guidedOnboardingPersistence_;
    std::optional<LogLevel> logMinimumLevel_;
    LogSink logSink_;
};

} // namespace kelvane

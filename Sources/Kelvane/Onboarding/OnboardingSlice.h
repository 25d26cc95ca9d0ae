#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/Records/KLFeedbackTone.h"
#include "Kelvane/App/Records/LocalUsageMetrics.h"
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

    KELVANE_PROPERTY(LocalUsageMetrics, localUsageMetrics, setLocalUsageMetrics);
    KELVANE_PROPERTY(QString, appStoreReviewStatusMessage, setAppStoreReviewStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, appStoreReviewStatusTone,
                     setAppStoreReviewStatusTone) = KLFeedbackTone::info;
    KELVANE_PROPERTY(std::optional<UUID>, pendingAppStoreReviewRequestID,
                     setPendingAppStoreReviewRequestID);
    KELVANE_PROPERTY(std::optional<UUID>, pendingSatisfactionPromptID,
                     setPendingSatisfactionPromptID);
    KELVANE_PROPERTY(std::optional<UUID>, pendingFeedbackRequestID, setPendingFeedbackRequestID);

public:
    static constexpr std::string_view localUsageMetricsDefaultsKey =
        "kelvane.local.usage.metrics.v1";
    static constexpr std::string_view appStoreReviewStateDefaultsKey =
        "kelvane.appstore.review.state.v1";
    static constexpr std::string_view guidedOnboardingStateDefaultsKey =
        "kelvane.onboarding.state.v1";

    explicit OnboardingSlice(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace kelvane

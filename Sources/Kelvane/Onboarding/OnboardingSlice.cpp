#include "Kelvane/Onboarding/OnboardingSlice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace kelvane {
namespace {

std::string upperCaseLevelName(LogLevel level) {
    std::string name(logLevelName(level));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

LogLevel restoreLevel(GuidedOnboardingPersistenceLoadStatus status) {
    switch (status) {
    case GuidedOnboardingPersistenceLoadStatus::loaded:
    case GuidedOnboardingPersistenceLoadStatus::missingKeyDefaulted:
        return LogLevel::debug;
    case GuidedOnboardingPersistenceLoadStatus::corruptedDataDefaulted:
    case GuidedOnboardingPersistenceLoadStatus::unsupportedSchemaDefaulted:
        return LogLevel::warn;
    }
    return LogLevel::warn;
}

} // namespace

OnboardingSlice::OnboardingSlice(Settings& defaults, std::optional<LogLevel> logMinimumLevel,
                                 LogSink logSink, QObject* parent)
    : QObject(parent), guidedOnboardingPersistence_(defaults), logMinimumLevel_(logMinimumLevel),
      logSink_(std::move(logSink)) {}

void OnboardingSlice::restoreGuidedOnboardingSnapshot(Date now) {
    GuidedOnboardingPersistenceLoadResult result = guidedOnboardingPersistence_.load(now);
    setGuidedOnboardingSnapshot(result.snapshot);
    logOnboardingState(restoreLevel(result.status), "restore", result.snapshot, std::nullopt,
                       rawValue(result.status));
}

void OnboardingSlice::logOnboardingState(LogLevel level, std::string_view action,
                                         const GuidedOnboardingSnapshot& snapshot,
                                         std::optional<std::string_view> id,
                                         std::optional<std::string_view> status,
                                         std::optional<bool> changed) const {
    if (!logMinimumLevel_ || level < *logMinimumLevel_ || !logSink_)
        return;
    std::string message =
        fmt::format("level={} action={} schemaVersion={} tipsEnabled={} seenScreens={} "
                    "seenSteps={} checklistCompleted={}",
                    upperCaseLevelName(level), action, snapshot.schemaVersion,
                    snapshot.isTipsEnabled, snapshot.seenScreenIDs.size(),
                    snapshot.seenStepIDs.size(), snapshot.completedChecklistItemIDs.size());
    if (id)
        message += fmt::format(" id={}", *id);
    if (status)
        message += fmt::format(" status={}", *status);
    if (changed)
        message += fmt::format(" changed={}", *changed);
    if (snapshot.activeCoachMarkID)
        message += fmt::format(" activeCoachMark={}", rawValue(*snapshot.activeCoachMarkID));
    if (snapshot.activeTourStepID)
        message += fmt::format(" activeTourStep={}", rawValue(*snapshot.activeTourStepID));
    logLine("ShellVM.Onboarding", message, logSink_);
}

} // namespace kelvane

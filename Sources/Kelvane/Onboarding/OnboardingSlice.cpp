/*
 * Keeps three records in memory and in the settings: guided onboarding progress, local usage
 * counters and the state of the review prompts. Each has a method that reads it from the settings,
 * which has to run before the first change, because a change writes the whole in-memory record
 * back. Changes go through one helper per record, which applies a small function, notifies
 * listeners and saves. The records meet in the review flow: a value moment is recorded, checked
 * against the scan counter and earlier prompts, and may raise a satisfaction prompt, whose answer
 * leads to a review request or a feedback mail.
 */
#include "Kelvane/Onboarding/OnboardingSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Onboarding/CountAddition.h"
#include "Kelvane/Onboarding/FeedbackMail.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Settings.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace kelvane {
namespace {

std::string upperCaseLevelName(LogLevel level) {
    std::string name(logLevelName(level));
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// A missing key is normal on a first start and stays at debug; stored data that could not be used
// is worth a warning. The switch has no default, so the last return serves only a value outside
// the enumerators.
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

// A missing key and data that does not decode look the same to the caller, which then falls back
// to its own default. Exceptions other than JsonDecodingError pass through.
template <typename Record>
std::optional<Record> decodedSetting(const Settings& defaults, std::string_view key) {
    const auto data = defaults.dataForKey(std::string(key));
    if (!data)
        return std::nullopt;
    try {
        return decodeJson<Record>(*data);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

// Encoding comes before the write, so a record that fails to encode leaves the previously stored
// data untouched. The caller is not told, and the in-memory record keeps its new value.
template <typename Record>
void storeSetting(Settings& defaults, std::string_view key, const Record& record) {
    std::string encoded;
    try {
        encoded = encodeJson(record);
    } catch (const JsonEncodingError&) {
        return;
    }
    defaults.setData(std::string(key), std::move(encoded));
}

// Clearing the active coach mark is thus logged as id=none instead of without an id.
std::string_view coachMarkLogID(const std::optional<GuidedOnboardingCoachMarkID>& coachMark) {
    return coachMark ? rawValue(*coachMark) : "none";
}

} // namespace

// guidedOnboardingPersistence_ is built from defaults_, so defaults_ must be declared before it in
// the class: members are initialised in declaration order, not in the order of this list.
OnboardingSlice::OnboardingSlice(Dependencies dependencies, QObject* parent)
    : QObject(parent), defaults_(dependencies.defaults), localization_(dependencies.localization),
      guidedOnboardingPersistence_(defaults_), logMinimumLevel_(dependencies.logMinimumLevel),
      logSink_(std::move(dependencies.logSink)), now_(std::move(dependencies.now)),
      openUrl_(std::move(dependencies.openUrl)), appVersion_(std::move(dependencies.appVersion)),
      supportEmail_(std::move(dependencies.supportEmail)),
      distributionChannel_(dependencies.distributionChannel),
      hasReviewFriction_(std::move(dependencies.hasReviewFriction)),
      trackAnalytics_(std::move(dependencies.trackAnalytics)),
      appStoreReviewURL_(std::move(dependencies.appStoreReviewURL)) {
    // This has to call the member now_, as dependencies.now has already been moved from.
    appStoreReviewState_ = AppStoreReviewState::makeFresh(now_());
}

void OnboardingSlice::restoreGuidedOnboardingSnapshot(Date now) {
    GuidedOnboardingPersistenceLoadResult result = guidedOnboardingPersistence_.load(now);
    setGuidedOnboardingSnapshot(result.snapshot);
    logOnboardingState(restoreLevel(result.status), "restore", result.snapshot, std::nullopt,
                       rawValue(result.status));
}

// Saves the current snapshot and logs the outcome under the action that caused it, for example
// persist.tips.enable. A failed save shows up only as a warning in the log; the snapshot in memory
// stays as changed.
void OnboardingSlice::persistGuidedOnboardingSnapshot(std::string_view action,
                                                      std::optional<std::string_view> detail) {
    const auto status = guidedOnboardingPersistence_.save(guidedOnboardingSnapshot_);
    const LogLevel level =
        status == GuidedOnboardingPersistenceSaveStatus::saved ? LogLevel::debug : LogLevel::warn;
    logOnboardingState(level, fmt::format("persist.{}", action), guidedOnboardingSnapshot_, detail,
                       rawValue(status));
}

// Like the four methods after it, this only picks the log level, action name and id and passes on
// a mutation. The bool that the snapshot returns decides whether changeGuidedOnboardingSnapshot
// saves.
void OnboardingSlice::completeChecklistItem(GuidedOnboardingChecklistItemID item) {
    changeGuidedOnboardingSnapshot(LogLevel::debug, "checklist.markCompleted", rawValue(item),
                                   [item](GuidedOnboardingSnapshot& snapshot, Date now) {
                                       return snapshot.markChecklistItemCompleted(item, now);
                                   });
}

void OnboardingSlice::setTipsEnabled(bool enabled) {
    changeGuidedOnboardingSnapshot(LogLevel::info, enabled ? "tips.enable" : "tips.disable",
                                   std::nullopt,
                                   [enabled](GuidedOnboardingSnapshot& snapshot, Date now) {
                                       return snapshot.setTipsEnabled(enabled, now);
                                   });
}

void OnboardingSlice::markScreenSeen(GuidedOnboardingScreenID screen) {
    changeGuidedOnboardingSnapshot(LogLevel::debug, "screen.markSeen", rawValue(screen),
                                   [screen](GuidedOnboardingSnapshot& snapshot, Date now) {
                                       return snapshot.markScreenSeen(screen, now);
                                   });
}

void OnboardingSlice::markOnboardingStepSeen(GuidedOnboardingStepID step) {
    changeGuidedOnboardingSnapshot(LogLevel::debug, "step.markSeen", rawValue(step),
                                   [step](GuidedOnboardingSnapshot& snapshot, Date now) {
                                       return snapshot.markStepSeen(step, now);
                                   });
}

void OnboardingSlice::setActiveCoachMark(std::optional<GuidedOnboardingCoachMarkID> coachMark) {
    changeGuidedOnboardingSnapshot(LogLevel::debug, "coachMark.setActive",
                                   coachMarkLogID(coachMark),
                                   [coachMark](GuidedOnboardingSnapshot& snapshot, Date now) {
                                       return snapshot.setActiveCoachMarkID(coachMark, now);
                                   });
}

void OnboardingSlice::changeGuidedOnboardingSnapshot(
    LogLevel level, std::string_view action, std::optional<std::string_view> id,
    const std::function<bool(GuidedOnboardingSnapshot&, Date)>& change) {
    // The change edits the member in place, bypassing its setter, which is why the signal is
    // emitted by hand. A call that changed something gives two log entries:
    // checklist.markCompleted with changed=true, then persist.checklist.markCompleted with the
    // save status.
    const bool changed = change(guidedOnboardingSnapshot_, now_());
    // The views hear of every call, also one that changed nothing.
    Q_EMIT guidedOnboardingSnapshotChanged();
    logOnboardingState(level, action, guidedOnboardingSnapshot_, id, std::nullopt, changed);
    if (changed)
        persistGuidedOnboardingSnapshot(action, id);
}

void OnboardingSlice::logOnboardingState(LogLevel level, std::string_view action,
                                         const GuidedOnboardingSnapshot& snapshot,
                                         std::optional<std::string_view> id,
                                         std::optional<std::string_view> status,
                                         std::optional<bool> changed) const {
    // Without a minimum level or a sink nothing is logged, and the message is not even formatted.
    // An entry exactly at the minimum level is written.
    if (!logMinimumLevel_ || level < *logMinimumLevel_ || !logSink_)
        return;
    std::string message =
        fmt::format("level={} action={} schemaVersion={} tipsEnabled={} seenScreens={} "
                    "seenSteps={} checklistCompleted={}",
                    upperCaseLevelName(level), action, snapshot.schemaVersion,
                    snapshot.isTipsEnabled, snapshot.seenScreenIDs.size(),
                    snapshot.seenStepIDs.size(), snapshot.completedChecklistItemIDs.size());
    // Optional fields are appended only when present, so a missing changed field means that the
    // caller had no such result, which is different from changed=false.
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

void OnboardingSlice::loadLocalUsageMetrics() {
    // Nothing stored or unreadable data gives default counters, but they are not written back
    // here; the stored data stays until the next change saves over it.
    localUsageMetrics_ = decodedSetting<LocalUsageMetrics>(defaults_, localUsageMetricsDefaultsKey)
                             .value_or(LocalUsageMetrics{});
    Q_EMIT localUsageMetricsChanged();
}

void OnboardingSlice::persistLocalUsageMetrics() {
    storeSetting(defaults_, localUsageMetricsDefaultsKey, localUsageMetrics_);
}

void OnboardingSlice::countScanStarted() {
    changeLocalUsageMetrics([](LocalUsageMetrics& metrics) {
        metrics.scansStartedCount = addingCount(metrics.scansStartedCount, 1);
    });
}

// The time comes from the caller and not from now_(). The count also feeds the check in
// evaluateAppStoreReviewPrompt.
void OnboardingSlice::countScanCompleted(Date completedAt) {
    changeLocalUsageMetrics([completedAt](LocalUsageMetrics& metrics) {
        metrics.scansCompletedCount = addingCount(metrics.scansCompletedCount, 1);
        metrics.lastScanCompletedAt = completedAt;
    });
}

void OnboardingSlice::countCleanupOperation(std::int64_t targets, std::int64_t freedBytes,
                                            Date at) {
    // A run is skipped only if it has neither a target nor freed bytes: 3 targets with 0 bytes
    // still count as one operation.
    if (targets < 1 && freedBytes < 1)
        return;
    changeLocalUsageMetrics([=](LocalUsageMetrics& metrics) {
        metrics.cleanupOperationsCount = addingCount(metrics.cleanupOperationsCount, 1);
        metrics.cleanupTargetsCount = addingCount(metrics.cleanupTargetsCount, targets);
        metrics.totalFreedBytes = addingCount(metrics.totalFreedBytes, freedBytes);
        metrics.lastCleanupAt = at;
    });
}

// wholeRunAt is set when a run has been undone completely. Without it only the targets and bytes
// are taken off, while the operation count and the last cleanup date stay.
void OnboardingSlice::countOutUndoneCleanup(std::int64_t restoredTargets,
                                            std::int64_t restoredBytes,
                                            std::optional<Date> wholeRunAt,
                                            std::optional<Date> latestRemainingRunAt) {
    // A negative amount is treated as 0 and the result stops at 0: 2 less 5 gives 0, and 5 less -3
    // stays 5. Counters that were reset after the cleanup therefore cannot go negative when it is
    // undone.
    const auto lessBy = [](std::int64_t count, std::int64_t taken) {
        return std::max<std::int64_t>(count - std::max<std::int64_t>(taken, 0), 0);
    };
    changeLocalUsageMetrics([=](LocalUsageMetrics& metrics) {
        // The operation count goes down first because the date below depends on the new value. If
        // the latest of 3 runs is undone, 2 remain and the date moves to latestRemainingRunAt; if
        // the only counted run is undone, 0 remain and the date is cleared. Undoing an older run
        // leaves the date alone.
        metrics.cleanupOperationsCount = lessBy(metrics.cleanupOperationsCount, wholeRunAt ? 1 : 0);
        metrics.cleanupTargetsCount = lessBy(metrics.cleanupTargetsCount, restoredTargets);
        metrics.totalFreedBytes = lessBy(metrics.totalFreedBytes, restoredBytes);
        // No run left counted means no last cleanup, even where the history still holds runs
        // from before the counters were reset. Where runs are still counted but the history no
        // longer holds them (it was cleared), the undone run's date stays: none is later.
        if (wholeRunAt && metrics.lastCleanupAt == wholeRunAt)
            metrics.lastCleanupAt =
                metrics.cleanupOperationsCount == 0
                    ? std::nullopt
                    : std::optional<Date>(latestRemainingRunAt.value_or(*wholeRunAt));
    });
}

void OnboardingSlice::countDryRunStarted() {
    changeLocalUsageMetrics([](LocalUsageMetrics& metrics) {
        metrics.dryRunCount = addingCount(metrics.dryRunCount, 1);
    });
}

void OnboardingSlice::resetLocalUsageMetrics() {
    setLocalUsageMetrics(LocalUsageMetrics{});
    persistLocalUsageMetrics();
}

void OnboardingSlice::resetGuidedOnboarding() {
    // The current snapshot is passed in, and the one that comes back is adopted whatever the
    // status, so a failed save still resets the progress in memory.
    const GuidedOnboardingPersistenceResetResult result =
        guidedOnboardingPersistence_.reset(guidedOnboardingSnapshot_, now_());
    setGuidedOnboardingSnapshot(result.snapshot);
    const bool saved =
        result.status == GuidedOnboardingPersistenceResetStatus::removedKeyAndSavedPreservedTips;
    logOnboardingState(saved ? LogLevel::info : LogLevel::warn, "resetProgress",
                       guidedOnboardingSnapshot_, std::nullopt, rawValue(result.status));
    // This must follow the adoption of the reset snapshot, since setActiveCoachMark edits the
    // current one. It logs, and if it changed something saves, on its own.
    if (guidedOnboardingSnapshot_.isTipsEnabled)
        setActiveCoachMark(GuidedOnboardingCoachMarkID::homeStartScan);
}

// The change works on a copy that is then set as a whole, so listeners do not see a cleanup's
// count without its bytes or date. Unlike the onboarding snapshot, the record is saved after each
// call, even if nothing changed.
void OnboardingSlice::changeLocalUsageMetrics(
    const std::function<void(LocalUsageMetrics&)>& change) {
    LocalUsageMetrics metrics = localUsageMetrics_;
    change(metrics);
    setLocalUsageMetrics(metrics);
    persistLocalUsageMetrics();
}

void OnboardingSlice::restoreAppStoreReviewState() {
    const auto stored =
        decodedSetting<AppStoreReviewState>(defaults_, appStoreReviewStateDefaultsKey);
    // The fresh state is written at once, so that the next start finds it instead of making
    // another one with a later time.
    if (!stored) {
        setAppStoreReviewState(AppStoreReviewState::makeFresh(now_()));
        persistAppStoreReviewState();
        return;
    }
    setAppStoreReviewState(*stored);
    // The pending ids in the stored state belong to an earlier session, and this method does not
    // set the matching live properties, so they are dropped. lastPrePromptShownAt is kept, and the
    // spacing between prompts still holds after a restart. The tests read the loaded copy, which
    // the changes do not touch.
    if (stored->pendingSatisfactionPromptID)
        changeAppStoreReviewState(
            [](AppStoreReviewState& state) { state.pendingSatisfactionPromptID.reset(); });
    if (stored->pendingFeedbackRequestID)
        changeAppStoreReviewState(
            [](AppStoreReviewState& state) { state.pendingFeedbackRequestID.reset(); });
}

void OnboardingSlice::persistAppStoreReviewState() {
    storeSetting(defaults_, appStoreReviewStateDefaultsKey, appStoreReviewState_);
}

void OnboardingSlice::recordReviewValueMoment(AppStoreReviewValueMoment kind, std::int64_t bytes) {
    // A smaller amount is neither counted nor able to raise a prompt.
    if (bytes < reviewValueMomentMinimumBytes)
        return;
    const Date now = now_();
    // The moment is recorded before the evaluation, which then sees the raised count. Both use the
    // same time, and the stored kind later serves as the source in analytics and as the context of
    // the feedback mail.
    changeAppStoreReviewState([kind, now](AppStoreReviewState& state) {
        state.successfulValueMomentCount = addingCount(state.successfulValueMomentCount, 1);
        state.lastSuccessfulValueMomentAt = now;
        state.lastSuccessfulValueMomentKind = kind;
    });
    evaluateAppStoreReviewPrompt(kind, now, bytes);
}

void OnboardingSlice::evaluateAppStoreReviewPrompt(AppStoreReviewValueMoment moment, Date at,
                                                   std::int64_t bytes) {
    // Other kinds of moment are still counted by the caller, but only an applied cleanup can lead
    // to a prompt.
    if (moment != AppStoreReviewValueMoment::cleanupApplied)
        return;
    // Without a hasReviewFriction callback the answer is taken as no friction.
    const AppStoreReviewEligibilityContext context{
        distributionChannel_, localUsageMetrics_.scansCompletedCount, appVersion_,
        hasReviewFriction_ && hasReviewFriction_(), at};
    if (!shouldRequestSystemReview(appStoreReviewState_, context, bytes))
        return;
    // The spacing is 60 days, or 5,184,000 seconds. A prompt shown 59 days ago blocks a new one;
    // at exactly 60 days the comparison is no longer true and the prompt may appear. If none was
    // ever shown, the test is skipped.
    constexpr double prePromptSpacingSeconds = 60 * 86'400;
    if (const auto& lastShown = appStoreReviewState_.lastPrePromptShownAt;
        lastShown && at.secondsSinceReferenceDate() - lastShown->secondsSinceReferenceDate() <
                         prePromptSpacingSeconds)
        return;
    const UUID promptID = UUID::random();
    // The time and the count are saved before the live property announces the prompt, so the
    // spacing applies even if the app quits before an answer.
    changeAppStoreReviewState([promptID, at](AppStoreReviewState& state) {
        state.pendingSatisfactionPromptID = promptID;
        state.lastPrePromptShownAt = at;
        state.satisfactionPromptShownCount = addingCount(state.satisfactionPromptShownCount, 1);
    });
    setPendingSatisfactionPromptID(promptID);
    track(AnalyticsEvent::appStoreReviewSatisfactionPromptShown,
          {{AnalyticsPropertyKey::source, "cleanup_applied"}});
}

void OnboardingSlice::answerSatisfactionPrompt(SatisfactionPromptAnswer answer) {
    // The first answer clears the id, so a second click on the same prompt is ignored and not
    // counted twice.
    if (!pendingSatisfactionPromptID_)
        return;
    const Date now = now_();
    const std::string source = reviewPromptSource();
    switch (answer) {
    // The review is not requested in this method itself; a fresh id in
    // pendingAppStoreReviewRequestID marks the request as waiting.
    case SatisfactionPromptAnswer::satisfied:
        changeAppStoreReviewState([this, now](AppStoreReviewState& state) {
            state.recordSatisfiedAnswerAndReviewRequest(appVersion_, now);
        });
        setPendingSatisfactionPromptID(std::nullopt);
        setPendingAppStoreReviewRequestID(UUID::random());
        track(
            AnalyticsEvent::appStoreReviewSatisfactionPromptAnswered,
            {{AnalyticsPropertyKey::answer, "satisfied"}, {AnalyticsPropertyKey::source, source}});
        track(AnalyticsEvent::appStoreReviewPromptRequested,
              {{AnalyticsPropertyKey::source, source}});
        return;
    // This answer raises no review request. One id goes into both the stored state and the live
    // property, and the live one is what lets openFeedbackMail run.
    case SatisfactionPromptAnswer::notQuite: {
        const UUID feedbackRequestID = UUID::random();
        changeAppStoreReviewState([now, feedbackRequestID](AppStoreReviewState& state) {
            state.prePromptAnswer = SatisfactionPromptAnswer::notQuite;
            state.prePromptAnsweredAt = now;
            state.pendingSatisfactionPromptID.reset();
            state.pendingFeedbackRequestID = feedbackRequestID;
            state.satisfactionNotQuiteCount = addingCount(state.satisfactionNotQuiteCount, 1);
        });
        setPendingSatisfactionPromptID(std::nullopt);
        setPendingFeedbackRequestID(feedbackRequestID);
        track(
            AnalyticsEvent::appStoreReviewSatisfactionPromptAnswered,
            {{AnalyticsPropertyKey::answer, "not_quite"}, {AnalyticsPropertyKey::source, source}});
        return;
    }
    }
}

void OnboardingSlice::openFeedbackMail() {
    if (!pendingFeedbackRequestID_)
        return;
    const std::string_view context =
        appStoreReviewState_.lastSuccessfulValueMomentKind
            ? rawValue(*appStoreReviewState_.lastSuccessfulValueMomentKind)
            : "general";
    const auto url = feedbackMailUrl(
        supportEmail_,
        feedbackMailText("app_store_review.feedback.mailto.subject",
                         "[Kelvane %@] Feedback \u2014 %@", context),
        feedbackMailText("app_store_review.feedback.mailto.body",
                         "Kelvane %@\nContext: %@\n\nPlease share your thoughts:\n", context));
    // If no mail address can be built, the request is dropped so that it does not stay pending,
    // and no event is tracked.
    if (!url) {
        setPendingFeedbackRequestID(std::nullopt);
        return;
    }
    openUrl_(*url);
    setPendingFeedbackRequestID(std::nullopt);
    track(AnalyticsEvent::appStoreReviewFeedbackMailtoOpened,
          {{AnalyticsPropertyKey::source, reviewPromptSource()}});
}

std::string OnboardingSlice::reviewPromptSource() const {
    const auto& kind = appStoreReviewState_.lastSuccessfulValueMomentKind;
    return kind ? std::string(rawValue(*kind)) : "unknown";
}

bool OnboardingSlice::openAppStoreReviewPage() {
    const Date now = now_();
    // The time and the event are recorded before it is known whether the page can be opened, so
    // they count attempts.
    changeAppStoreReviewState(
        [now](AppStoreReviewState& state) { state.lastReviewLinkOpenedAt = now; });
    track(AnalyticsEvent::appStoreReviewLinkOpened, {{AnalyticsPropertyKey::source, "settings"}});
    // True means that there was an address and a callback to hand it to; what openUrl_ then does
    // is not checked.
    const bool opened = appStoreReviewURL_.has_value() && openUrl_;
    if (opened)
        openUrl_(QUrl(QString::fromStdString(*appStoreReviewURL_)));
    setAppStoreReviewStatusTone(opened ? KLFeedbackTone::success : KLFeedbackTone::warning);
    // The message is given as a function that looks the text up whenever it is called. It reaches
    // localization_ through this, so it must not be called after the slice is gone.
    setAppStoreReviewStatusMessage([=, this] {
        return QString::fromStdString(
            opened ? localization_.localizedString("settings.app_store_review.status.opened",
                                                   "Opening the review page.")
                   : localization_.localizedString(
                         "settings.app_store_review.status.open_failed",
                         "Could not open the review page from this runtime."));
    });
    return opened;
}

void OnboardingSlice::track(AnalyticsEvent event, const AnalyticsTrackedProperties& properties) {
    if (trackAnalytics_)
        trackAnalytics_(event, properties);
}

// Translations receive the app version first and the context second: with version 1.2 and context
// general, the two placeholders of the subject become 1.2 and general.
std::string OnboardingSlice::feedbackMailText(std::string_view key, std::string_view englishDefault,
                                              std::string_view context) const {
    return formatString(localization_.localizedString(key, englishDefault),
                        localization_.interfaceLocale(), appVersion_, context);
}

// Follows the same path as changeLocalUsageMetrics: copy, change, set, save. Each call is one
// write, so a change of several fields belongs in a single call.
void OnboardingSlice::changeAppStoreReviewState(
    const std::function<void(AppStoreReviewState&)>& change) {
    AppStoreReviewState state = appStoreReviewState_;
    change(state);
    setAppStoreReviewState(state);
    persistAppStoreReviewState();
}

} // namespace kelvane

/*
 * Turns the state of the settings, onboarding, cleanup and scan slices into the texts, indices and
 * button states of a settings view. Getters compute their result on each call and tolerate a
 * missing slice; texts that need the localization come out empty until ready() holds. Several
 * getters without arguments fetch the state and pass it to overloads that take plain values. A
 * single signal, outputsChanged, announces changes of inputs and slices alike, so bindings read
 * their values again. Choices made in the view go back into the slices, whose change signals then
 * close the loop.
 */
#include "Kelvane/Settings/SettingsViewPresenter.h"

#include "Analytics/AnalyticsEvent.h"
#include "Kelvane/Core/AppIdentity.h"
#include "Kelvane/Core/DiskMapSettings.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/GraphemePrefix.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <QAbstractItemModel>
#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {
namespace {

using Appearance = AppAppearancePreference;
using Language = AppLanguagePreference;

// The titles, the current index and chooseAppearance() share these positions. `system` must stay
// first, since indexIn() gives 0 for a value it does not find.
constexpr std::array appearances{Appearance::system, Appearance::light, Appearance::dark};
// Positions link languageTitles(), languageIndex() and chooseLanguage(). languageSubtitle() takes
// index 0 for the system choice, so `system` has to remain in front; the order of the rest affects
// only the list shown.
constexpr std::array languages{Language::system, Language::de, Language::en,    Language::es,
                               Language::fr,     Language::ja, Language::ko,    Language::nl,
                               Language::ptBR,   Language::ru, Language::zhHans};
// Raw values of the slice cut at their index positions: "medium" is 1. cutStyleRawValue() clamps
// to a fixed last index of 2, so a longer list needs that bound changed too.
constexpr std::array<std::string_view, 3> cutStyles{"thin", "medium", "deep"};

// Pairs an event with its localization key and English text. The views own nothing; the table
// below fills them from literals, which live as long as the program.
struct AnalyticsEventText {
    AnalyticsEvent event;
    std::string_view key;
    std::string_view english;
};

// The size is written out: a row more than 29 fails to compile, and a row fewer would leave a last
// entry with a zero event and empty texts. An event without a row here reads as "Other event" in
// analyticsEventText().
constexpr std::array<AnalyticsEventText, 29> analyticsEventTexts{{
    {AnalyticsEvent::appOpened, "settings.analytics.event.app_opened", "App opened"},
    {AnalyticsEvent::workspaceViewed, "settings.analytics.event.workspace_viewed",
     "Workspace viewed"},
    {AnalyticsEvent::scanStarted, "settings.analytics.event.scan_started", "Scan started"},
    {AnalyticsEvent::scanCompleted, "settings.analytics.event.scan_completed", "Scan completed"},
    {AnalyticsEvent::scanCancelled, "settings.analytics.event.scan_cancelled", "Scan cancelled"},
    {AnalyticsEvent::scanFailed, "settings.analytics.event.scan_failed", "Scan failed"},
    {AnalyticsEvent::cleanupApplied, "settings.analytics.event.cleanup_applied", "Cleanup applied"},
    {AnalyticsEvent::devCleanupDryRunCompleted,
     "settings.analytics.event.dev_cleanup_dry_run_completed",
     "Developer cleanup dry run completed"},
    {AnalyticsEvent::devCleanupPreflightCompleted,
     "settings.analytics.event.dev_cleanup_preflight_completed",
     "Developer cleanup check completed"},
    {AnalyticsEvent::devCleanupApplied, "settings.analytics.event.dev_cleanup_applied",
     "Developer cleanup applied"},
    {AnalyticsEvent::appUninstallDryRunCompleted,
     "settings.analytics.event.app_uninstall_dry_run_completed", "App uninstall dry run completed"},
    {AnalyticsEvent::appUninstallApplied, "settings.analytics.event.app_uninstall_applied",
     "App uninstall applied"},
    {AnalyticsEvent::duplicateReviewPreviewCompleted,
     "settings.analytics.event.duplicate_review_preview_completed",
     "Duplicate review preview completed"},
    {AnalyticsEvent::duplicateReviewApplied, "settings.analytics.event.duplicate_review_applied",
     "Duplicate review applied"},
    {AnalyticsEvent::duplicateReviewPresetPreviewBuilt,
     "settings.analytics.event.duplicate_review_preset_preview_built",
     "Duplicate preset preview built"},
    {AnalyticsEvent::duplicateReviewPresetPreviewConfirmed,
     "settings.analytics.event.duplicate_review_preset_preview_confirmed",
     "Duplicate preset preview confirmed"},
    {AnalyticsEvent::duplicateReviewPresetPreviewCancelled,
     "settings.analytics.event.duplicate_review_preset_preview_cancelled",
     "Duplicate preset preview cancelled"},
    {AnalyticsEvent::duplicateReviewQueueStateChanged,
     "settings.analytics.event.duplicate_review_queue_state_changed",
     "Duplicate review queue changed"},
    {AnalyticsEvent::duplicateReviewRecommendationShown,
     "settings.analytics.event.duplicate_review_recommendation_shown",
     "Duplicate recommendation shown"},
    {AnalyticsEvent::duplicateReviewPersistenceFallback,
     "settings.analytics.event.duplicate_review_persistence_fallback",
     "Duplicate review state not saved"},
    {AnalyticsEvent::reportSnapshotCaptured, "settings.analytics.event.report_snapshot_captured",
     "Report snapshot captured"},
    {AnalyticsEvent::reportDiffBuilt, "settings.analytics.event.report_diff_built",
     "Report comparison built"},
    {AnalyticsEvent::reportExported, "settings.analytics.event.report_exported", "Report exported"},
    {AnalyticsEvent::collectorUpdated, "settings.analytics.event.collector_updated",
     "Collector updated"},
    {AnalyticsEvent::appStoreReviewPromptRequested,
     "settings.analytics.event.app_store_review_prompt_requested", "Review prompt requested"},
    {AnalyticsEvent::appStoreReviewLinkOpened,
     "settings.analytics.event.app_store_review_link_opened", "Review link opened"},
    {AnalyticsEvent::appStoreReviewSatisfactionPromptShown,
     "settings.analytics.event.app_store_review_satisfaction_prompt_shown",
     "Satisfaction question shown"},
    {AnalyticsEvent::appStoreReviewSatisfactionPromptAnswered,
     "settings.analytics.event.app_store_review_satisfaction_prompt_answered",
     "Satisfaction question answered"},
    {AnalyticsEvent::appStoreReviewFeedbackMailtoOpened,
     "settings.analytics.event.app_store_review_feedback_mailto_opened", "Feedback email opened"},
}};

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

QString localized(LocalizationLookup& lookup, std::string_view key, std::string_view english) {
    return qText(lookup.localizedString(key, english));
}

// A value that is not found gives 0, the same as a match in first place, so callers cannot tell
// the two apart. For a non-empty array the result can thus be used as an index without a check.
template <typename Array, typename Value>
int indexIn(const Array& values, Value value) {
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? 0 : static_cast<int>(found - values.begin());
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

SettingsViewPresenter::SettingsViewPresenter(QObject* parent) : QObject(parent) {
    // The listed signals belong to this object, so these connections need no renewal when a slice
    // changes. Looping over them in one braced list works only while the signals share one
    // signature.
    for (const auto inputChanged :
         {&SettingsViewPresenter::localizationChanged, &SettingsViewPresenter::darkChanged,
          &SettingsViewPresenter::minimumVisibleSharePercentChanged,
          &SettingsViewPresenter::treemapGapScaleChanged,
          &SettingsViewPresenter::topLevelCutStyleChanged,
          &SettingsViewPresenter::feedbackMessageChanged,
          &SettingsViewPresenter::feedbackMessageLimitChanged})
        connect(this, inputChanged, this, &SettingsViewPresenter::outputsChanged);
}

// Has to run again whenever one of the four slice pointers changes, or the outputs would keep
// following the old object. Old connections go first, so a slice that stays is not connected twice
// and does not announce a change double.
void SettingsViewPresenter::followSlices() {
    sliceConnections_.disconnectAll();
    // The lambda takes no parameters, so it fits signals with differing arguments; passing `this`
    // as context to connect() ends the connections when the presenter is destroyed.
    const auto changed = [this] { Q_EMIT outputsChanged(); };
    if (settings_ != nullptr)
        for (const auto signal : {&SettingsSlice::appAppearancePreferenceChanged,
                                  &SettingsSlice::appLanguagePreferenceChanged,
                                  &SettingsSlice::analyticsDiagnosticsSnapshotChanged,
                                  &SettingsSlice::analyticsTelemetryEnabledChanged,
                                  &SettingsSlice::crashReportingEnabledChanged,
                                  &SettingsSlice::crashReportingActiveChanged})
            sliceConnections_.add(connect(settings_, signal, this, changed));
    // The metrics signal feeds the counters and dates, the snapshot signal the tips switch.
    if (onboarding_ != nullptr)
        for (const auto signal : {&OnboardingSlice::localUsageMetricsChanged,
                                  &OnboardingSlice::guidedOnboardingSnapshotChanged})
            sliceConnections_.add(connect(onboarding_, signal, this, changed));
    // The outputs use just the row count of the history, which row insertions and removals change;
    // edits within a row leave them as they are.
    if (cleanup_ != nullptr)
        for (const auto signal :
             {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            sliceConnections_.add(connect(cleanup_->cleanupHistory(), signal, this, changed));
    if (scan_ != nullptr)
        for (const auto signal : {&ScanSlice::turboColdLargestNodeLimitChanged,
                                  &ScanSlice::turboColdModeEnabledChanged})
            sliceConnections_.add(connect(scan_, signal, this, changed));
    // Swapping a slice can change the outputs by itself, without a signal from the new slice.
    Q_EMIT outputsChanged();
}

// ---- Texts of the options

QString SettingsViewPresenter::appearanceTitle(Appearance preference, LocalizationLookup& lookup) {
    // Without a default case the compiler can point out an enumerator that was added but not
    // handled. The return after the switch serves values outside the enumeration and gives an
    // empty text.
    switch (preference) {
    case Appearance::system:
        return localized(lookup, "settings.appearance.option.system.title", "System");
    case Appearance::light:
        return localized(lookup, "settings.appearance.option.light.title", "Light");
    case Appearance::dark:
        return localized(lookup, "settings.appearance.option.dark.title", "Dark");
    }
    return {};
}

QString SettingsViewPresenter::appearanceSubtitle(Appearance preference,
                                                  LocalizationLookup& lookup) {
    switch (preference) {
    case Appearance::system:
        return localized(lookup, "settings.appearance.option.system.subtitle",
                         "Follow the system appearance automatically.");
    case Appearance::light:
        return localized(lookup, "settings.appearance.option.light.subtitle",
                         "Always use light appearance.");
    case Appearance::dark:
        return localized(lookup, "settings.appearance.option.dark.subtitle",
                         "Always use dark appearance.");
    }
    return {};
}

// Language names are fixed literals in their own language and stay the same whatever the interface
// language is; only the system entry is translated.
QString SettingsViewPresenter::languageTitle(Language preference, LocalizationLookup& lookup) {
    switch (preference) {
    case Language::system:
        return localized(lookup, "settings.language.option.system.title", "System (Recommended)");
    case Language::de:
        return QStringLiteral("Deutsch");
    case Language::en:
        return QStringLiteral("English");
    case Language::es:
        return QStringLiteral("Español");
    case Language::fr:
        return QStringLiteral("Français");
    case Language::ja:
        return QStringLiteral("日本語");
    case Language::ko:
        return QStringLiteral("한국어");
    case Language::nl:
        return QStringLiteral("Nederlands");
    case Language::ptBR:
        return QStringLiteral("Português (Brasil)");
    case Language::ru:
        return QStringLiteral("Русский");
    case Language::zhHans:
        return QStringLiteral("简体中文");
    }
    return {};
}

// ---- Disk-map values

QString SettingsViewPresenter::minimumShareText(double sharePercent, LocalizationLookup& lookup) {
    // Works in whole tenths of a percent, bounded to 2 and 500, so that rounding happens once,
    // before the split. 0.05 gives 2 and reads ">=0.2%"; 12.36 gives 124 and reads ">=12.4%"; 80
    // is capped at 50 and reads ">=50.0%".
    const std::int64_t tenths =
        sharePercent <= 0.2
            ? 2
            : static_cast<std::int64_t>(std::round(std::min(sharePercent, 50.0) * 10));
    // The quotient is the whole percent and the remainder the decimal digit: 124 / 10 is 12 and
    // 124 % 10 is 4. A translation of the format has to keep two integer placeholders for them.
    return qText(
        formatString(lookup.localizedString("format.minimum_visible_share_percent", ">=%d.%d%%"),
                     lookup.interfaceLocale(), tenths / 10, tenths % 10));
}

QString SettingsViewPresenter::treemapGapText(double gapScale, LocalizationLookup& lookup) {
    // Shows the scale clamped to 0.4 to 10.0 with one decimal, the same range
    // treemapGapWriteValue() uses; 0.1 thus reads "0.4x" in the English format.
    return qText(formatString(lookup.localizedString("format.treemap_gap_scale", "%.1fx"),
                              lookup.interfaceLocale(), std::clamp(gapScale, 0.4, 10.0)));
}

double SettingsViewPresenter::treemapGapWriteValue(double value) const {
    // Clamps first and then rounds to tenths, which keeps the result in range: 1.26 gives 12.6,
    // then 13, then 1.3; 25 is clamped and gives 10.
    return std::round(std::clamp(value, 0.4, 10.0) * 10) / 10;
}

QString SettingsViewPresenter::budgetText(qint64 budget, LocalizationLookup& lookup,
                                          const std::string& languageCode,
                                          const std::string& systemLocale) {
    // Two locales meet here: the sentence is formatted for the app's language, while the digits of
    // the budget are grouped by the system's locale. An English sentence can therefore hold a
    // number grouped the German way.
    return qText(formatString(lookup.localizedString("settings.scan_performance.largest_budget",
                                                     "Largest node budget: %@"),
                              InterfaceLocale(languageCode),
                              groupedIntegerText(budget, InterfaceLocale(systemLocale))));
}

int SettingsViewPresenter::cutStyleIndex(const QString& rawValue) {
    const std::string raw = utf8(rawValue);
    // The match is exact, so "deep" gives 2, while "Deep" or an unknown text falls back to 0, the
    // thin cut.
    const auto found = std::find(cutStyles.begin(), cutStyles.end(), raw);
    return found == cutStyles.end() ? 0 : static_cast<int>(found - cutStyles.begin());
}

QString SettingsViewPresenter::cutStyleRawValue(int index) const {
    // An index outside the list is pulled in rather than refused: -1 gives "thin" and 7 gives
    // "deep".
    const auto position = static_cast<std::size_t>(std::clamp(index, 0, 2));
    // The length goes along because a string_view does not promise a terminating null.
    return QString::fromUtf8(cutStyles[position].data(),
                             static_cast<qsizetype>(cutStyles[position].size()));
}

void SettingsViewPresenter::normalizeDiskMapSettings() {
    // The namespace qualifier reaches the free function; unqualified, the name would find this
    // method, which takes no argument, and the call would not compile.
    if (settings_ != nullptr)
        kelvane::normalizeDiskMapSettings(settings_->settingsStore());
}

// ---- Diagnostics texts

QString SettingsViewPresenter::analyticsBackendText(const std::string& backendName,
                                                    LocalizationLookup& lookup) {
    if (backendName == "aptabase")
        return QStringLiteral("Aptabase");
    if (backendName == "fallback_only")
        return localized(lookup, "settings.analytics.backend.local_fallback",
                         "Local Fallback Only");
    // A name other than the two above reads as disabled.
    return localized(lookup, "settings.analytics.backend.disabled", "Disabled");
}

QString SettingsViewPresenter::analyticsEventText(std::string_view eventName,
                                                  LocalizationLookup& lookup) {
    // A name that matches no enumerator leaves `event` empty, and an empty optional equals none of
    // the rows. It ends in the same "Other event" as a known event the table lacks.
    const std::optional<AnalyticsEvent> event = fromRawValue<AnalyticsEvent>(eventName);
    for (const AnalyticsEventText& row : analyticsEventTexts) {
        if (event == row.event)
            return localized(lookup, row.key, row.english);
    }
    return localized(lookup, "settings.analytics.event.other", "Other event");
}

QString SettingsViewPresenter::remoteDeliveryText(bool telemetryEnabled, bool remoteEnabled,
                                                  LocalizationLookup& lookup) {
    // The telemetry switch outranks the remote state: with telemetry off, the text is "Off" even
    // if remote delivery is enabled. Telemetry on without remote delivery gives the unavailable
    // text, and both on give "Active".
    if (!telemetryEnabled)
        return localized(lookup, "settings.analytics.remote_status.off", "Off");
    if (!remoteEnabled)
        return localized(lookup, "settings.analytics.remote_status.unavailable",
                         "Unavailable (local fallback only)");
    return localized(lookup, "settings.analytics.remote_status.active", "Active");
}

QString SettingsViewPresenter::crashReportingDeliveryText(bool enabled, bool active,
                                                          LocalizationLookup& lookup) {
    // Same ladder as remoteDeliveryText(): `active` counts only once `enabled` holds, so enabled
    // without active reads "Unavailable".
    if (!enabled)
        return localized(lookup, "settings.sentry.delivery.off", "Off");
    if (!active)
        return localized(lookup, "settings.sentry.delivery.unavailable", "Unavailable");
    return localized(lookup, "settings.sentry.delivery.active", "Active");
}

bool SettingsViewPresenter::hasLocalMetrics(const LocalUsageMetrics& metrics) {
    // One counter above zero is enough. The dates of the last scan and cleanup are not consulted,
    // so they alone do not make the metrics resettable.
    return metrics.scansStartedCount > 0 || metrics.scansCompletedCount > 0 ||
           metrics.cleanupOperationsCount > 0 || metrics.cleanupTargetsCount > 0 ||
           metrics.totalFreedBytes > 0 || metrics.dryRunCount > 0;
}

// ---- Helpers

QString SettingsViewPresenter::text(std::string_view key, std::string_view english) const {
    // lookup() is reached only after ready() passes; before that, callers get an empty text and
    // not the English one.
    return ready() ? localized(lookup(), key, english) : QString();
}

QString SettingsViewPresenter::dateText(const std::optional<Date>& date) const {
    if (!ready())
        return {};
    // An absent date is a real state and reads "n/a", unlike the empty text given while not ready.
    if (!date)
        return text("common.not_available_short", "n/a");
    return qText(abbreviatedDateShortTimeText(*date, lookup().interfaceLocale()));
}

QString SettingsViewPresenter::countText(std::int64_t count) const {
    return ready() ? qText(groupedIntegerText(count, lookup().interfaceLocale())) : QString();
}

LocalUsageMetrics SettingsViewPresenter::metrics() const {
    // Without a slice, default metrics stand in, so the getters below can format a result without
    // a check of their own.
    return onboarding_ != nullptr ? onboarding_->localUsageMetrics() : LocalUsageMetrics{};
}

AnalyticsDiagnosticsSnapshot SettingsViewPresenter::analyticsSnapshot() const {
    // A default snapshot replaces a missing slice, as in metrics().
    return settings_ != nullptr ? settings_->analyticsDiagnosticsSnapshot()
                                : AnalyticsDiagnosticsSnapshot{};
}

// ---- Outputs

QVariantMap SettingsViewPresenter::labels() const {
    const auto reviewTitle = [this] {
        return text("settings.app_store_review.section.title", "Review");
    };
    // The map keys are names looked up at run time: a renamed one gives undefined in QML and no
    // compile error. Before ready() the map still has its full set of keys, with empty texts as
    // values. A new label needs a key of its own, as a repeated one would leave a single entry.
    return {
        {"title", text("settings.title", "Settings")},
        {"subtitle",
         text("settings.workspace.subtitle",
              "Tune app defaults, local privacy behavior and diagnostics for this computer "
              "without changing the core cleanup workflows.")},
        {"summaryTitle", text("settings.summary.section.title", "Overview")},
        {"summarySubtitle", text("settings.summary.section.subtitle",
                                 "The current preference mix for this computer, including "
                                 "appearance and language.")},
        {"themeMetric", text("settings.summary.metric.theme", "Theme")},
        {"languageMetric", text("settings.summary.metric.language", "Language")},
        {"lastScanMetric", text("settings.summary.metric.last_scan", "Last Scan")},
        {"platformTitle", text("settings.platform.section.title", "Platform Baseline")},
        {"platformMessage",
         text("settings.platform.baseline", "Linux (Debian 12 or later) • Qt 6.4 • C++20")},
        {"preferencesTitle", text("settings.preferences.section.title", "Preferences")},
        {"preferencesSubtitle",
         text("settings.preferences.section.subtitle",
              "Appearance and language defaults are stored locally and applied app-wide.")},
        {"appearanceTitle", text("settings.appearance.section.title", "Appearance")},
        {"appearanceSubtitle", text("settings.appearance.section.subtitle",
                                    "Theme is applied app-wide and stored on this computer.")},
        {"themePicker", text("settings.appearance.picker.title", "Theme")},
        {"languageTitle", text("settings.language.section.title", "Language")},
        {"languageSubtitle",
         text("settings.language.section.subtitle",
              "Choose UI language. System mode follows the system language preferences.")},
        {"languagePicker", text("settings.language.picker.title", "App Language")},
        {"effectiveLocale", text("settings.language.effective_locale.label", "Effective Locale")},
        {"onboardingTitle", text("settings.onboarding.section.title", "Guided Start")},
        {"onboardingSubtitle",
         text("settings.onboarding.section.subtitle",
              "Tips and guided progress are stored locally on this computer.")},
        {"tipsToggle", text("settings.onboarding.tips_toggle", "Show guided onboarding tips")},
        {"resetOnboarding", text("settings.onboarding.reset_button", "Reset Guided Start")},
        {"resetOnboardingNote",
         text("settings.onboarding.reset_note",
              "Only the guided onboarding progress is reset. Scans, reports, the "
              "cleanup log, permissions, metrics and Home choices stay unchanged.")},
        {"usageTitle", text("settings.usage.section.title", "Local Usage & Privacy")},
        {"usageSubtitle",
         text("settings.usage.section.subtitle",
              "On-device counters, cleanup history and privacy controls used for UX tuning.")},
        {"scansStarted", text("settings.metrics.card.scans_started", "Scans Started")},
        {"scansCompleted", text("settings.metrics.card.scans_completed", "Scans Completed")},
        {"cleanupRuns", text("settings.metrics.card.cleanup_runs", "Cleanup Runs")},
        {"freedSpace", text("settings.metrics.card.freed_space", "Freed Space")},
        {"lastScanRow", text("settings.metrics.last_scan_label", "Last Scan")},
        {"lastCleanupRow", text("settings.metrics.last_cleanup_label", "Last Cleanup")},
        {"resetMetrics", text("settings.metrics.reset_button", "Reset Local Metrics")},
        {"privacyPrimary",
         text("settings.privacy.summary.primary",
              "Kelvane keeps scan indexes, cleanup history, reports, and local usage metrics on "
              "this computer.")},
        {"privacySecondary",
         text("settings.privacy.summary.secondary",
              "Privacy-safe product analytics is enabled by default and can be turned off here. "
              "Remote analytics never include scan paths, file names, bundle identifiers, "
              "snapshot labels, raw scan payloads, MCP secrets, or raw error text.")},
        {"operationLogEntries",
         text("settings.privacy.local_log_entries.label", "Operation Log Entries")},
        {"clearOperationLog",
         text("settings.privacy.clear_operation_log_button", "Clear Operation Log")},
        {"analyticsTitle", text("settings.analytics.section.title", "Product Analytics")},
        {"analyticsToggle",
         text("settings.analytics.toggle", "Enable privacy-safe product analytics")},
        {"analyticsDescription",
         text("settings.analytics.description",
              "When enabled, Kelvane sends low-cardinality product event summaries to Aptabase. "
              "Paths, filenames, bundle identifiers, snapshot labels, MCP secrets, raw scan "
              "payloads, and raw error text never leave this computer.")},
        {"analyticsBackend", text("settings.analytics.backend.label", "Analytics Backend")},
        {"remoteDelivery", text("settings.analytics.remote_status.label", "Remote Delivery")},
        {"storedEvents", text("settings.analytics.local_events.label", "Stored Local Events")},
        {"lastEvent", text("settings.analytics.last_event.label", "Last Event")},
        {"lastEventTime", text("settings.analytics.last_event_time.label", "Last Event Time")},
        {"copyAnalytics", text("settings.analytics.copy_button", "Copy Diagnostics JSON")},
        {"exportAnalytics", text("settings.analytics.export_button", "Export Diagnostics JSON")},
        {"clearAnalytics", text("settings.analytics.clear_button", "Clear Local Analytics Events")},
        {"analyticsStatus", text("settings.analytics.status.title", "Analytics Status")},
        {"backgroundSaves", text("settings.diagnostics.save_failed.title", "Files Not Saved")},
        {"feedbackDiagnosticsTitle",
         text("settings.feedback_diagnostics.section.title", "Feedback & Diagnostics")},
        {"feedbackDiagnosticsSubtitle",
         text("settings.feedback_diagnostics.section.subtitle",
              "Reach the team directly from the app and verify the crash reporting pipeline "
              "when needed.")},
        {"crashToggle",
         text("settings.sentry.toggle", "Enable Sentry diagnostics and feedback delivery")},
        {"crashDescription",
         text("settings.sentry.toggle.description",
              "When enabled, crash diagnostics, manual test errors, in-app feedback, and App "
              "Uninstaller debug payloads including file paths and system error details can be "
              "sent to Sentry. Disable this if you do not want new information to leave this "
              "computer through Sentry.")},
        {"crashDelivery", text("settings.sentry.delivery.label", "Sentry Delivery")},
        {"crashStatus", text("settings.sentry.status.title", "Sentry Status")},
        {"reviewTitle", reviewTitle()},
        {"reviewSubtitle",
         text("settings.app_store_review.section.subtitle",
              "Ratings and reviews help other users decide whether Kelvane is worth "
              "trying.")},
        {"reviewButton", text("settings.app_store_review.write_button", "Write a Review")},
        {"reviewStatus", text("settings.app_store_review.status.title", "Review")},
        {"feedbackTitle", text("settings.feedback.section.title", "Feedback")},
        {"feedbackSubtitle", text("settings.feedback.section.subtitle",
                                  "Send product feedback directly from the app. Message is "
                                  "routed via Sentry.")},
        {"sendFeedback", text("settings.feedback.send_button", "Send Feedback")},
        {"feedbackStatus", text("settings.feedback.status.title", "Feedback Status")},
        {"testTitle", text("settings.sentry.section.title", "Sentry Diagnostics")},
        {"testSubtitle", text("settings.sentry.section.subtitle",
                              "Send a manual test error to verify crash reporting pipeline.")},
        {"sendTestError",
         text("settings.sentry.send_test_error_button", "Send Test Error to Sentry")},
        {"testStatus", text("settings.sentry.test_event.title", "Sentry Test Event")},
        {"advancedTitle", text("settings.advanced.section.title", "Advanced Settings")},
        {"advancedSubtitle", text("settings.advanced.section.subtitle", "Scanning & Disk Map")},
        {"scanPerformanceTitle",
         text("settings.scan_performance.section.title", "Scan Performance Mode")},
        {"turboToggle", text("settings.scan_performance.turbo_toggle", "Enable Turbo Cold Mode")},
        {"turboDescription",
         text("settings.scan_performance.turbo_description",
              "Turbo mode prioritizes cold-start latency by streaming top-largest files only and "
              "skipping directory-node output.")},
        {"diskMapTitle", text("settings.disk_map.section.title", "Disk Map Defaults")},
        {"diskMapSubtitle", text("settings.disk_map.section.subtitle",
                                 "Default visualization controls for Disk Map. These values are "
                                 "persisted on this computer.")},
        {"detail", text("settings.disk_map.detail", "Detail")},
        {"treemapGap", text("settings.disk_map.treemap_gap", "Treemap gap")},
        {"slices", text("settings.disk_map.slices", "Slices")},
        {"sliceCut", text("settings.disk_map.slice_cut", "Slice cut")},
        {"sliceCutThin", text("settings.disk_map.slice_cut.thin", "Thin")},
        {"sliceCutMedium", text("settings.disk_map.slice_cut.medium", "Medium")},
        {"sliceCutDeep", text("settings.disk_map.slice_cut.deep", "Deep")},
        {"sheetTitle", text("settings.feedback.sheet.title", "Send Feedback")},
        {"sheetSubtitle", text("settings.feedback.sheet.subtitle",
                               "Share bugs, UX issues, or feature requests. Your message is sent "
                               "through Sentry.")},
        {"sheetPrivacy", text("settings.feedback.sheet.privacy_note",
                              "No files from scans are attached automatically.")},
        {"sheetMessage", text("settings.feedback.sheet.message_label", "Message")},
        {"sheetPlaceholder", text("settings.feedback.sheet.message_placeholder",
                                  "Describe the issue, expected behavior, and what happened.")},
        {"sheetContact", text("settings.feedback.sheet.contact_optional", "Contact (optional)")},
        {"sheetName", text("settings.feedback.sheet.name_placeholder", "Your name")},
        {"sheetEmail", text("settings.feedback.sheet.email_placeholder", "Email")},
        {"cancel", text("common.cancel", "Cancel")},
        {"submit", text("common.submit", "Submit")},
    };
}

QVariantMap SettingsViewPresenter::tints() const {
    // The scheme comes from the same dark_ flag as the two literal colours below, so the map
    // changes as a whole when the flag flips.
    const ColorScheme scheme = colorSchemeFor(dark_);
    // The desktop palette names no cyan or mint: the system's own light and dark values.
    const QColor cyan = dark_ ? QColor(100, 210, 255) : QColor(50, 173, 230);
    const QColor mint = dark_ ? QColor(102, 212, 207) : QColor(0, 199, 190);
    // The last four keys equal those of the usage figures in labels(); the first three drop the
    // "Metric" ending used there.
    return {
        {"theme", systemColor(SystemColor::indigo, scheme)},
        {"language", systemColor(SystemColor::teal, scheme)},
        {"lastScan", systemColor(SystemColor::orange, scheme)},
        {"scansStarted", systemColor(SystemColor::blue, scheme)},
        {"scansCompleted", cyan},
        {"cleanupRuns", mint},
        {"freedSpace", systemColor(SystemColor::green, scheme)},
    };
}

QStringList SettingsViewPresenter::appearanceTitles() const {
    QStringList titles;
    // Until the lookup is ready this is an empty list, not a list of empty texts;
    // appearanceIndex() can already be above 0 at that point.
    if (ready())
        for (const Appearance appearance : appearances)
            titles.append(appearanceTitle(appearance, lookup()));
    return titles;
}

int SettingsViewPresenter::appearanceIndex() const {
    // Without a settings slice the index is 0, the system entry.
    return settings_ != nullptr ? indexIn(appearances, settings_->appAppearancePreference()) : 0;
}

QString SettingsViewPresenter::appearanceTitle() const {
    // appearanceIndex() stays within 0 to 2, so the array access needs no check.
    return ready()
               ? appearanceTitle(appearances[static_cast<std::size_t>(appearanceIndex())], lookup())
               : QString();
}

QString SettingsViewPresenter::appearanceSubtitle() const {
    return ready() ? appearanceSubtitle(appearances[static_cast<std::size_t>(appearanceIndex())],
                                        lookup())
                   : QString();
}

QStringList SettingsViewPresenter::languageTitles() const {
    QStringList titles;
    // Positions in this list are what chooseLanguage() takes as its index, so the order here must
    // stay that of `languages`.
    if (ready())
        for (const Language language : languages)
            titles.append(languageTitle(language, lookup()));
    return titles;
}

int SettingsViewPresenter::languageIndex() const {
    return settings_ != nullptr ? indexIn(languages, settings_->appLanguagePreference()) : 0;
}

QString SettingsViewPresenter::languageTitle() const {
    return ready() ? languageTitle(languages[static_cast<std::size_t>(languageIndex())], lookup())
                   : QString();
}

QString SettingsViewPresenter::languageSubtitle() const {
    // Index 0 also stands for a missing settings slice, which therefore gets the text of the
    // system choice. The remaining languages share one sentence.
    if (languageIndex() == 0)
        return text("settings.language.option.system.subtitle",
                    "Follow the system language preferences.");
    return text("settings.language.option.fixed.subtitle",
                "Use this language for in-app UI where localization is available.");
}

QString SettingsViewPresenter::effectiveLocale() const {
    // Shows the language code in effect, not the preference: with the system choice it is the
    // first supported language of the system list, or "en". It needs no lookup, so it does not
    // wait for ready().
    return settings_ != nullptr ? qText(settings_->resolvedAppLanguageCode()) : QString();
}

bool SettingsViewPresenter::tipsEnabled() const {
    // A missing slice reads as tips switched off.
    return onboarding_ != nullptr && onboarding_->guidedOnboardingSnapshot().isTipsEnabled;
}

QString SettingsViewPresenter::lastScanText() const {
    return dateText(metrics().lastScanCompletedAt);
}

QString SettingsViewPresenter::lastCleanupText() const {
    return dateText(metrics().lastCleanupAt);
}

QString SettingsViewPresenter::scansStartedText() const {
    return countText(metrics().scansStartedCount);
}

QString SettingsViewPresenter::scansCompletedText() const {
    return countText(metrics().scansCompletedCount);
}

QString SettingsViewPresenter::cleanupRunsText() const {
    return countText(metrics().cleanupOperationsCount);
}

QString SettingsViewPresenter::freedSpaceText() const {
    // A missing onboarding slice shows up here as the byte count of the default metrics, not as an
    // empty text.
    return ready() ? qText(fileByteCountFormatter(metrics().totalFreedBytes,
                                                  lookup().interfaceLocale()))
                   : QString();
}

bool SettingsViewPresenter::canResetLocalMetrics() const {
    return hasLocalMetrics(metrics());
}

QString SettingsViewPresenter::operationLogEntriesText() const {
    // No cleanup slice counts as an empty log, so the text is a zero and canClearOperationLog() is
    // false.
    return countText(cleanup_ != nullptr ? cleanup_->cleanupHistory()->rowCount() : 0);
}

bool SettingsViewPresenter::canClearOperationLog() const {
    return cleanup_ != nullptr && cleanup_->cleanupHistory()->rowCount() > 0;
}

QString SettingsViewPresenter::analyticsBackendText() const {
    return ready() ? analyticsBackendText(analyticsSnapshot().backendName, lookup()) : QString();
}

QString SettingsViewPresenter::remoteDeliveryText() const {
    const AnalyticsDiagnosticsSnapshot snapshot = analyticsSnapshot();
    return ready() ? remoteDeliveryText(snapshot.telemetryEnabled, snapshot.remoteEnabled, lookup())
                   : QString();
}

QString SettingsViewPresenter::storedEventsText() const {
    return countText(analyticsSnapshot().storedEventCount);
}

QString SettingsViewPresenter::lastEventText() const {
    // Kept in a local of its own because analyticsSnapshot() returns a temporary, while
    // analyticsEventText() receives only a view of the name.
    const std::optional<std::string> event = analyticsSnapshot().lastTrackedEvent;
    if (!ready())
        return {};
    // A snapshot without an event reads "n/a"; an event name without an entry in the table reads
    // "Other event".
    return event ? analyticsEventText(*event, lookup()) : text("common.not_available_short", "n/a");
}

QString SettingsViewPresenter::lastEventTimeText() const {
    return dateText(analyticsSnapshot().lastTrackedAt);
}

bool SettingsViewPresenter::canClearAnalyticsEvents() const {
    return analyticsSnapshot().storedEventCount > 0;
}

QString SettingsViewPresenter::crashReportingDeliveryText() const {
    // Without a settings slice the state is unknown, so the text stays empty and does not claim
    // "Off".
    if (!ready() || settings_ == nullptr)
        return {};
    return crashReportingDeliveryText(settings_->crashReportingEnabled(),
                                      settings_->crashReportingActive(), lookup());
}

bool SettingsViewPresenter::canSendCrashReports() const {
    // Looks at the active state, not the switch: reporting that is enabled but inactive gives
    // false. feedbackSubmitEnabled() builds on this.
    return settings_ != nullptr && settings_->crashReportingActive();
}

QString SettingsViewPresenter::budgetText() const {
    // Needs the lookup for the wording, the settings slice for the language and the scan slice for
    // the number; if one is missing, the text is empty.
    if (!ready() || settings_ == nullptr || scan_ == nullptr)
        return {};
    return budgetText(scan_->turboColdLargestNodeLimit(), lookup(),
                      settings_->resolvedAppLanguageCode(),
                      LocalizationLookup::systemLanguageIdentifier());
}

bool SettingsViewPresenter::canStepBudgetDown() const {
    // The strict comparison turns stepping off exactly at the minimum. A budget less than one
    // budgetStep above it can still step down and lands on the minimum through the clamp in
    // stepBudget().
    return scan_ != nullptr && scan_->turboColdModeEnabled() &&
           scan_->turboColdLargestNodeLimit() > budgetMinimum;
}

bool SettingsViewPresenter::canStepBudgetUp() const {
    // With turbo-cold mode off, both directions are disabled, whatever the budget is.
    return scan_ != nullptr && scan_->turboColdModeEnabled() &&
           scan_->turboColdLargestNodeLimit() < budgetMaximum;
}

void SettingsViewPresenter::stepBudget(int steps) {
    // A negative count steps down. The clamp keeps the new budget between budgetMinimum and
    // budgetMaximum, both included; turbo mode is checked by the two getters above and not here.
    if (scan_ != nullptr)
        scan_->setTurboColdLargestNodeLimit(std::clamp(
            scan_->turboColdLargestNodeLimit() + steps * budgetStep, budgetMinimum, budgetMaximum));
}

QString SettingsViewPresenter::minimumShareText() const {
    return ready() ? minimumShareText(minimumVisibleSharePercent_, lookup()) : QString();
}

QString SettingsViewPresenter::treemapGapText() const {
    return ready() ? treemapGapText(treemapGapScale_, lookup()) : QString();
}

int SettingsViewPresenter::cutStyleIndex() const {
    return cutStyleIndex(topLevelCutStyle_);
}

QString SettingsViewPresenter::footerText() const {
    // Needs no lookup, so the footer does not wait for ready().
    return QStringLiteral("Kelvane %1").arg(qText(appVersionString()));
}

QString SettingsViewPresenter::feedbackCounterText() const {
    // Counts graphemes, the characters a reader sees, not bytes or UTF-16 units: "é" counts as 1
    // although UTF-8 takes at least two bytes for it. With a limit of 500, "Hi" gives "2/500".
    return QStringLiteral("%1/%2")
        .arg(unicode::graphemeCount(utf8(feedbackMessage_)))
        .arg(feedbackMessageLimit_);
}

bool SettingsViewPresenter::feedbackCounterAtLimit() const {
    // The limit is raised to 0 before the cast, as -1 turned into an unsigned size would become a
    // huge number the count could not reach. A limit of 0 counts as reached even by an empty
    // message.
    return unicode::graphemeCount(utf8(feedbackMessage_)) >=
           static_cast<std::size_t>(std::max(feedbackMessageLimit_, 0));
}

bool SettingsViewPresenter::feedbackPlaceholderShown() const {
    // A message of blanks and line breaks counts as empty. feedbackSubmitEnabled() shares this
    // test, so such a message leaves submitting off as well.
    return unicode::trimmedWhitespaceAndNewlines(utf8(feedbackMessage_)).empty();
}

bool SettingsViewPresenter::feedbackSubmitEnabled() const {
    return !feedbackPlaceholderShown() && canSendCrashReports();
}

// ---- Actions

void SettingsViewPresenter::chooseAppearance(int index) {
    // An index outside the list, such as -1 for no selection, is ignored and the preference kept.
    // The slice writes the choice to the store in its DidSet hook.
    if (settings_ != nullptr && index >= 0 && index < static_cast<int>(appearances.size()))
        settings_->setAppAppearancePreference(appearances[static_cast<std::size_t>(index)]);
}

void SettingsViewPresenter::chooseLanguage(int index) {
    // The slice's language hook also applies the choice to the localization, so texts may change
    // along with the selected index.
    if (settings_ != nullptr && index >= 0 && index < static_cast<int>(languages.size()))
        settings_->setAppLanguagePreference(languages[static_cast<std::size_t>(index)]);
}

QString SettingsViewPresenter::limitedFeedbackMessage(const QString& message) const {
    const std::string bytes = utf8(message);
    // Same lower bound as in feedbackCounterAtLimit(): a negative limit acts as 0, which cuts the
    // message down to nothing.
    const auto limit = static_cast<std::size_t>(std::max(feedbackMessageLimit_, 0));
    // A message that fits goes back untouched, without the round trip through UTF-8 text.
    if (unicode::graphemeCount(bytes) <= limit)
        return message;
    // Cuts between graphemes, so an emoji made of several code points is kept whole or dropped
    // whole. With a limit of 3, "abcd" becomes "abc". The result is only returned;
    // feedbackMessage_ stays as it is, and the caller has to assign it.
    return qText(unicode::graphemePrefix(bytes, limit));
}

} // namespace kelvane

/*
 * Writes chosen values straight into the settings and onboarding slices of the view model passed
 * in, which must not be null. The fixture holds no state of its own, so the calls can come in any
 * order.
 */
#include "KelvaneQuick/SettingsFixture.h"

#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

namespace kelvane::testing {

void SettingsFixture::showCrashReporting(ShellViewModel* viewModel, bool enabled,
                                         bool active) const {
    // The two flags are set independently, so a test can also show them disagreeing, such as
    // enabled but not active.
    viewModel->settings()->assignCrashReportingEnabled(enabled);
    viewModel->settings()->setCrashReportingActive(active);
}

void SettingsFixture::showUsage(ShellViewModel* viewModel) const {
    LocalUsageMetrics metrics;
    metrics.scansStartedCount = 12;
    metrics.scansCompletedCount = 11;
    metrics.cleanupOperationsCount = 4;
    metrics.cleanupTargetsCount = 9;
    metrics.totalFreedBytes = 3'400'000'000;
    // The last cleanup is 100'000 earlier than this scan, so the two dates stay distinguishable.
    metrics.lastScanCompletedAt = Date(788'000'000);
    metrics.lastCleanupAt = Date(787'900'000);
    viewModel->onboarding()->setLocalUsageMetrics(metrics);
}

void SettingsFixture::showAnalytics(ShellViewModel* viewModel, const QString& backendName,
                                    bool remoteEnabled, int storedEvents) const {
    // Starts from the current snapshot, so fields not assigned below keep their values when the
    // whole is set back.
    AnalyticsDiagnosticsSnapshot snapshot = viewModel->settings()->analyticsDiagnosticsSnapshot();
    snapshot.telemetryEnabled = true;
    snapshot.backendName = backendName.toStdString();
    snapshot.remoteEnabled = remoteEnabled;
    snapshot.storedEventCount = storedEvents;
    // The last event and its date are present or absent together: 3 stored events give both, 0
    // gives neither.
    snapshot.lastTrackedEvent =
        storedEvents > 0 ? std::optional<std::string>("app_opened") : std::nullopt;
    snapshot.lastTrackedAt = storedEvents > 0 ? std::optional(Date(788'000'000)) : std::nullopt;
    viewModel->settings()->setAnalyticsDiagnosticsSnapshot(snapshot);
}

} // namespace kelvane::testing

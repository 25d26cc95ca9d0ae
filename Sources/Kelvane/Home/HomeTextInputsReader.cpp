#include "Kelvane/Home/HomeTextInputsReader.h"

#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <algorithm>

namespace kelvane {

namespace {

std::vector<std::string> utf8Texts(const std::vector<QString>& texts) {
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (const QString& text : texts)
        result.push_back(text.toStdString());
    return result;
}

} // namespace

HomeTextInputs readHomeTextInputs(const HomeTextSources& sources,
                                  std::optional<std::string_view> storedScanSourceRawValue) {
    const ScanSlice& scan = sources.scan;
    const GuidedOnboardingSnapshot& onboarding = sources.onboarding.guidedOnboardingSnapshot();
    const std::optional<QString>& customPath = scan.homeCustomScanPath();

    HomeTextInputs inputs;
    if (const ScanSession* session = displayedScanSession(scan.scanState(), scan.latestSession()))
        inputs.displayedSession = *session;
    inputs.realHomePath = scan.homePath();
    inputs.hasHomeFolderAccess = scan.hasHomeFolderAccess();
    if (storedScanSourceRawValue)
        inputs.storedScanSourceRawValue = std::string(*storedScanSourceRawValue);
    inputs.customScanPath = customScanPathState(
        customPath ? std::optional<std::string>(customPath->toStdString()) : std::nullopt);
    // Home's cards speak of the displayed result: the warnings and counts of a later run, still
    // running or ended without a result, are that run's own, which its status card and the
    // Overview show.
    const ScanState& state = scan.scanState();
    const bool laterRunUnfinished =
        inputs.displayedSession.has_value() && (state.isScanning() || state.endedWithoutResult());
    if (!laterRunUnfinished) {
        inputs.scanWarnings = utf8Texts(scan.scanWarnings()->texts());
        if (const std::optional<LiveScanRuntime>& runtime = scan.liveScanRuntime())
            inputs.liveInaccessibleItemsCount = runtime->inaccessibleItemsCount;
    }
    inputs.permissionsLastCheckedAt = sources.settings.permissionsLastCheckedAt();
    // The diagnostics are replaced before the time of the check is set, so a change of that time
    // finds them current.
    const std::vector<PermissionDiagnostic>& diagnostics =
        sources.devCleanup.permissionDiagnostics();
    inputs.permissionsNeedingAttentionCount =
        std::ranges::count_if(diagnostics, &PermissionDiagnostic::isBlockedRequired);
    inputs.supplementalRestrictedPermissionCount =
        std::ranges::count_if(diagnostics, &PermissionDiagnostic::isBlockedSupplemental);
    inputs.permissionDiagnosticsCount = static_cast<std::int64_t>(diagnostics.size());
    inputs.detectedProfiles = utf8Texts(sources.devCleanup.detectedProfiles()->texts());
    // The report snapshots are not in the slices yet: their count keeps its empty default until
    // they are.
    inputs.isTipsEnabled = onboarding.isTipsEnabled;
    inputs.completedChecklistItems = onboarding.completedChecklistItemIDs;
    return inputs;
}

} // namespace kelvane

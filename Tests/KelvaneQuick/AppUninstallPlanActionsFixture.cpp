/*
 * Puts an uninstaller slice into a named state for tests of the plan's actions, without scanning
 * or moving files. showPlan fills in diagnostics, a plan with made-up candidates and what the
 * state adds. finishPreviewWithIssues then plays the end of a dry run on the same view model.
 * makeDeniedViewModel builds a view model for a distribution channel, shows the "permission" state
 * on it and keeps it in entries_.
 */
#include "KelvaneQuick/AppUninstallPlanActionsFixture.h"

#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <QQmlEngine>
#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

constexpr std::int64_t toolMegabyte = 1'000'000;
// Not the bundle or identifier of a real Tool that may run on this machine: the plan's app must
// not be running.
const std::string toolBundlePath = "/Applications/Tool Fixture.app";
const std::string deniedBundlePath = "/Applications/Tool.app";

UninstallCandidate
toolCandidate(std::string path, RiskLevel risk, std::int64_t bytes,
              PermissionAccessStatus access = PermissionAccessStatus::accessible) {
    UninstallCandidate c;
    c.path = std::move(path);
    c.category = UninstallCandidateCategory::caches;
    c.risk = risk;
    c.estimatedBytes = bytes;
    c.accessStatus = access;
    return c;
}

// Names without a branch here, such as "move", "retry" and "permission", get the last pair: 20 MB
// of caches and 1 MB of preferences, 21 MB in all. "review" comes to 720 MB.
std::vector<UninstallCandidate> toolCandidatesFor(const QString& state) {
    const std::string library = "/home/ada/Library/";
    if (state == QLatin1String("review"))
        return {
            toolCandidate(library + "Caches/com.example.tool", RiskLevel::safe, 20 * toolMegabyte),
            toolCandidate(library + "Application Support/com.example.tool", RiskLevel::caution,
                          700 * toolMegabyte)};
    if (state == QLatin1String("additional"))
        return {toolCandidate(library + "Application Support/com.example.tool", RiskLevel::caution,
                              40 * toolMegabyte)};
    // The one state whose candidate is reported as missing rather than accessible.
    if (state == QLatin1String("recheck"))
        return {toolCandidate(library + "Caches/com.example.tool", RiskLevel::safe,
                              20 * toolMegabyte, PermissionAccessStatus::missing)};
    return {toolCandidate(library + "Caches/com.example.tool", RiskLevel::safe, 20 * toolMegabyte),
            toolCandidate(library + "Preferences/com.example.tool.plist", RiskLevel::caution,
                          toolMegabyte)};
}

// Makes up a dry run in which every selected candidate succeeded. Size and count are read from the
// slice, so the plan must be set before this is called. The plan's paths are stored as the ones
// the dry run covered, so the preview matches the plan.
void previewToolSelection(UninstallerSlice& slice) {
    CleanupResult preview;
    preview.estimatedFreedBytes = slice.selectedAppUninstallBytes();
    preview.attemptedItemsCount = static_cast<int>(slice.selectedAppUninstallCandidates().size());
    preview.successfulItemsCount = preview.attemptedItemsCount;
    slice.setAppUninstallDryRunResult(preview);
    slice.setAppUninstallLastDryRunCandidatePaths(slice.appUninstallPlanPathSet());
}

} // namespace

AppUninstallPlanActionsFixture::AppUninstallPlanActionsFixture() = default;

AppUninstallPlanActionsFixture::~AppUninstallPlanActionsFixture() = default;

// The view model must not be null; it is used unchecked.
void AppUninstallPlanActionsFixture::showPlan(ShellViewModel* viewModel,
                                              const QString& state) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    PermissionDiagnostic applications;
    applications.path = "/Applications";
    applications.status = PermissionAccessStatus::accessible;
    slice.setAppUninstallAccessDiagnostics({applications});
    // A fixed time, so that the state is the same on every run.
    slice.setAppUninstallAccessLastCheckedAt(Date(788'000'000));

    AppUninstallPlan plan;
    plan.app.displayName = "Tool";
    plan.app.bundleID = "com.example.kelvane-actions-fixture";
    plan.app.bundlePath = toolBundlePath;
    plan.app.sourceRootPath = "/Applications";
    plan.app.bundleSizeBytes = 60 * toolMegabyte;
    plan.candidates = toolCandidatesFor(state);
    plan.generatedAt = Date(788'000'000);
    slice.setSelectedInstalledAppID(plan.app.bundlePath);
    slice.setCurrentAppUninstallPlan(plan);
    slice.setAppUninstallStatusMessage(QStringLiteral("Plan ready for Tool."));

    if (state == QLatin1String("move"))
        previewToolSelection(slice);
    if (state == QLatin1String("retry")) {
        slice.setAppUninstallRetryAction(AppUninstallRetryAction::moveToTrash);
        // Read back from the plan set above, so the attempted paths are exactly the plan's.
        slice.setAppUninstallLastAttemptedApplyPaths(slice.appUninstallPlanPathSet());
        slice.setAppUninstallDidRefreshAfterSettingsReturn(true);
    }
    if (state == QLatin1String("permission"))
        slice.setAppUninstallLastPermissionDeniedPaths({deniedBundlePath});
    // Comes last, once the plan, diagnostics and denied paths are in place.
    slice.updateAppUninstallAccessState();
}

// Expects a plan to be shown already, since the preview is made from the slice's selection.
void AppUninstallPlanActionsFixture::finishPreviewWithIssues(ShellViewModel* viewModel) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    slice.setIsAppUninstallDryRunRunning(true);
    slice.setAppUninstallLastPermissionDeniedPaths({deniedBundlePath});
    std::vector<std::string> issues;
    for (int issue = 1; issue <= 6; ++issue)
        issues.push_back("Issue " + std::to_string(issue) + ": the system refused to move a file.");
    slice.setAppUninstallErrorMessages(issues);
    previewToolSelection(slice);
    // Falls only after the errors and the result are stored, so whoever watches the flag finds the
    // outcome complete.
    slice.setIsAppUninstallDryRunRunning(false);
    slice.updateAppUninstallAccessState();
}

ShellViewModel* AppUninstallPlanActionsFixture::makeDeniedViewModel(const QString& channel) {
    auto fixture = std::make_unique<ViewModelFixture>();
    // Any text other than "appStore" means direct distribution.
    const AppleDistributionChannel distribution = channel == QLatin1String("appStore")
                                                      ? AppleDistributionChannel::appStore
                                                      : AppleDistributionChannel::direct;
    // Has to be set before makeViewModel. The channel is captured by value because the hook is
    // stored in the fixture.
    fixture->adjustEnvironment = [distribution](ShellViewModel::Environment& environment) {
        environment.distributionChannel = distribution;
    };
    auto viewModel = fixture->makeViewModel();
    // QML may otherwise take over a parentless object returned to it and delete it, while entries_
    // still owns it.
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    showPlan(viewModel.get(), QStringLiteral("permission"));
    // The returned pointer is good only while its entry lives. Growth of entries_ moves the owning
    // pointers, not the view model.
    entries_.push_back({std::move(fixture), std::move(viewModel)});
    return entries_.back().viewModel.get();
}

} // namespace kelvane::testing

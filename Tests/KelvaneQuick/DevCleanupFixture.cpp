#include "KelvaneQuick/DevCleanupFixture.h"

#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "Kelvane/DevCleanup/DevCleanupSlice.h"

#include <algorithm>

namespace kelvane::testing {

namespace {

DevProfileDetection detection(DevProfileID id, std::vector<std::string> paths, std::int64_t bytes) {
    const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
    const auto profile = std::find_if(catalogue.begin(), catalogue.end(),
                                      [id](const DevProfile& entry) { return entry.id == id; });
    return {*profile, std::move(paths), bytes};
}

} // namespace

void DevCleanupFixture::showProfiles(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    slice.setDevCleanupAccessLastCheckedAt(Date(763'637'400));
    slice.setDevProfilesLastRefreshedAt(Date(763'637'495));
    slice.setDevProfileDetections({
        detection(DevProfileID::npmCache, {"/home/user/.npm"}, 412'000'000),
        detection(DevProfileID::pythonPipCache, {"/home/user/.cache/pip"}, 96'500'000),
        detection(DevProfileID::gradleCaches, {"/home/user/.gradle/caches"}, 0),
        detection(DevProfileID::rustCargoRegistry,
                  {"/home/user/.cargo/registry/cache", "/home/user/.cargo/registry/src"},
                  1'250'000'000),
        detection(DevProfileID::dockerData, {"/home/user/.local/share/docker"}, 3'400'000'000),
    });
    slice.setDevProfileReadinessStates(
        {{DevProfileID::gradleCaches, DevProfileReadinessState::sizing}});
    CleanupResult dryRun;
    dryRun.attemptedItemsCount = 2;
    dryRun.successfulItemsCount = 2;
    dryRun.estimatedFreedBytes = 1'250'000'000;
    slice.setDevProfileDryRunResults({{DevProfileID::rustCargoRegistry, dryRun}});
    DevProfileGuidedPreflight preflight;
    preflight.profileID = DevProfileID::rustCargoRegistry;
    preflight.checkedAt = Date(763'637'500);
    preflight.summaryLines = {"2 folders reviewed."};
    preflight.warnings = {"Cargo downloads the crates again on the next build."};
    slice.setDevProfileGuidedPreflight({{DevProfileID::rustCargoRegistry, preflight}});
}

void DevCleanupFixture::showRefreshMidway(ShellViewModel* viewModel) const {
    DevCleanupRefreshProgress progress;
    progress.stage = DevCleanupRefreshStage::measuringSizes;
    progress.startedAt = Date(763'637'400);
    progress.updatedAt = Date(763'637'412.6);
    progress.completedCount = 3;
    progress.totalCount = 7;
    progress.discoveredCount = 7;
    progress.measuredCount = 3;
    progress.lastCompletedProfileTitle = "npm Cache";
    viewModel->devCleanup()->setDevCleanupRefreshProgress(progress);
}

void DevCleanupFixture::showVirtualDeviceReview(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    const DevProfileID id = DevProfileID::androidEmulatorArtifacts;
    std::vector<DevProfileDetection> detections = slice.devProfileDetections();
    detections.push_back(detection(id, {"/home/user/.android/avd"}, 8'600'000'000));
    slice.setDevProfileDetections(detections);
    DevProfileGuidedPreflight preflight;
    preflight.profileID = id;
    preflight.checkedAt = Date(763'637'510);
    std::set<std::string> selected;
    for (const char* name : {"Pixel_8_API_34", "Pixel_Tablet_API_33", "Wear_OS_API_30"}) {
        DevProfileGuidedReviewItem item;
        item.id = name;
        item.title = name;
        item.kind = DevProfileGuidedReviewItem::Kind::deviceBundle;
        item.removalPaths = {"/home/user/.android/avd/" + std::string(name) + ".avd"};
        if (selected.size() < 2)
            selected.insert(item.removalPaths.front());
        preflight.reviewItems.push_back(item);
    }
    DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
    preflights[id] = preflight;
    slice.setDevProfileGuidedPreflight(preflights);
    slice.setDevProfileSelectedPaths({{id, selected}});
}

void DevCleanupFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

void DevCleanupFixture::showBlockedAccess(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    const std::string root = slice.devCleanupAccessGroups().front().rootPath;
    slice.setDevCleanupAccessDiagnostics(
        {{"Developer caches", root, PermissionAccessStatus::blocked, "",
          PermissionRecoveryHint::chooseFolder}});
}

void DevCleanupFixture::openDevCleanup(ShellViewModel* viewModel) const {
    viewModel->frame()->setSelectedDestination(SidebarDestination::devCleanup);
}

} // namespace kelvane::testing

/*
 * Fills the Dev Cleanup slice with fixed detections, readiness states, dry runs and preflights, so
 * its screens can be shown without probing the machine. A profile's data is spread over several
 * maps keyed by DevProfileID, and the methods keep paths and byte counts consistent between them.
 * Some methods hand over complete new lists and maps, while others read the current ones, add to
 * them and write them back, so those build on an earlier call such as showProfiles. Apart from
 * showSafeCachesOnDisk, which creates real files, the paths are plain text under /home/user.
 */
#include "KelvaneQuick/DevCleanupFixture.h"

#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kelvane::testing {

namespace {

// Pairs a profile from the default catalogue with made-up paths and a size, so titles and other
// profile details are the catalogue's own. The id has to be in that catalogue, because the search
// result is dereferenced directly. The profile is copied into the result, which therefore outlives
// the local catalogue.
DevProfileDetection detection(DevProfileID id, std::vector<std::string> paths, std::int64_t bytes) {
    const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
    const auto profile = std::find_if(catalogue.begin(), catalogue.end(),
                                      [id](const DevProfile& entry) { return entry.id == id; });
    return {*profile, std::move(paths), bytes};
}

} // namespace

// Sets up the base state that several other methods extend. The Cargo registry's entries agree
// with one another: two detected paths, two items attempted and two folders in the summary, with
// 1,250,000,000 bytes both detected and freed by the dry run. Change one of them and the others
// have to follow.
void DevCleanupFixture::showProfiles(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    slice.setDevCleanupAccessLastCheckedAt(Date(763'637'400));
    // The times form a sequence: the refresh ends 95 seconds after the access check, and the
    // preflight below is stamped 5 seconds after that.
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
    // Gradle is the one profile given a state here, and its detection above carries 0 bytes to
    // match a size that is still being measured.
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

// Reuses sizes from showProfiles for other profiles, but gives the Cargo registry just its cache
// folder.
void DevCleanupFixture::showLongTitledProfiles(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    slice.setDevProfileDetections({
        detection(DevProfileID::yarnCache, {"/home/user/.yarn/berry/cache"}, 96'500'000),
        detection(DevProfileID::goModuleDownloadCache, {"/home/user/go/pkg/mod/cache/download"},
                  412'000'000),
        detection(DevProfileID::rustCargoRegistry, {"/home/user/.cargo/registry/cache"},
                  1'250'000'000),
        detection(DevProfileID::androidEmulatorArtifacts, {"/home/user/.android/avd"}, 11'100'000),
    });
    // The empty maps drop what showProfiles left behind. Without them the Cargo registry, which is
    // in both lists, would still carry the earlier dry run and preflight.
    slice.setDevProfileReadinessStates({});
    slice.setDevProfileDryRunResults({});
    slice.setDevProfileGuidedPreflight({});
}

// Builds folders that a cleanup can really move, so the paths start at the view model's own home
// instead of the fixed /home/user. The view model must therefore have a home folder the test may
// write to.
void DevCleanupFixture::showSafeCachesOnDisk(ShellViewModel* viewModel) const {
    const std::string home = viewModel->container().home.path();
    std::vector<DevProfileDetection> detections;
    for (const auto& [id, folder] : std::initializer_list<std::pair<DevProfileID, const char*>>{
             {DevProfileID::xcodeDerivedData, "Library/Developer/Xcode/DerivedData"},
             {DevProfileID::goModuleDownloadCache, "go/pkg/mod/cache/download"},
             {DevProfileID::npmCache, ".npm"},
             {DevProfileID::yarnCache, ".yarn/berry/cache"},
             {DevProfileID::pythonPipCache, ".cache/pip"},
             {DevProfileID::gradleCaches, ".gradle/caches"},
             {DevProfileID::androidSdkCache, ".android/cache"},
             {DevProfileID::androidEmulatorArtifacts, ".android/avd"},
             {DevProfileID::rustCargoRegistry, ".cargo/registry/cache"},
             {DevProfileID::dockerData, ".docker"}}) {
        const std::string path = home + "/" + folder;
        // Creates missing parents too and accepts a folder that already exists, so a second call
        // on the same home works. A failure throws.
        std::filesystem::create_directories(path);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the detection is recorded. The 4096 bytes written equal the size
        // reported on the next line.
        std::ofstream(path + "/entry.bin") << std::string(4096, 'x');
        detections.push_back(detection(id, {path}, 4096));
    }
    DevCleanupSlice& slice = *viewModel->devCleanup();
    slice.setDevProfileDetections(std::move(detections));
    // Clears per-profile data from an earlier call, whose /home/user paths would not match the
    // folders just created.
    slice.setDevProfileReadinessStates({});
    slice.setDevProfileDryRunResults({});
    slice.setDevProfileGuidedPreflight({});
}

void DevCleanupFixture::showFailedContainerEstimate(ShellViewModel* viewModel) const {
    // The map passed on holds Docker's entry alone; the sizing state that showProfiles gave Gradle
    // is not carried over.
    viewModel->devCleanup()->setDevProfileReadinessStates(
        {{DevProfileID::dockerData, DevProfileReadinessState::failedEstimate}});
}

// Describes a refresh stopped between two profiles, 12.6 seconds after it began. The counts have
// to agree: all 7 profiles are discovered, and the 3 completed are the 3 measured.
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

// Adds to the current detections and preflights, so earlier profiles stay on screen. A second call
// appends another detection for the same profile, while its preflight is merely replaced, as that
// map is keyed by id.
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
        // Ticks the first two items: the set holds 0 and then 1 path when the two Pixel devices
        // arrive, and 2 when Wear_OS_API_30 does, which stays unticked. The selection is made of
        // removal paths, not item ids.
        if (selected.size() < 2)
            selected.insert(item.removalPaths.front());
        preflight.reviewItems.push_back(item);
    }
    // Edits a copy of the map so that the preflights of other profiles survive the write.
    DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
    preflights[id] = preflight;
    slice.setDevProfileGuidedPreflight(preflights);
    slice.setDevProfileSelectedPaths({{id, selected}});
}

namespace {

// Makes an item whose id doubles as its title and whose primary path is also its sole removal
// path. Callers with more to remove, such as an .ini file beside a device, append to removalPaths
// afterwards.
DevProfileGuidedReviewItem reviewItem(std::string id, std::string path, std::int64_t bytes,
                                      DevProfileGuidedReviewItem::Kind kind) {
    DevProfileGuidedReviewItem item;
    // The id is copied here and moved on the next line, and the path below is treated the same
    // way; swapping either pair would leave the copy reading a moved-from string.
    item.id = id;
    item.title = std::move(id);
    item.primaryPath = path;
    item.removalPaths = {std::move(path)};
    item.bytes = bytes;
    item.kind = kind;
    return item;
}

// Gives the guided reviews a common check time, later than those of showProfiles and
// showVirtualDeviceReview. Summary lines, warnings, blockers and commands start empty for the
// caller to fill in.
DevProfileGuidedPreflight preflightOf(DevProfileID id,
                                      std::vector<DevProfileGuidedReviewItem> items) {
    DevProfileGuidedPreflight preflight;
    preflight.profileID = id;
    preflight.checkedAt = Date(763'637'520);
    preflight.reviewItems = std::move(items);
    return preflight;
}

} // namespace

// Collects five preflights in one local map and writes it once at the end. Docker and the Cargo
// registry get no detection here, because showProfiles has already added theirs; the other three
// are appended. Item sizes add up to the detected size: two devices of 3.2 GB make 6.4 GB,
// archives of 600 and 300 MB make 900 MB, and the Cargo folders make 1.25 GB.
void DevCleanupFixture::showGuidedReviews(ShellViewModel* viewModel) const {
    using Kind = DevProfileGuidedReviewItem::Kind;
    DevCleanupSlice& slice = *viewModel->devCleanup();
    std::vector<DevProfileDetection> detections = slice.devProfileDetections();
    detections.push_back(detection(DevProfileID::androidEmulatorArtifacts,
                                   {"/home/user/.android/avd"}, 6'400'000'000));
    detections.push_back(detection(DevProfileID::xcodeArchives,
                                   {"/home/user/Library/Developer/Xcode/Archives"}, 900'000'000));
    detections.push_back(
        detection(DevProfileID::podmanData, {"/home/user/.local/share/containers"}, 2'100'000'000));
    slice.setDevProfileDetections(detections);

    DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
    // No review items are passed, so this preflight consists of its blocker, usage lines and
    // suggested commands.
    DevProfileGuidedPreflight docker = preflightOf(DevProfileID::dockerData, {});
    docker.blockers = {"docker CLI not found in app environment. Install runtime CLI and ensure "
                       "standard path symlink is available (for Docker Desktop: "
                       "/usr/local/bin/docker)."};
    docker.summaryLines = {"Usage Images: 12.3GB total · reclaimable 1.2GB (45%) · active 3/5.",
                           "Usage Build Cache: 2GB total · reclaimable 2GB (100%) · active 0/4."};
    docker.suggestedCommands = {"docker system df", "docker builder prune -f"};
    preflights[DevProfileID::dockerData] = docker;

    std::vector<DevProfileGuidedReviewItem> avds;
    for (const char* name : {"a", "b"}) {
        const std::string root = "/home/user/.android/avd/" + std::string(name);
        DevProfileGuidedReviewItem avd =
            reviewItem(name, root + ".avd", 3'200'000'000, Kind::deviceBundle);
        avd.secondaryPaths = {root + ".ini"};
        // Removing a device means removing both its .avd folder and its .ini file, so the second
        // path is in removalPaths as well as in secondaryPaths.
        avd.removalPaths.push_back(root + ".ini");
        avds.push_back(avd);
    }
    preflights[DevProfileID::androidEmulatorArtifacts] =
        preflightOf(DevProfileID::androidEmulatorArtifacts, avds);

    const std::string archives = "/home/user/Library/Developer/Xcode/Archives/2024-03-05/";
    preflights[DevProfileID::xcodeArchives] = preflightOf(
        DevProfileID::xcodeArchives, {reviewItem("Kelvane 1.2", archives + "Kelvane 1.2.xcarchive",
                                                 600'000'000, Kind::archiveBundle),
                                      reviewItem("Kelvane 1.1", archives + "Kelvane 1.1.xcarchive",
                                                 300'000'000, Kind::archiveBundle)});

    const std::string cargo = "/home/user/.cargo/registry/";
    DevProfileGuidedPreflight registry =
        preflightOf(DevProfileID::rustCargoRegistry,
                    {reviewItem("cache", cargo + "cache", 1'000'000'000, Kind::folderArtifact),
                     reviewItem("index", cargo + "index", 250'000'000, Kind::folderArtifact)});
    // Takes over the text showProfiles wrote for this profile, and must run before the entry is
    // replaced below. If showProfiles was not called, operator[] inserts an empty preflight and
    // both lists are empty.
    registry.summaryLines = preflights[DevProfileID::rustCargoRegistry].summaryLines;
    registry.warnings = preflights[DevProfileID::rustCargoRegistry].warnings;
    preflights[DevProfileID::rustCargoRegistry] = registry;
    // The path has to equal the removal path of the "cache" item exactly, as the selection refers
    // to items by path. The "index" item is left out and so stays unticked.
    slice.setDevProfileSelectedPaths({{DevProfileID::rustCargoRegistry, {cargo + "cache"}}});

    DevProfileGuidedPreflight podman = preflightOf(DevProfileID::podmanData, {});
    podman.summaryLines = {"CLI: /usr/bin/podman", "Version: podman version 4.3.1"};
    podman.blockers = {"Runtime appears active. Stop containers/machine before cleanup."};
    podman.suggestedCommands = {"podman ps", "podman system df"};
    preflights[DevProfileID::podmanData] = podman;
    slice.setDevProfileGuidedPreflight(preflights);
}

// Appends two detections and their preflights to the current ones and leaves selected paths alone.
// Item sizes again add up to the detections: 3 + 2 + 1.5 + 0.8 GB is 7.3 GB for the simulators,
// and 4 + 3 + 2 + 0.1 GB is 9.1 GB for device support.
void DevCleanupFixture::showXcodeDeviceReviews(ShellViewModel* viewModel) const {
    using Kind = DevProfileGuidedReviewItem::Kind;
    DevCleanupSlice& slice = *viewModel->devCleanup();
    const std::string simulators = "/home/user/Library/Developer/CoreSimulator";
    const std::string support = "/home/user/Library/Developer/Xcode/iOS DeviceSupport";
    std::vector<DevProfileDetection> detections = slice.devProfileDetections();
    detections.push_back(detection(DevProfileID::xcodeCoreSimulator, {simulators}, 7'300'000'000));
    detections.push_back(detection(DevProfileID::xcodeDeviceSupport, {support}, 9'100'000'000));
    slice.setDevProfileDetections(detections);

    // Takes the item by value and returns the changed copy, so it can wrap reviewItem inside the
    // lists below. Simulator devices pass {} as the model, which gives an empty identifier. The
    // Caches and Logs items skip this helper and have no metadata set.
    const auto withMetadata = [](DevProfileGuidedReviewItem item, std::string runtime,
                                 std::string model) {
        item.metadata = DevProfileGuidedReviewItem::Metadata{};
        item.metadata->runtimeName = std::move(runtime);
        item.metadata->modelIdentifier = std::move(model);
        return item;
    };
    const std::string devices = simulators + "/Devices/";
    DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
    preflights[DevProfileID::xcodeCoreSimulator] = preflightOf(
        DevProfileID::xcodeCoreSimulator,
        {withMetadata(reviewItem("iPhone 15", devices + "A1", 3'000'000'000, Kind::deviceBundle),
                      "iOS 17.2", {}),
         withMetadata(reviewItem("iPad Air", devices + "B2", 2'000'000'000, Kind::deviceBundle),
                      "iOS 17.2", {}),
         withMetadata(reviewItem("iPhone 14", devices + "C3", 1'500'000'000, Kind::deviceBundle),
                      "iOS 16.4", {}),
         reviewItem("Caches", simulators + "/Caches", 800'000'000, Kind::support)});
    preflights[DevProfileID::xcodeDeviceSupport] = preflightOf(
        DevProfileID::xcodeDeviceSupport,
        {withMetadata(reviewItem("iPhone15,2 17.2 (21C62)", support + "/iPhone15,2 17.2 (21C62)",
                                 4'000'000'000, Kind::deviceBundle),
                      "iOS 17.2", "iPhone15,2"),
         withMetadata(reviewItem("iPhone15,2 16.4 (20E247)", support + "/iPhone15,2 16.4 (20E247)",
                                 3'000'000'000, Kind::deviceBundle),
                      "iOS 16.4", "iPhone15,2"),
         withMetadata(reviewItem("iPad14,1 17.0 (21A329)", support + "/iPad14,1 17.0 (21A329)",
                                 2'000'000'000, Kind::deviceBundle),
                      "iOS 17.0", "iPad14,1"),
         reviewItem("Logs", support + "/Logs", 100'000'000, Kind::metadata)});
    slice.setDevProfileGuidedPreflight(preflights);
}

// Records the selection as it stands at the time of the call, so tick the items first; a later
// change of selection is not reflected in the stored paths or bytes. Results of other profiles are
// kept.
void DevCleanupFixture::confirmDryRun(ShellViewModel* viewModel, const QString& profileID) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    // The string must be the raw value of a DevProfileID, since the parsed result is dereferenced
    // directly.
    const DevProfileID id = *fromRawValue<DevProfileID>(profileID.toStdString());
    DevProfilePathSets dryRuns = slice.devProfileLastDryRunPaths();
    // Goes through the slice's own path standardization, so that the stored set does not depend on
    // how a path was spelled.
    dryRuns[id] = DevCleanupSlice::standardizedFilePaths(slice.selectedGuidedRemovalPaths(id));
    slice.setDevProfileLastDryRunPaths(dryRuns);
    std::map<DevProfileID, CleanupResult> results = slice.devProfileDryRunResults();
    CleanupResult result;
    // Fixed at one item however many are ticked; the byte estimate is the part that follows the
    // selection.
    result.attemptedItemsCount = 1;
    result.successfulItemsCount = 1;
    result.estimatedFreedBytes = slice.selectedGuidedReviewBytes(id);
    results[id] = result;
    slice.setDevProfileDryRunResults(results);
}

void DevCleanupFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

void DevCleanupFixture::showBlockedAccess(ShellViewModel* viewModel) const {
    DevCleanupSlice& slice = *viewModel->devCleanup();
    // Takes the root from the slice's own access groups, so the diagnostic names a folder the
    // slice knows. There must be at least one group.
    const std::string root = slice.devCleanupAccessGroups().front().rootPath;
    slice.setDevCleanupAccessDiagnostics(
        {{"Developer caches", root, PermissionAccessStatus::blocked, "",
          PermissionRecoveryHint::chooseFolder}});
}

void DevCleanupFixture::openDevCleanup(ShellViewModel* viewModel) const {
    viewModel->frame()->setSelectedDestination(SidebarDestination::devCleanup);
}

} // namespace kelvane::testing

/*
 * Finds which developer-tool folders exist under a home folder, measures them and reports progress
 * as a stream of events. refreshEvents sends the opening event, hands a RefreshRun to the task
 * pool and returns the reading end of the channel at once. The run resolves each catalogue entry
 * to its existing paths, measures the entries that have some on the same pool, and ends with a
 * list covering the whole catalogue. Catalogue order decides the order of discovery and of that
 * final list, while sizes are reported as they complete. One stop token, taken from the channel,
 * reaches both the run and its measuring tasks.
 */
#include "DevProfiles/DefaultDevProfilesProvider.h"

#include "DevProfiles/CompletionOrderTasks.h"
#include "DevProfiles/DevProfileSizing.h"
#include "Platform/HomeDirectory.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <thread>
#include <unordered_map>

namespace kelvane {

namespace {

using Event = DevProfileRefreshEvent;
using EventProducer = AsyncChannel<DevProfileRefreshEvent>::Producer;

DevProfile makeProfile(DevProfileID id, std::string title, DevProfileEcosystem ecosystem,
                       RiskLevel risk, std::vector<std::string> paths,
                       std::optional<std::string> guidance = std::nullopt) {
    return {id, std::move(title), ecosystem, risk, std::move(paths), true, std::move(guidance)};
}

// Accepts one leading plus sign, which from_chars itself refuses, and then requires the digits to
// fill the whole text. "+4" gives 4, while "", "++4", "4x" and a number too large for 64 bits give
// none.
std::optional<std::int64_t> parsedWholeNumber(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.starts_with('+'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Gives every catalogue entry a detection with no paths and size 0, which finalList then
// overwrites for the profiles that were measured.
std::vector<DevProfileDetection> baseDetections(const std::vector<DevProfile>& catalog) {
    std::vector<DevProfileDetection> detections;
    detections.reserve(catalog.size());
    for (const DevProfile& profile : catalog)
        detections.push_back({profile, {}, 0});
    return detections;
}

/// One refresh: the producer task's whole work after the first event.
class RefreshRun {
public:
    RefreshRun(TaskPool& pool, std::vector<DevProfile> catalog, DevProfilePaths paths,
               std::function<int()> workerCount, EventProducer events)
        : pool_(pool), catalog_(std::move(catalog)), paths_(std::move(paths)),
          workerCount_(std::move(workerCount)), events_(std::move(events)) {}

    // Sends the events in a fixed order: discovery per profile, the end of discovery, the start of
    // measuring, the sizes, then Finished. With three profiles of which the first and third have
    // paths, the ProfileDiscovered events carry 1 and 2 of 3, the progress events 1, 2 and 3 of 3,
    // and measuring starts with a count of 2.
    void run(const std::stop_token& stop) {
        const int total = static_cast<int>(catalog_.size());
        std::vector<ResolvedProfileSeed> seeds;
        seeds.reserve(catalog_.size());
        for (int index = 0; index < total; ++index)
            seeds.push_back(DefaultDevProfilesProvider::resolveProfileSeed(
                index, catalog_[static_cast<std::size_t>(index)], paths_));

        std::vector<ResolvedProfileSeed> toMeasure;
        for (const ResolvedProfileSeed& seed : seeds) {
            if (stop.stop_requested()) {
                // A stop during discovery ends the stream here, so a reader can see it close
                // without a Finished event.
                events_.finish();
                return;
            }
            // A profile with no existing path is not announced or measured, but it still counts
            // towards progress and still appears in the final list with size 0.
            if (!seed.existingPaths.empty()) {
                toMeasure.push_back(seed);
                send(Event::ProfileDiscovered{{seed.profile, seed.existingPaths, 0},
                                              static_cast<int>(toMeasure.size()),
                                              total});
            }
            send(Event::PhaseProgress{DevProfileRefreshPhase::discoveringRoots, seed.orderIndex + 1,
                                      total});
        }
        send(Event::PhaseFinished{DevProfileRefreshPhase::discoveringRoots, total, total});
        send(Event::PhaseStarted{DevProfileRefreshPhase::measuringSizes,
                                 static_cast<int>(toMeasure.size())});

        const std::vector<DevProfileDetection> measured = measure(toMeasure, stop);
        send(Event::Finished{finalList(measured)});
        events_.finish();
    }

private:
    // Takes the bare event case and wraps it in Event, so callers name only the case they send.
    template <typename Case>
    void send(Case value) {
        events_.send(Event{std::move(value)});
    }

    // Blocks until every started task is done, which is why the work lambda may hold `seeds` by
    // reference. The results are taken on this thread and not in the pool tasks, so the vector
    // they are collected in needs no lock.
    std::vector<DevProfileDetection> measure(const std::vector<ResolvedProfileSeed>& seeds,
                                             const std::stop_token& stop) {
        const int count = static_cast<int>(seeds.size());
        if (seeds.empty()) {
            // run has already announced this phase, so it is closed as 0 of 0 even when there is
            // nothing to measure.
            send(Event::PhaseFinished{DevProfileRefreshPhase::measuringSizes, 0, 0});
            return {};
        }
        std::vector<std::pair<int, DevProfileDetection>> results;
        runTasksInCompletionOrder<std::pair<int, DevProfileDetection>>(
            pool_, seeds.size(), static_cast<std::size_t>(workerCount_()), stop,
            [this, &seeds](std::size_t index, std::stop_token token) {
                return DevProfileSizing::measureProfile(pool_, seeds[index], token);
            },
            [&](std::pair<int, DevProfileDetection> result) {
                // Read before the result is added, hence the 1: the first result to arrive reports
                // 1 of count, whichever seed it belongs to.
                const int completed = static_cast<int>(results.size()) + 1;
                send(Event::ProfileSized{result.second, completed, count});
                send(
                    Event::PhaseProgress{DevProfileRefreshPhase::measuringSizes, completed, count});
                // Has to come after the events above, because the move empties `result`.
                results.push_back(std::move(result));
            });
        // Tasks finish in an order that varies from run to run; sorting on the number paired with
        // each detection removes that variation from the returned list.
        std::sort(results.begin(), results.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // The first number can be below the second: a task that throws yields no result and a stop
        // keeps further seeds from starting. Five seeds with one throwing task end as 4 of 5.
        send(Event::PhaseFinished{DevProfileRefreshPhase::measuringSizes,
                                  static_cast<int>(results.size()), count});
        std::vector<DevProfileDetection> detections;
        for (auto& result : results)
            detections.push_back(std::move(result.second));
        return detections;
    }

    // Starts from the whole catalogue and replaces the measured entries in place, so the list has
    // one entry per profile in catalogue order however few were measured. An entry without a
    // result keeps its empty paths and size 0.
    std::vector<DevProfileDetection>
    finalList(const std::vector<DevProfileDetection>& measured) const {
        // The map points into `measured`, which must stay unchanged while the map is in use.
        // emplace keeps the first detection if an id occurs twice.
        std::unordered_map<DevProfileID, const DevProfileDetection*> byID;
        for (const DevProfileDetection& detection : measured)
            byID.emplace(detection.profile.id, &detection);
        std::vector<DevProfileDetection> detections = baseDetections(catalog_);
        for (DevProfileDetection& detection : detections) {
            if (const auto found = byID.find(detection.profile.id); found != byID.end())
                detection = *found->second;
        }
        return detections;
    }

    // Held by reference, so the pool has to outlive the run.
    TaskPool& pool_;
    std::vector<DevProfile> catalog_;
    DevProfilePaths paths_;
    // Called when measuring starts, not when the refresh is requested, and not at all if no
    // profile has an existing path.
    std::function<int()> workerCount_;
    EventProducer events_;
};

} // namespace

DefaultDevProfilesProvider::DefaultDevProfilesProvider(TaskPool& pool, Options options)
    : pool_(pool), options_(std::move(options)) {}

// The "~" paths are templates that resolveProfileSeed expands for the chosen home folder. Ids must
// be unique, since finalList matches results to entries by id: two entries sharing one would both
// show the same detection. Entries rated safe carry no guidance text, and each dangerous one has
// it.
std::vector<DevProfile> DefaultDevProfilesProvider::catalog() {
    using E = DevProfileEcosystem;
    using ID = DevProfileID;
    constexpr RiskLevel safe = RiskLevel::safe;
    constexpr RiskLevel caution = RiskLevel::caution;
    constexpr RiskLevel dangerous = RiskLevel::dangerous;
    // A tool's macOS location comes first and then where it keeps the same data on Linux.
    return {
        makeProfile(ID::xcodeDerivedData, "Xcode DerivedData", E::apple, safe,
                    {"~/Library/Developer/Xcode/DerivedData"}),
        makeProfile(ID::xcodeArchives, "Xcode Archives", E::apple, caution,
                    {"~/Library/Developer/Xcode/Archives"}),
        makeProfile(ID::xcodeCoreSimulator, "CoreSimulator Data", E::apple, caution,
                    {"~/Library/Developer/CoreSimulator"}),
        makeProfile(ID::xcodeDeviceSupport, "iOS DeviceSupport", E::apple, caution,
                    {"~/Library/Developer/Xcode/iOS DeviceSupport"}),
        makeProfile(ID::swiftPMCache, "SwiftPM Cache", E::apple, safe,
                    {"~/Library/Caches/org.swift.swiftpm", "~/.cache/org.swift.swiftpm"}),
        makeProfile(ID::homebrewCaches, "Homebrew Caches", E::backend, safe,
                    {"~/Library/Caches/Homebrew", "~/.cache/Homebrew"}),
        makeProfile(
            ID::jetbrainsCaches, "JetBrains IDE Caches", E::backend, safe,
            {"~/Library/Caches/JetBrains", "~/Library/Logs/JetBrains", "~/.cache/JetBrains"}),
        makeProfile(ID::npmCache, "npm Cache", E::web, safe, {"~/.npm", "~/Library/Caches/npm"}),
        makeProfile(ID::pnpmCache, "pnpm Cache", E::web, safe,
                    {"~/Library/Caches/pnpm", "~/.pnpm-store", "~/Library/pnpm/store",
                     "~/.local/share/pnpm/store", "~/.cache/pnpm"}),
        makeProfile(ID::yarnCache, "Yarn Cache", E::web, safe,
                    {"~/Library/Caches/Yarn", "~/.yarn/berry/cache", "~/.cache/yarn"}),
        makeProfile(ID::nodeCorepackCache, "Node Corepack Cache", E::web, safe,
                    {"~/.cache/node/corepack", "~/Library/Caches/node/corepack"}),
        makeProfile(ID::nodeGypCache, "Node-gyp Cache", E::web, safe,
                    {"~/.cache/node-gyp", "~/Library/Caches/node-gyp"}),
        makeProfile(ID::pythonPipCache, "Python pip Cache", E::data, safe,
                    {"~/.cache/pip", "~/Library/Caches/pip"}),
        makeProfile(ID::pythonPytestCache, "Python pytest Cache", E::data, safe,
                    {"~/.pytest_cache"}),
        makeProfile(ID::composerCache, "Composer Cache", E::backend, safe,
                    {"~/.composer/cache", "~/Library/Caches/composer", "~/.cache/composer"}),
        makeProfile(ID::goBuildCache, "Go Build Cache", E::backend, safe,
                    {"~/Library/Caches/go-build", "~/.cache/go-build"}),
        makeProfile(ID::goModuleDownloadCache, "Go Module Download Cache", E::backend, safe,
                    {"~/go/pkg/mod/cache/download"}),
        makeProfile(ID::gradleCaches, "Gradle Caches", E::android, safe, {"~/.gradle/caches"}),
        makeProfile(ID::androidSdkCache, "Android SDK Download Cache", E::android, safe,
                    {"~/.android/cache"}),
        makeProfile(ID::androidEmulatorArtifacts, "Android Emulator AVD Artifacts", E::android,
                    caution, {"~/.android/avd"},
                    "AVD cleanup can remove emulator images and snapshots. Confirm no active "
                    "Android emulator workflows depend on these artifacts."),
        makeProfile(ID::rustCargoRegistry, "Rust Cargo Registry Cache", E::backend, caution,
                    {"~/.cargo/registry/cache", "~/.cargo/registry/index", "~/.cargo/registry/src"},
                    "Cargo registry cleanup can force redownload/rebuild on next cargo "
                    "operations."),
        makeProfile(ID::rustCargoGit, "Rust Cargo Git Cache", E::backend, caution,
                    {"~/.cargo/git/checkouts", "~/.cargo/git/db"},
                    "Cargo git cache cleanup can invalidate local dependency clones used by "
                    "cargo."),
        makeProfile(ID::cocoapodsArtifacts, "CocoaPods Artifacts", E::apple, caution,
                    {"~/Library/Caches/CocoaPods", "~/.cocoapods/repos"},
                    "CocoaPods cleanup can require full pod repo refresh and slower pod install."),
        makeProfile(ID::carthageArtifacts, "Carthage Artifacts", E::apple, caution,
                    {"~/Library/Caches/org.carthage.CarthageKit", "~/Carthage/Build"},
                    "Carthage cleanup can invalidate built frameworks and trigger a full rebuild."),
        makeProfile(ID::dockerData, "Docker Runtime Data", E::containers, dangerous,
                    {"~/.docker", "~/Library/Containers/com.docker.docker/Data"},
                    "Use guided cleanup only after Docker runtime preflight. Running "
                    "containers/volumes may be impacted."),
        makeProfile(ID::colimaData, "Colima Runtime Data", E::containers, dangerous, {"~/.colima"},
                    "Use guided cleanup only when Colima is stopped. This may remove VM disks and "
                    "container runtime state."),
        makeProfile(ID::podmanData, "Podman Runtime Data", E::containers, dangerous,
                    {"~/.local/share/containers/storage"},
                    "Use guided cleanup only after Podman preflight. Active pods/containers can be "
                    "disrupted."),
    };
}

// Keeps the expanded paths that exist, in template order, and drops missing ones and empty
// folders. If "~/.npm" has content and "~/Library/Caches/npm" is missing, the npm seed holds just
// the first. stat follows links, so a link counts as what it points to, and a plain file is kept
// even at zero length.
ResolvedProfileSeed DefaultDevProfilesProvider::resolveProfileSeed(int orderIndex,
                                                                   const DevProfile& profile,
                                                                   const DevProfilePaths& paths) {
    ResolvedProfileSeed seed{orderIndex, profile, {}};
    for (const std::string& pathTemplate : profile.paths) {
        const std::string path = paths.expanded(pathTemplate);
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !(S_ISDIR(status.st_mode) && isEmptyFolder(path)))
            seed.existingPaths.push_back(path);
    }
    return seed;
}

// Answers true only after a complete listing that showed nothing but "." and "..". A folder that
// cannot be opened gives false, so resolveProfileSeed keeps it as an existing path.
bool DefaultDevProfilesProvider::isEmptyFolder(const std::string& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), ::closedir);
    if (!folder)
        return false;
    // readdir returns null both at the end and on an error and sets errno only for the error, so
    // errno must be cleared before the loop for the last line to tell them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            return false;
    }
    // A listing that broke off may have missed entries.
    return errno == 0;
}

// A positive number in the environment value wins and is capped at 8: "16" gives 8 and "1" gives
// 1, below the floor of 2 used otherwise. "0", "abc" or no value falls back to the processor count
// held between 2 and 8, so 12 processors give 8 and 1 gives 2.
int DefaultDevProfilesProvider::maxSizingConcurrency(
    const std::optional<std::string>& environmentValue, unsigned activeProcessorCount) {
    if (environmentValue) {
        const auto value =
            parsedWholeNumber(unicode::trimmedWhitespaceAndNewlines(*environmentValue));
        if (value && *value > 0)
            return static_cast<int>(std::min<std::int64_t>(*value, 8));
    }
    return static_cast<int>(std::clamp(activeProcessorCount, 2U, 8U));
}

DevProfileRefreshStream
DefaultDevProfilesProvider::refreshEvents(const std::optional<std::string>& homeDirectory) const {
    std::vector<DevProfile> profiles = catalog();
    // An explicit home folder comes first, then the one from the options if that function is set,
    // then the current user's. Of the three, only the explicit one is standardised here.
    const std::string homePath = homeDirectory              ? standardizedFilePath(*homeDirectory)
                                 : options_.defaultHomePath ? options_.defaultHomePath()
                                                            : HomeDirectory::current().path();
    auto [producer, consumer] = AsyncChannel<DevProfileRefreshEvent>::make();
    // Sent before the task is submitted, so it precedes every event of the run.
    producer.send(Event{Event::PhaseStarted{DevProfileRefreshPhase::discoveringRoots,
                                            static_cast<int>(profiles.size())}});
    // The stream's reader going away stops the producer at its next check (a superseded refresh
    // must not keep walking folders).
    const std::stop_token stop = producer.stopToken();
    // Copies what it needs from the options and does not capture the provider, so the run does not
    // depend on the provider still existing when measuring starts.
    auto workerCount = [environment = options_.environment,
                        processors = options_.activeProcessorCount] {
        return maxSizingConcurrency(environment("KELVANE_DEV_PROFILE_SIZE_MAX_CONCURRENT"),
                                    processors.value_or(std::thread::hardware_concurrency()));
    };
    // Moves the producer away, so the stop token has to be taken from it earlier. The submitted
    // lambda shares ownership of the run and keeps it alive after this method returns.
    auto run = std::make_shared<RefreshRun>(pool_, std::move(profiles),
                                            DevProfilePaths(homePath, options_.environment),
                                            std::move(workerCount), std::move(producer));
    pool_.submit(stop, [run](std::stop_token token) { run->run(token); });
    // A structured binding is not moved implicitly on return, so the std::move is needed to avoid
    // asking for a copy.
    return std::move(consumer);
}

} // namespace kelvane

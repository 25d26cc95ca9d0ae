#pragma once

#include "ActionsEngine/ActionsEngineType.h"
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateEngine/DuplicateEngineType.h"
#include "DuplicateEngine/DuplicateFolderEngineType.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressAccumulator.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgressAccumulator.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Date.h"
#include "Support/UUID.h"
#include "TestSupport/FakeEnvironment.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Shared by the duplicate review slice tests: engines whose scans stream what the test pushes,
// and completed scan results built by the real engines over files written into a fixture tree.

namespace kelvane::testing {

/// Lets the real actions engine do the work, but runs `beforeMove` right before a real move, so
/// a test can change an item after the batch check and before its own last check.
class InterceptingActionsEngine final : public ActionsEngineType {
public:
    InterceptingActionsEngine(std::shared_ptr<const ActionsEngineType> engine,
                              std::function<void()> beforeMove)
        : engine_(std::move(engine)), beforeMove_(std::move(beforeMove)) {}

    CleanupResult perform(CleanupActionKind action, const std::vector<std::string>& paths,
                          bool dryRun) const override {
        return engine_->perform(action, paths, dryRun);
    }
    CleanupResult performWithPrecheck(CleanupActionKind action,
                                      const std::vector<std::string>& paths, bool dryRun,
                                      const CleanupPrecheck& precheck) const override {
        if (!dryRun)
            beforeMove_();
        return engine_->performWithPrecheck(action, paths, dryRun, precheck);
    }
    CleanupUndoResult undo(const std::vector<TrashUndoRecord>& records) const override {
        return engine_->undo(records);
    }
    const ElevatedRemoving& elevatedRemover() const override { return engine_->elevatedRemover(); }

private:
    std::shared_ptr<const ActionsEngineType> engine_;
    std::function<void()> beforeMove_;
};

/// The scans one scripted engine was asked for, each with the producer side of its stream. Every
/// member may be called from any thread: the slice asks for scans on the task pool while the test
/// pushes events from the main thread.
template <typename Event, typename Configuration>
class ScriptedDuplicateScans {
public:
    using Consumer = typename AsyncChannel<Event>::Consumer;

    /// How many scans were asked for so far.
    std::size_t scanCount() const {
        const std::lock_guard lock(mutex_);
        return scans_.size();
    }

    /// Blocks until at least `count` scans were asked for; false after `timeout`.
    bool waitForScans(std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        std::unique_lock lock(mutex_);
        return scanStarted_.wait_for(lock, timeout, [&] { return scans_.size() >= count; });
    }

    std::string root(std::size_t scan) const {
        const std::lock_guard lock(mutex_);
        return scans_.at(scan).root;
    }

    Configuration configuration(std::size_t scan) const {
        const std::lock_guard lock(mutex_);
        return scans_.at(scan).configuration;
    }

    /// Sends `event` on the stream of scan `scan` (the latest by default); false when its reader
    /// has stopped reading or the stream ended.
    bool send(Event event, std::optional<std::size_t> scan = std::nullopt) {
        return withProducer(scan, [&](auto& producer) { return producer.send(std::move(event)); });
    }

    /// Ends the stream of the scan normally.
    void finish(std::optional<std::size_t> scan = std::nullopt) {
        withProducer(scan, [](auto& producer) {
            producer.finish();
            return true;
        });
    }

    /// Ends the stream of the scan with `error`, as an engine whose scan failed.
    template <typename Error>
    void fail(Error error, std::optional<std::size_t> scan = std::nullopt) {
        withProducer(scan, [&](auto& producer) {
            producer.finish(std::make_exception_ptr(std::move(error)));
            return true;
        });
    }

    /// True once the reader of the scan's stream stopped reading (cancelled or went away).
    bool readerStopped(std::optional<std::size_t> scan = std::nullopt) {
        return withProducer(scan,
                            [](auto& producer) { return producer.stopToken().stop_requested(); });
    }

protected:
    Consumer begin(const std::string& root, const Configuration& configuration) {
        auto [producer, consumer] = AsyncChannel<Event>::make();
        {
            const std::lock_guard lock(mutex_);
            scans_.push_back({root, configuration, std::move(producer)});
        }
        scanStarted_.notify_all();
        return std::move(consumer);
    }

private:
    struct Scan {
        std::string root;
        Configuration configuration;
        typename AsyncChannel<Event>::Producer producer;
    };

    template <typename Action>
    bool withProducer(std::optional<std::size_t> scan, Action action) {
        const std::lock_guard lock(mutex_);
        if (scans_.empty())
            throw std::logic_error("no scan was asked for");
        return action(scans_.at(scan.value_or(scans_.size() - 1)).producer);
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable scanStarted_;
    std::vector<Scan> scans_;
};

/// A file duplicate engine whose streams carry what the test sends, ends or fails.
class ScriptedDuplicateEngine final
    : public DuplicateEngineType,
      public ScriptedDuplicateScans<DuplicateScanEvent, DuplicateScanConfiguration> {
public:
    DuplicateScanEventStream scan(const std::string& root,
                                  const DuplicateScanConfiguration& configuration) override {
        return begin(root, configuration);
    }
};

/// A folder duplicate engine whose streams carry what the test sends, ends or fails.
class ScriptedDuplicateFolderEngine final
    : public DuplicateFolderEngineType,
      public ScriptedDuplicateScans<DuplicateFolderScanEvent, DuplicateFolderScanConfiguration> {
public:
    DuplicateFolderScanEventStream
    scan(const std::string& root, const DuplicateFolderScanConfiguration& configuration) override {
        return begin(root, configuration);
    }
};

/// Writes `contents` to `path`, creating its folders.
inline void writeDuplicateFixtureFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

/// Three groups of identical files under `root`, each group with its own size: a document in
/// Documents, Downloads and Desktop; a picture in Pictures and Downloads; a song in Music and
/// Backup. The paths of each group in that order.
inline std::vector<std::vector<std::string>> writeDuplicateFileTree(const std::string& root) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> groups = {
        {std::string(300, 'd'),
         {root + "/Documents/report.pdf", root + "/Downloads/report.pdf",
          root + "/Desktop/report copy.pdf"}},
        {std::string(200, 'p'), {root + "/Pictures/photo.jpg", root + "/Downloads/photo.jpg"}},
        {std::string(100, 's'), {root + "/Music/song.mp3", root + "/Backup/song.mp3"}},
    };
    std::vector<std::vector<std::string>> paths;
    for (const auto& [contents, group] : groups) {
        for (const std::string& path : group)
            writeDuplicateFixtureFile(path, contents);
        paths.push_back(group);
    }
    writeDuplicateFixtureFile(root + "/Documents/unique.txt", "only one of me");
    return paths;
}

/// Two pairs of identical folder trees under `root`: "Albums/Summer" and "Backup/Summer" (two
/// pictures and a note), "Projects/Notes" and "Archive/Notes" (two texts). The folder paths of
/// each pair.
inline std::vector<std::vector<std::string>> writeDuplicateFolderTree(const std::string& root) {
    const auto summer = [](const std::string& folder) {
        writeDuplicateFixtureFile(folder + "/beach.jpg", std::string(400, 'b'));
        writeDuplicateFixtureFile(folder + "/sunset.jpg", std::string(350, 's'));
        writeDuplicateFixtureFile(folder + "/note.txt", "summer");
    };
    const auto notes = [](const std::string& folder) {
        writeDuplicateFixtureFile(folder + "/monday.txt", std::string(120, 'm'));
        writeDuplicateFixtureFile(folder + "/tuesday.txt", std::string(90, 't'));
    };
    const std::vector<std::vector<std::string>> pairs = {
        {root + "/Albums/Summer", root + "/Backup/Summer"},
        {root + "/Projects/Notes", root + "/Archive/Notes"},
    };
    summer(pairs[0][0]);
    summer(pairs[0][1]);
    notes(pairs[1][0]);
    notes(pairs[1][1]);
    // Unique content beside the copies, so no parent folders are copies of each other.
    writeDuplicateFixtureFile(root + "/Albums/Winter/snow.jpg", std::string(410, 'w'));
    writeDuplicateFixtureFile(root + "/Projects/todo.txt", "finish the notes");
    return pairs;
}

/// Reads every event of `stream` into `apply`; rethrows the stream's error.
template <typename Stream, typename Apply>
void drainDuplicateFixtureStream(Stream stream, Apply apply) {
    while (auto event = stream.next())
        apply(*event);
}

/// The completed exact-file result of a real scan of `root` (see writeDuplicateFileTree): every
/// file of at least one byte, nothing excluded, groups with their full-hash proofs and the
/// records the removal re-check compares. Status "Duplicate review finished.".
inline DuplicateReviewProgressSnapshot completedDuplicateFileSnapshot(const std::string& root,
                                                                      LocalizationLookup& lookup,
                                                                      UUID runID = UUID::random()) {
    TaskPool pool;
    DefaultDuplicateEngine engine(pool, nullptr);
    const DuplicateScanConfiguration configuration(
        1, 65'536, 1'048'576, 1,
        DuplicateScanPolicy({}, {}, std::nullopt, false, false, true,
                            DuplicateCloudScanHandling::localMaterializedOnly),
        {}, std::nullopt, DuplicateScanLogger::disabled(), std::nullopt,
        std::make_shared<const DefaultDuplicateCloudProviderStateResolver>());
    const Date start = Date::now();
    DuplicateReviewProgressAccumulator accumulator(
        runID, std::filesystem::path(root).filename().string(), root, start,
        DuplicateReviewLogger::disabled(), lookup);
    drainDuplicateFixtureStream(
        engine.scan(root, configuration),
        [&](const DuplicateScanEvent& event) { accumulator.apply(event, Date::now()); });
    return accumulator.snapshot({"", "Duplicate review finished."});
}

inline DuplicateReviewScanState completedDuplicateFileScanState(const std::string& root,
                                                                LocalizationLookup& lookup) {
    return {DuplicateReviewScanState::Completed{completedDuplicateFileSnapshot(root, lookup)}};
}

/// The completed exact-folder result of a real folder scan of `root` (see
/// writeDuplicateFolderTree), with the proofs the folder re-check compares. Status "Exact folder
/// review finished.".
inline DuplicateFolderReviewProgressSnapshot
completedDuplicateFolderSnapshot(const std::string& root, LocalizationLookup& lookup,
                                 UUID runID = UUID::random()) {
    TaskPool pool;
    DefaultDuplicateFolderEngine engine(pool, nullptr);
    const DuplicateFolderScanConfiguration configuration(
        65'536, 1'048'576, 1, DuplicateCloudScanHandling::localMaterializedOnly,
        std::make_shared<const DefaultDuplicateCloudProviderStateResolver>(), {}, std::nullopt,
        DuplicateFolderPackagePolicy::boundary,
        {std::string(DuplicateFolderMetadataExclusionPolicy::currentVersion), {}, {"._"}},
        DuplicateScanLogger::disabled(), std::nullopt);
    auto accumulator = DuplicateFolderReviewProgressAccumulator::start(
        runID, std::filesystem::path(root).filename().string(), root, Date::now(),
        DuplicateReviewLogger::disabled());
    drainDuplicateFixtureStream(engine.scan(root, configuration),
                                [&](const DuplicateFolderScanEvent& event) {
                                    accumulator.apply(event, Date::now(), lookup);
                                });
    return accumulator.snapshot({"", "Exact folder review finished."});
}

inline DuplicateFolderReviewScanState
completedDuplicateFolderScanState(const std::string& root, LocalizationLookup& lookup) {
    return {
        DuplicateFolderReviewScanState::Completed{completedDuplicateFolderSnapshot(root, lookup)}};
}

/// One run for the completed scans a test shows in turn, so that a later one reads as a new result
/// of the same run.
inline const UUID completedScanRunID = UUID::random();

/// A completed exact-file scan of `groups` by the run `completedScanRunID`, updated
/// `updatedAt` seconds after 1970.
inline DuplicateReviewScanState completedFileScan(std::vector<DuplicateReviewGroupPreview> groups,
                                                  double updatedAt = 2000) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.runID = completedScanRunID;
    snapshot.updatedAt = Date::fromSecondsSince1970(updatedAt);
    snapshot.groups = std::move(groups);
    return {DuplicateReviewScanState::Completed{std::move(snapshot)}};
}

/// A completed exact-file scan of `groups` by a run of its own.
inline DuplicateReviewScanState completedState(std::vector<DuplicateReviewGroupPreview> groups,
                                               Date updatedAt = Date(500)) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.updatedAt = updatedAt;
    snapshot.groups = std::move(groups);
    return {DuplicateReviewScanState::Completed{std::move(snapshot)}};
}

/// Whether the log line holds `text`; lines end with their line break.
inline bool holds(const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
}

/// A view model over the fixture home whose duplicate engines are the scripted ones, whose
/// review logger writes every level into `logLines` and whose crash-reporting client runs
/// (sending nowhere), so its tags and breadcrumbs can be read. Tests derive from it together
/// with ::testing::Test.
class DuplicatesSliceFixture : public ViewModelFixture {
public:
    DuplicatesSliceFixture() {
        adjustContainer = [this](AppContainer& container) {
            container.duplicateEngine = fileEngine;
            container.duplicateFolderEngine = folderEngine;
        };
        crashReporting.start(
            [](CrashReportingOptions& options) { options.dsn = "http://key@127.0.0.1:1/1"; });
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.environmentVariables =
                fakeEnvironment({{std::string(DuplicateReviewLogger::levelVariable), "debug"}});
            environment.crashReporting = &crashReporting;
        };
    }

    /// Makes the view model (once) and returns its duplicate review slice.
    DuplicatesSlice& slice() {
        if (!viewModel)
            viewModel = makeViewModel();
        return *viewModel->duplicates();
    }

    /// The review log lines so far that contain `text`.
    std::vector<std::string> reviewLogLines(std::string_view text) {
        const std::lock_guard lock(logMutex);
        std::vector<std::string> lines;
        for (const std::string& line : logLines)
            if (line.starts_with("[DuplicateReview]") && line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    /// The categories of the breadcrumbs so far, oldest first.
    std::vector<std::string> breadcrumbCategories() const {
        std::vector<std::string> categories;
        for (const CrashReportBreadcrumb& breadcrumb : crashReporting.breadcrumbs())
            categories.push_back(breadcrumb.category);
        return categories;
    }

    CrashReportingClient crashReporting{"1.0", [](std::string_view) {}};
    std::shared_ptr<ScriptedDuplicateEngine> fileEngine =
        std::make_shared<ScriptedDuplicateEngine>();
    std::shared_ptr<ScriptedDuplicateFolderEngine> folderEngine =
        std::make_shared<ScriptedDuplicateFolderEngine>();
    std::unique_ptr<ShellViewModel> viewModel;
};

} // namespace kelvane::testing

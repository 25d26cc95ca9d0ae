// Times a scan inside the running application: a KelvaneApp on a fresh data home with its window
// offscreen, while a stall monitor measures how late the main thread answers.
// --mode bare drains the container's scanner on a worker thread while the main loop idles: the
// machine's own walk time and jitter. --mode pipeline starts the scan as the user does and runs
// until the completed scan's disk map is usable, then on to the end of its post-processing.
// --mode restore starts twice on the data home a pipeline run left (--data-home): the first
// start restores the latest session and its disk map from the cache file, expands a collapsed
// folder and loads the first largest-items page; the second, with the cache file removed,
// restores the map from the node file; with ROOT, a third start restores the map again and then
// scans ROOT as the user would right after a restart. The peak resident memory of each start is
// measured from its own beginning. Prints one JSON line. The first start also times Large Files
// searches through the list's filters, by a path fragment and by a name fragment, each cold (the
// session's first search for it) and warm (the same search again).
#include "BenchmarkProgram.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/Frame/MainThreadStallMonitor.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "Support/InMemorySettings.h"
#include "Support/Json.h"

#include <QtQml/qqmlextensionplugin.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view usage =
    "usage: kelvane-scan-pipeline-bench [ROOT] --mode "
    "bare|pipeline|restore|first-items|first-page\n"
    "       [--data-home DIR]\n"
    "  (ROOT is optional for restore: the folder to scan after the restore; first-page needs\n"
    "  no ROOT and the --data-home of a pipeline run)";
constexpr std::chrono::milliseconds stallSamplingInterval{5};
constexpr std::chrono::seconds startUpTimeout{30};

constexpr std::chrono::minutes phaseTimeout{10};

enum class Mode { bare, pipeline, restore, firstItems, firstPage };

struct Arguments {
    std::string root;
    Mode mode = Mode::bare;
    /// Kept after the run; a scratch folder is used and removed when none is given.
    std::optional<std::string> dataHome;
};

Mode parseMode(std::string_view text) {
    if (text == "bare")
        return Mode::bare;
    if (text == "pipeline")
        return Mode::pipeline;
    if (text == "restore")
        return Mode::restore;
    if (text == "first-items")
        return Mode::firstItems;
    if (text == "first-page")
        return Mode::firstPage;
    throw UsageError(fmt::format("unknown mode \"{}\"", text));
}

std::string_view modeName(Mode mode) {
    switch (mode) {
    case Mode::bare:
        return "bare";
    case Mode::pipeline:
        return "pipeline";
    case Mode::restore:
        return "restore";
    case Mode::firstItems:
        return "first-items";
    case Mode::firstPage:
        return "first-page";
    }
    return "";
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool hasMode = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--mode" && index + 1 < argc) {
            arguments.mode = parseMode(argv[++index]);
            hasMode = true;
        } else if (argument == "--data-home" && index + 1 < argc) {
            arguments.dataHome = argv[++index];
        } else if (argument.starts_with("-") || !arguments.root.empty()) {
            throw UsageError(fmt::format("unexpected argument \"{}\"", argument));
        } else {
            arguments.root = argument;
        }
    }
    if (!hasMode)
        throw UsageError("the mode is missing");
    const bool restores = arguments.mode == Mode::restore || arguments.mode == Mode::firstPage;
    if (arguments.root.empty() && !restores)
        throw UsageError("the folder to scan is missing");
    if (!arguments.dataHome && restores)
        throw UsageError("the restore needs the --data-home of a pipeline run");
    return arguments;
}

/// A private home for the application's data, cache and configuration, named in the XDG
/// variables of this process so that nothing reaches the user's own folders: the given folder,
/// kept for a later run, or a scratch folder removed at the end.
class BenchmarkDataHome {
public:
    explicit BenchmarkDataHome(const std::optional<std::string>& kept) {
        if (kept) {
            std::filesystem::create_directories(*kept);
            path_ = std::filesystem::absolute(*kept).string();
        } else {
            scratch_.emplace("kelvane-scan-pipeline-bench");
            path_ = scratch_->path();
        }
        ::setenv("XDG_DATA_HOME", (path_ + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (path_ + "/cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
    }

    const std::string& path() const { return path_; }

private:
    std::optional<ScratchFolder> scratch_;
    std::string path_;
};

using ResultStream = std::unique_ptr<FILE, decltype(&std::fclose)>;

/// The engines write their diagnostic lines to standard output: from here on they go to standard
/// error, so that standard output carries the result line alone, written to the answered stream.
ResultStream setStandardOutputAsideForResult() {
    std::fflush(stdout);
    const int resultDescriptor = ::dup(STDOUT_FILENO);
    if (resultDescriptor < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot redirect standard output");
    ResultStream stream(::fdopen(resultDescriptor, "w"), &std::fclose);
    if (!stream)
        throw std::system_error(errno, std::generic_category(), "cannot open the result stream");
    return stream;
}

/// Keeps the view model's log lines, from any thread, the moment the scan's finished line arrived
/// and the moment its scan task handed the finished scan over (its closing "finished" line).
/// Built on the main thread, it tells the main thread's lines apart, which name what the main
/// thread was doing when it stalled.
class CapturedLog {
public:
    LogSink sink() {
        return [this](std::string_view line) { receive(line); };
    }

    std::optional<Clock::time_point> scanFinishedAt() const {
        const std::lock_guard lock(mutex_);
        return scanFinishedAt_;
    }

    std::optional<Clock::time_point> handOffAt() const {
        const std::lock_guard lock(mutex_);
        return handOffAt_;
    }

    bool contains(std::string_view fragment) const {
        const std::lock_guard lock(mutex_);
        return std::ranges::any_of(lines_, [fragment](const Line& line) {
            return line.text.find(fragment) != std::string::npos;
        });
    }

    std::string text() const {
        const std::lock_guard lock(mutex_);
        std::string joined;
        for (const Line& line : lines_)
            joined += line.text;
        return joined;
    }

    /// Notes a named moment of the main thread, such as a change of the scan's state, among the
    /// lines.
    void note(std::string_view moment) { receive(fmt::format("moment: {}\n", moment)); }
    void noteFrameShown() { receive(frameShown); }

    /// The main thread's lines and moments while `stall` held it (the first few, and how many
    /// frames it showed meanwhile), else the last one before other than a frame: what it was
    /// doing then.
    std::string momentOf(const MainThreadStallMonitor::Stall& stall) const {
        constexpr std::size_t mostNamed = 8;
        const Clock::time_point stalledFrom =
            stall.endedAt - std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double, std::milli>(stall.durationMS));
        const std::lock_guard lock(mutex_);
        std::vector<std::string> during;
        std::size_t frames = 0;
        const Line* before = nullptr;
        for (const Line& line : lines_) {
            if (!line.onMainThread || line.at > stall.endedAt)
                continue;
            const bool isFrame = line.text == frameShown;
            if (line.at < stalledFrom) {
                if (!isFrame)
                    before = &line;
            } else if (isFrame) {
                ++frames;
            } else if (during.size() < mostNamed) {
                during.push_back(trimmedLine(line.text));
            }
        }
        if (during.empty() && frames == 0)
            return before ? "after: " + trimmedLine(before->text) : "before any line";
        if (frames > 0)
            during.push_back(fmt::format("{} frames shown", frames));
        return fmt::format("during: {}", fmt::join(during, " | "));
    }

private:
    struct Line {
        Clock::time_point at;
        bool onMainThread = false;
        std::string text;
    };

    static constexpr std::string_view frameShown = "moment: frame shown\n";

    static std::string trimmedLine(std::string_view text) {
        constexpr std::size_t longest = 160;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.remove_suffix(1);
        return std::string(text.substr(0, longest));
    }

    void receive(std::string_view line) {
        const Clock::time_point now = Clock::now();
        const bool onMainThread = std::this_thread::get_id() == mainThread_;
        const std::lock_guard lock(mutex_);
        if (!scanFinishedAt_ && line.starts_with("[Scan] FINISHED "))
            scanFinishedAt_ = now;
        if (!handOffAt_ && line.starts_with("[Scan] finished root="))
            handOffAt_ = now;
        lines_.push_back({now, onMainThread, std::string(line)});
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    std::optional<Clock::time_point> scanFinishedAt_;
    std::optional<Clock::time_point> handOffAt_;
};

/// The worst stalls of a watch, each with its length and the moment it held the main thread.
nlohmann::json namedStalls(const MainThreadStallMonitor::Result& stalls, const CapturedLog& log) {
    nlohmann::json named = nlohmann::json::array();
    for (const MainThreadStallMonitor::Stall& stall : stalls.worstStalls)
        named.push_back(
            {{"ms", std::round(stall.durationMS * 100) / 100}, {"moment", log.momentOf(stall)}});
    return named;
}

/// Notes, for as long as `app` lives, the changes of its scan's state, latest session, map,
/// post-processing and largest items, and each frame the window shows.
void noteMoments(KelvaneApp& app, CapturedLog& log) {
    ScanSlice* scan = app.viewModel().scan();
    const auto noteOn = [&log, scan](auto signal, std::string_view moment) {
        QObject::connect(scan, signal, scan, [&log, moment] { log.note(moment); });
    };
    noteOn(&ScanSlice::scanStateChanged, "scan state");
    noteOn(&ScanSlice::latestSessionChanged, "latest session");
    noteOn(&ScanSlice::diskMapRootNodeChanged, "disk map");
    noteOn(&ScanSlice::isScanPostProcessingChanged, "post-processing flag");
    noteOn(&ScanSlice::scanPostProcessingMessageChanged, "post-processing message");
    noteOn(&ScanSlice::largestIsLoadingChanged, "largest loading");
    QObject::connect(app.window(), &QQuickWindow::frameSwapped, scan,
                     [&log] { log.noteFrameShown(); });
}

struct Measurement {
    std::int64_t items = 0;
    double walkSeconds = 0;
    std::optional<double> finishedToUsableMapSeconds;
    /// The two parts of the above: the scan task's finishing of the map until it hands the scan
    /// over, and from there until the main thread shows the map.
    std::optional<double> finishedToHandOffSeconds;
    std::optional<double> handOffToUsableMapSeconds;
    std::optional<double> startToUsableMapSeconds;
    MainThreadStallMonitor::Result stalls;
    /// The usable map to the end of post-processing, and the worst stall meanwhile.
    std::optional<double> postProcessingSeconds;
    std::optional<double> postProcessingWorstStallMS;
    std::vector<MainThreadStallMonitor::Stall> postProcessingWorstStalls;
};

/// Large Files searches on the restored session, each from Apply to its page shown.
struct LargestSearchMeasurement {
    double pathColdSeconds = 0;
    double pathWarmSeconds = 0;
    double nameColdSeconds = 0;
    double nameWarmSeconds = 0;
};

/// The phases of two starts on one data home, and the worst stall over all of them.
struct RestoreMeasurement {
    double bootstrapToRestoredSessionSeconds = 0;
    double cacheRestoreSeconds = 0;
    double expansionSeconds = 0;
    double firstLargestPageSeconds = 0;
    double nodeFileRestoreSeconds = 0;
    LargestSearchMeasurement largestSearches;
    double measuredSeconds = 0;
    double worstStallMS = 0;
    /// The worst stalls of each phase, in the order they ran.
    std::vector<std::pair<std::string, MainThreadStallMonitor::Result>> phaseStalls;
    /// The peak resident memory of each start, from its beginning to its end.
    std::int64_t cacheStartPeakResidentBytes = 0;
    std::int64_t nodeFileStartPeakResidentBytes = 0;
};

/// A scan started right after a restore at start, when ROOT was given.
struct ScanAfterRestoreMeasurement {
    double finishedToUsableMapSeconds = 0;
    double finishedToHandOffSeconds = 0;
    double handOffToUsableMapSeconds = 0;
    double postProcessingSeconds = 0;
    std::int64_t peakResidentBytes = 0;
};

/// Ends a phase's watch of the main thread, notes its worst stall, and watches the next one.
void endPhase(MainThreadStallMonitor& monitor, RestoreMeasurement& measurement, std::string phase) {
    MainThreadStallMonitor::Result stalls = monitor.stop();
    measurement.worstStallMS = std::max(measurement.worstStallMS, stalls.worstStallMS);
    measurement.phaseStalls.emplace_back(std::move(phase), std::move(stalls));
    monitor.start(stallSamplingInterval);
}

double secondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

/// Sets the kernel's high-water mark of this process's resident memory back to what it holds
/// now, so that `peakResidentBytesSinceReset` measures what follows alone. The heap a start before
/// freed goes back to the system first: a user's restart begins in a new process, without it.
void resetPeakResident() {
    ::malloc_trim(0);
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    if (!clearRefs)
        throw std::runtime_error("cannot reset the peak resident memory");
}

/// The most memory this process has held resident since the last reset (VmHWM), in bytes.
std::int64_t peakResidentBytesSinceReset() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoll(line.substr(std::string_view("VmHWM:").size())) * 1024;
    throw std::runtime_error("no VmHWM line in /proc/self/status");
}

KelvaneApp::Configuration applicationConfiguration(const BenchmarkDataHome& home,
                                                   CapturedLog& log) {
    ShellViewModel::Environment viewModelEnvironment = ShellViewModel::Environment::current();
    viewModelEnvironment.logSink = log.sink();
    return {AppDirectories(HomeDirectory(home.path())), std::make_shared<InMemorySettings>(),
            processEnvironmentVariable, AppBundle{}, std::move(viewModelEnvironment)};
}

/// Runs the event loop until `done` holds, looking every millisecond; false at the timeout.
template <typename Condition>
bool waitUntil(Condition done, std::chrono::nanoseconds timeout = phaseTimeout) {
    if (done())
        return true;
    const Clock::time_point deadline = Clock::now() + timeout;
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (done() || Clock::now() > deadline)
            loop.quit();
    });
    poll.start(std::chrono::milliseconds(1));
    loop.exec();
    return done();
}

/// Lets the launch settle as a user's first look at the window would, so that the start-up's
/// own work is not counted as the scan's.
void waitForStartUp(KelvaneApp& app) {
    const ScanSlice& scan = *app.viewModel().scan();
    if (!waitUntil([&] { return scan.hasRestoredLatestSessionFromStore(); }, startUpTimeout))
        throw std::runtime_error("the application did not finish its start-up");
}

/// The container's scanner drained on a worker thread to the end of its stream while the main
/// loop idles.
Measurement measureBareScan(KelvaneApp& app, const std::string& root,
                            MainThreadStallMonitor& monitor) {
    const std::shared_ptr<const ScannerEngine> scanner = app.viewModel().container().scanner;
    QEventLoop loop;
    std::optional<ScanSession> session;
    Clock::time_point finishedAt;
    std::exception_ptr failure;

    monitor.start(stallSamplingInterval);
    const Clock::time_point start = Clock::now();
    std::thread worker([&] {
        try {
            ScanEventStream events = scanner->scan(root);
            while (std::optional<ScanEvent> event = events.next()) {
                if (auto* finished = std::get_if<ScanSession>(&*event)) {
                    finishedAt = Clock::now();
                    session = std::move(*finished);
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    Measurement measurement;
    measurement.stalls = monitor.stop();

    if (failure)
        std::rethrow_exception(failure);
    if (!session)
        throw std::runtime_error("the scan ended without finishing");
    measurement.items = session->stats.scannedItemsCount;
    measurement.walkSeconds = secondsBetween(start, finishedAt);
    return measurement;
}

/// From the usable map to the end of post-processing, and until its disk-map cache file is on
/// disk, so that a later restore finds it.
void measurePostProcessing(KelvaneApp& app, MainThreadStallMonitor& monitor,
                           Measurement& measurement) {
    ScanSlice& scan = *app.viewModel().scan();
    monitor.start(stallSamplingInterval);
    const Clock::time_point start = Clock::now();
    const bool ended = waitUntil([&] { return !scan.isScanPostProcessing(); });
    const Clock::time_point end = Clock::now();
    const MainThreadStallMonitor::Result stalls = monitor.stop();
    measurement.postProcessingWorstStallMS = stalls.worstStallMS;
    measurement.postProcessingWorstStalls = stalls.worstStalls;
    if (!ended)
        throw std::runtime_error("post-processing did not end");
    if (scan.scanPostProcessingMessage().startsWith(QStringLiteral("Post-processing failed")))
        throw std::runtime_error(scan.scanPostProcessingMessage().toStdString());
    measurement.postProcessingSeconds = secondsBetween(start, end);
    const std::string cacheFile = scan.diskMapCache().fileURL(scan.latestSession()->id);
    if (!waitUntil([&] { return std::filesystem::exists(cacheFile); }))
        throw std::runtime_error("the disk-map cache file was not written");
}

/// A scan started as the user starts one, until its completed state holds a usable disk map. The
/// walk ends when the scan task logs that the scanner finished.
Measurement measurePipelineScan(KelvaneApp& app, const std::string& root,
                                MainThreadStallMonitor& monitor, const CapturedLog& log) {
    ScanSlice& scan = *app.viewModel().scan();
    QEventLoop loop;
    std::optional<Clock::time_point> usableAt;
    std::optional<std::string> failure;
    const auto observe = [&] {
        const auto& state = scan.scanState().value;
        if (std::holds_alternative<ScanState::Completed>(state) && scan.diskMapRootNode()) {
            usableAt = Clock::now();
            loop.quit();
        } else if (const auto* failed = std::get_if<ScanState::Failed>(&state)) {
            failure = "the scan failed: " + failed->message;
            loop.quit();
        } else if (std::holds_alternative<ScanState::Cancelled>(state)) {
            failure = "the scan was cancelled";
            loop.quit();
        }
    };
    QObject::connect(&scan, &ScanSlice::scanStateChanged, &loop, observe);
    QObject::connect(&scan, &ScanSlice::diskMapRootNodeChanged, &loop, observe);

    monitor.start(stallSamplingInterval);
    const Clock::time_point start = Clock::now();
    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
    if (!usableAt && !failure)
        loop.exec();
    // The window reacts to the completed state in the same turn: the monitor's call, waiting
    // meanwhile, is answered first, so that the turn's length counts as the stall it is.
    QCoreApplication::processEvents();
    Measurement measurement;
    measurement.stalls = monitor.stop();

    if (failure)
        throw std::runtime_error(*failure);
    const std::optional<Clock::time_point> finishedAt = log.scanFinishedAt();
    if (!finishedAt)
        throw std::runtime_error("the scan completed without logging that the scanner finished");
    measurement.items =
        std::get<ScanState::Completed>(scan.scanState().value).session.stats.scannedItemsCount;
    measurement.walkSeconds = secondsBetween(start, *finishedAt);
    measurement.finishedToUsableMapSeconds = secondsBetween(*finishedAt, *usableAt);
    if (const std::optional<Clock::time_point> handOffAt = log.handOffAt()) {
        measurement.finishedToHandOffSeconds = secondsBetween(*finishedAt, *handOffAt);
        measurement.handOffToUsableMapSeconds = secondsBetween(*handOffAt, *usableAt);
    }
    measurement.startToUsableMapSeconds = secondsBetween(start, *usableAt);
    measurePostProcessing(app, monitor, measurement);
    return measurement;
}

/// The first collapsed folder of the map, breadth first.
std::optional<std::string> firstCollapsedFolder(const DiskMapNode& root) {
    std::deque<const DiskMapNode*> queue{&root};
    while (!queue.empty()) {
        const DiskMapNode* node = queue.front();
        queue.pop_front();
        if (node->kind == FileNodeKind::directory && !node->childrenLoaded && !node->isSynthetic)
            return node->path;
        for (const DiskMapNode& child : node->children)
            queue.push_back(&child);
    }
    return std::nullopt;
}

bool hasRestoredMap(const ScanSlice& scan) {
    return !scan.isScanPostProcessing() && scan.diskMapRootNode() &&
           scan.diskMapRootNode()->hasChildren();
}

/// One start on the data home: the time to the restored session, then to the restored map. The
/// stalls are watched from the window's first frame on: loading and first drawing the window are
/// the window's, not the restore's.
std::pair<double, double> measureStartAndMapRestore(KelvaneApp& app,
                                                    MainThreadStallMonitor& monitor,
                                                    RestoreMeasurement& measurement,
                                                    std::string_view source, CapturedLog& log) {
    const Clock::time_point start = Clock::now();
    bool firstFrameShown = false;
    if (!app.launch())
        throw std::runtime_error("the window could not be loaded");
    noteMoments(app, log);
    const QMetaObject::Connection frames =
        QObject::connect(app.window(), &QQuickWindow::frameSwapped, app.window(),
                         [&firstFrameShown] { firstFrameShown = true; });
    const bool drawn = waitUntil([&] { return firstFrameShown; }, startUpTimeout);
    QObject::disconnect(frames);
    if (!drawn)
        throw std::runtime_error("the window drew no frame");
    monitor.start(stallSamplingInterval);
    ScanSlice& scan = *app.viewModel().scan();
    if (!waitUntil([&] { return scan.hasRestoredLatestSessionFromStore(); }) ||
        !scan.latestSession())
        throw std::runtime_error("the latest session was not restored");
    const Clock::time_point restored = Clock::now();
    endPhase(monitor, measurement, fmt::format("start ({})", source));
    scan.prepareDiskMapIfNeeded();
    if (!waitUntil([&] { return hasRestoredMap(scan); }))
        throw std::runtime_error("the disk map was not restored");
    const Clock::time_point mapRestored = Clock::now();
    endPhase(monitor, measurement, fmt::format("map from the {}", source));
    return {secondsBetween(start, restored), secondsBetween(restored, mapRestored)};
}

double measureExpansion(ScanSlice& scan) {
    const std::optional<std::string> folder = firstCollapsedFolder(*scan.diskMapRootNode());
    if (!folder)
        throw std::runtime_error("the restored map has no collapsed folder to expand");
    bool done = false;
    const Clock::time_point start = Clock::now();
    scan.expandDiskMapNodeIfNeeded(*folder, [&done] { done = true; });
    if (!waitUntil([&] { return done; }))
        throw std::runtime_error("the expansion did not end");
    return secondsBetween(start, Clock::now());
}

double measureFirstLargestPage(ScanSlice& scan) {
    const Clock::time_point start = Clock::now();
    scan.reloadLargest(true);
    if (!waitUntil([&] { return !scan.largestIsLoading(); }) ||
        scan.largestNodes()->nodes().empty())
        throw std::runtime_error("the first largest-items page did not load");
    return secondsBetween(start, Clock::now());
}

/// A search the user applies in the Large Files filters, until its page is shown.
double measureLargestSearch(ScanSlice& scan, const std::string& fragment) {
    scan.setLargestSearchQuery(QString::fromStdString(fragment));
    const Clock::time_point start = Clock::now();
    scan.applyLargestFilters();
    if (!waitUntil([&] { return !scan.largestIsLoading(); }) ||
        scan.largestNodes()->nodes().empty())
        throw std::runtime_error("the search for \"" + fragment + "\" listed nothing");
    return secondsBetween(start, Clock::now());
}

/// A top folder of the synthetic tree ("Projekt 05/") and the names of about ten of its files
/// ("café 0004"), which the search finds only by walking the whole order.
LargestSearchMeasurement measureLargestSearches(ScanSlice& scan) {
    constexpr std::string_view pathFragment = "Projekt 05/";
    constexpr std::string_view nameFragment = "café 0004";
    LargestSearchMeasurement measurement;
    measurement.pathColdSeconds = measureLargestSearch(scan, std::string(pathFragment));
    measurement.pathWarmSeconds = measureLargestSearch(scan, std::string(pathFragment));
    measurement.nameColdSeconds = measureLargestSearch(scan, std::string(nameFragment));
    measurement.nameWarmSeconds = measureLargestSearch(scan, std::string(nameFragment));
    scan.setLargestSearchQuery({});
    return measurement;
}

std::string largestSearchesJson(const LargestSearchMeasurement& measurement) {
    return fmt::format("\"largestSearchPathColdSeconds\":{:.4f},"
                       "\"largestSearchPathWarmSeconds\":{:.4f},"
                       "\"largestSearchNameColdSeconds\":{:.4f},"
                       "\"largestSearchNameWarmSeconds\":{:.4f}",
                       measurement.pathColdSeconds, measurement.pathWarmSeconds,
                       measurement.nameColdSeconds, measurement.nameWarmSeconds);
}

RestoreMeasurement measureRestores(const BenchmarkDataHome& home, CapturedLog& log) {
    RestoreMeasurement measurement;
    const Clock::time_point start = Clock::now();
    std::string cacheFile;
    resetPeakResident();
    {
        KelvaneApp app(applicationConfiguration(home, log));
        MainThreadStallMonitor monitor(&app.viewModel());
        std::tie(measurement.bootstrapToRestoredSessionSeconds, measurement.cacheRestoreSeconds) =
            measureStartAndMapRestore(app, monitor, measurement, "cache file", log);
        if (!log.contains("[DiskMapCache] LOAD HIT"))
            throw std::runtime_error("the first start did not restore the map from the cache");
        ScanSlice& scan = *app.viewModel().scan();
        measurement.expansionSeconds = measureExpansion(scan);
        endPhase(monitor, measurement, "expansion");
        measurement.firstLargestPageSeconds = measureFirstLargestPage(scan);
        endPhase(monitor, measurement, "first largest page");
        measurement.largestSearches = measureLargestSearches(scan);
        endPhase(monitor, measurement, "largest searches");
        monitor.stop();
        cacheFile = scan.diskMapCache().fileURL(scan.latestSession()->id);
    }
    measurement.cacheStartPeakResidentBytes = peakResidentBytesSinceReset();
    std::filesystem::remove(cacheFile);
    resetPeakResident();
    {
        KelvaneApp app(applicationConfiguration(home, log));
        MainThreadStallMonitor monitor(&app.viewModel());
        measurement.nodeFileRestoreSeconds =
            measureStartAndMapRestore(app, monitor, measurement, "node file", log).second;
        monitor.stop();
        if (!log.contains("buildArtifacts DONE source=file"))
            throw std::runtime_error("the second start did not restore the map from the node file");
    }
    measurement.nodeFileStartPeakResidentBytes = peakResidentBytesSinceReset();
    measurement.measuredSeconds = secondsBetween(start, Clock::now());
    return measurement;
}

/// A start that restores the map from the cache, as the user's restart does, and then scans
/// `root` at once: the new scan's end to its usable map, the end of its post-processing, and the
/// start's peak resident memory.
ScanAfterRestoreMeasurement measureScanAfterRestore(const BenchmarkDataHome& home,
                                                    const std::string& root) {
    CapturedLog log;
    ScanAfterRestoreMeasurement measurement;
    resetPeakResident();
    {
        KelvaneApp app(applicationConfiguration(home, log));
        if (!app.launch())
            throw std::runtime_error("the window could not be loaded");
        noteMoments(app, log);
        waitForStartUp(app);
        ScanSlice& scan = *app.viewModel().scan();
        scan.prepareDiskMapIfNeeded();
        if (!waitUntil([&] { return hasRestoredMap(scan); }))
            throw std::runtime_error("the disk map was not restored before the second scan");
        MainThreadStallMonitor monitor(&app.viewModel());
        const Measurement scanned = measurePipelineScan(app, root, monitor, log);
        measurement.finishedToUsableMapSeconds = scanned.finishedToUsableMapSeconds.value_or(0);
        measurement.finishedToHandOffSeconds = scanned.finishedToHandOffSeconds.value_or(0);
        measurement.handOffToUsableMapSeconds = scanned.handOffToUsableMapSeconds.value_or(0);
        measurement.postProcessingSeconds = scanned.postProcessingSeconds.value_or(0);
    }
    measurement.peakResidentBytes = peakResidentBytesSinceReset();
    return measurement;
}

std::string scanAfterRestoreJson(const std::optional<ScanAfterRestoreMeasurement>& measurement) {
    if (!measurement)
        return "null";
    return fmt::format(
        "{{\"finishedToUsableMapSeconds\":{:.3f},\"finishedToHandOffSeconds\":{:.3f},"
        "\"handOffToUsableMapSeconds\":{:.3f},\"postProcessingSeconds\":{:.3f},"
        "\"peakResidentBytes\":{}}}",
        measurement->finishedToUsableMapSeconds, measurement->finishedToHandOffSeconds,
        measurement->handOffToUsableMapSeconds, measurement->postProcessingSeconds,
        measurement->peakResidentBytes);
}

/// A scan started as the user starts one, until the scan's live state first counts an item; the
/// scan is then cancelled.
double measureStartToFirstItems(KelvaneApp& app, const std::string& root) {
    ScanSlice& scan = *app.viewModel().scan();
    const auto countsAnItem = [&] {
        const auto* scanning = std::get_if<ScanState::Scanning>(&scan.scanState().value);
        return scanning && scanning->progress.scannedItemsCount > 0;
    };
    const auto hasEnded = [&] { return !scan.scanState().isScanning(); };
    const Clock::time_point start = Clock::now();
    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
    if (!waitUntil([&] { return countsAnItem() || hasEnded(); }) || !countsAnItem())
        throw std::runtime_error("the scan published no item");
    const double seconds = secondsBetween(start, Clock::now());
    scan.cancelScan();
    if (!waitUntil(hasEnded))
        throw std::runtime_error("the scan did not end once cancelled");
    return seconds;
}

/// What a restart shows in Large Files until the restored session's first page is listed.
struct FirstPageMeasurement {
    double restartToRestoredSessionSeconds = 0;
    double restartToFirstPageSeconds = 0;
    /// How long the list was empty with no busy row.
    double emptyWithoutBusySeconds = 0;
};

/// A start on the data home, from the application's construction to the first page of Large
/// Files, sampled every millisecond.
FirstPageMeasurement measureRestartToFirstLargestPage(const BenchmarkDataHome& home) {
    CapturedLog log;
    FirstPageMeasurement measurement;
    const Clock::time_point start = Clock::now();
    KelvaneApp app(applicationConfiguration(home, log));
    if (!app.launch())
        throw std::runtime_error("the window could not be loaded");
    const ScanSlice& scan = *app.viewModel().scan();
    const auto listsAPage = [&] {
        return !scan.largestIsLoading() && !scan.largestNodes()->nodes().empty();
    };
    Clock::time_point sampledAt = Clock::now();
    const bool listed = waitUntil([&] {
        const Clock::time_point now = Clock::now();
        if (scan.latestSession() && measurement.restartToRestoredSessionSeconds == 0)
            measurement.restartToRestoredSessionSeconds = secondsBetween(start, now);
        if (!scan.largestIsLoading() && scan.largestNodes()->nodes().empty())
            measurement.emptyWithoutBusySeconds += secondsBetween(sampledAt, now);
        sampledAt = now;
        return listsAPage();
    });
    if (!listed)
        throw std::runtime_error("the restored session's first largest-items page did not load");
    measurement.restartToFirstPageSeconds = secondsBetween(start, Clock::now());
    return measurement;
}

/// The worst stall of the main loop left idle for `seconds`: the machine's own jitter over the
/// time a measured phase took.
double idleWorstStallMS(QObject* mainThreadContext, double seconds) {
    MainThreadStallMonitor monitor(mainThreadContext);
    monitor.start(stallSamplingInterval);
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(seconds, 0.5)));
    waitUntil([&] { return Clock::now() >= end; });
    return monitor.stop().worstStallMS;
}

std::string jsonNumberOrNull(const std::optional<double>& value) {
    return value ? fmt::format("{:.3f}", *value) : "null";
}

void printMeasurement(FILE* stream, Mode mode, const Measurement& measurement,
                      std::optional<double> idleStallMS, const CapturedLog& log) {
    fmt::print(stream,
               "{{\"mode\":\"{}\",\"items\":{},\"walkSeconds\":{:.3f},"
               "\"finishedToUsableMapSeconds\":{},\"finishedToHandOffSeconds\":{},"
               "\"handOffToUsableMapSeconds\":{},\"startToUsableMapSeconds\":{},"
               "\"worstStallMS\":{:.2f},\"averageStallMS\":{:.3f},\"peakResidentBytes\":{},"
               "\"postProcessingSeconds\":{},\"postProcessingWorstStallMS\":{},"
               "\"idleWorstStallMS\":{},\"worstStalls\":{},\"postProcessingWorstStalls\":{}}}\n",
               modeName(mode), measurement.items, measurement.walkSeconds,
               jsonNumberOrNull(measurement.finishedToUsableMapSeconds),
               jsonNumberOrNull(measurement.finishedToHandOffSeconds),
               jsonNumberOrNull(measurement.handOffToUsableMapSeconds),
               jsonNumberOrNull(measurement.startToUsableMapSeconds),
               measurement.stalls.worstStallMS, measurement.stalls.averageStallMS,
               peakResidentBytes(), jsonNumberOrNull(measurement.postProcessingSeconds),
               jsonNumberOrNull(measurement.postProcessingWorstStallMS),
               jsonNumberOrNull(idleStallMS), namedStalls(measurement.stalls, log).dump(),
               namedStalls({.worstStalls = measurement.postProcessingWorstStalls}, log).dump());
    std::fflush(stream);
}

std::string phaseStallsJson(const RestoreMeasurement& measurement) {
    std::string members;
    for (const auto& [phase, stalls] : measurement.phaseStalls)
        members +=
            fmt::format("{}\"{}\":{:.2f}", members.empty() ? "" : ",", phase, stalls.worstStallMS);
    return members;
}

nlohmann::json namedPhaseStalls(const RestoreMeasurement& measurement, const CapturedLog& log) {
    nlohmann::json phases = nlohmann::json::object();
    for (const auto& [phase, stalls] : measurement.phaseStalls)
        phases[phase] = namedStalls(stalls, log);
    return phases;
}

void printRestoreMeasurement(FILE* stream, const RestoreMeasurement& measurement,
                             double idleStallMS,
                             const std::optional<ScanAfterRestoreMeasurement>& scanAfterRestore,
                             const CapturedLog& log) {
    fmt::print(stream,
               "{{\"mode\":\"restore\",\"bootstrapToRestoredSessionSeconds\":{:.3f},"
               "\"cacheRestoreSeconds\":{:.3f},\"nodeFileRestoreSeconds\":{:.3f},"
               "\"expansionSeconds\":{:.3f},\"firstLargestPageSeconds\":{:.3f},"
               "\"worstStallMS\":{:.2f},\"idleWorstStallMS\":{:.2f},"
               "\"phaseWorstStallsMS\":{{{}}},\"peakResidentBytes\":{},"
               "\"cacheStartPeakResidentBytes\":{},\"nodeFileStartPeakResidentBytes\":{},"
               "\"scanAfterRestore\":{},{},\"phaseWorstStalls\":{}}}\n",
               measurement.bootstrapToRestoredSessionSeconds, measurement.cacheRestoreSeconds,
               measurement.nodeFileRestoreSeconds, measurement.expansionSeconds,
               measurement.firstLargestPageSeconds, measurement.worstStallMS, idleStallMS,
               phaseStallsJson(measurement), peakResidentBytes(),
               measurement.cacheStartPeakResidentBytes, measurement.nodeFileStartPeakResidentBytes,
               scanAfterRestoreJson(scanAfterRestore),
               largestSearchesJson(measurement.largestSearches),
               namedPhaseStalls(measurement, log).dump());
    std::fflush(stream);
}

int run(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    if (!arguments.root.empty())
        requireFolder(arguments.root);
    const ResultStream result = setStandardOutputAsideForResult();
    const BenchmarkDataHome home(arguments.dataHome);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kelvane"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    CapturedLog log;
    try {
        if (arguments.mode == Mode::restore) {
            const RestoreMeasurement measurement = measureRestores(home, log);
            const double idleStall = idleWorstStallMS(&application, measurement.measuredSeconds);
            std::optional<ScanAfterRestoreMeasurement> scanAfterRestore;
            if (!arguments.root.empty())
                scanAfterRestore = measureScanAfterRestore(home, arguments.root);
            printRestoreMeasurement(result.get(), measurement, idleStall, scanAfterRestore, log);
            return 0;
        }
        if (arguments.mode == Mode::firstPage) {
            const FirstPageMeasurement measurement = measureRestartToFirstLargestPage(home);
            fmt::print(
                result.get(),
                "{{\"mode\":\"first-page\",\"restartToRestoredSessionSeconds\":{:.3f},"
                "\"restartToFirstPageSeconds\":{:.3f},\"emptyWithoutBusySeconds\":{:.3f}}}\n",
                measurement.restartToRestoredSessionSeconds, measurement.restartToFirstPageSeconds,
                measurement.emptyWithoutBusySeconds);
            return 0;
        }
        KelvaneApp app(applicationConfiguration(home, log));
        if (!app.launch())
            throw std::runtime_error("the window could not be loaded");
        noteMoments(app, log);
        waitForStartUp(app);
        if (arguments.mode == Mode::firstItems) {
            fmt::print(result.get(),
                       "{{\"mode\":\"first-items\",\"startToFirstItemsSeconds\":{:.3f}}}\n",
                       measureStartToFirstItems(app, arguments.root));
            return 0;
        }
        MainThreadStallMonitor monitor(&app.viewModel());
        const Measurement measurement =
            arguments.mode == Mode::bare ? measureBareScan(app, arguments.root, monitor)
                                         : measurePipelineScan(app, arguments.root, monitor, log);
        std::optional<double> idleStall;
        if (measurement.postProcessingSeconds)
            idleStall = idleWorstStallMS(&app.viewModel(), *measurement.postProcessingSeconds);
        printMeasurement(result.get(), arguments.mode, measurement, idleStall, log);
    } catch (...) {
        fmt::print(stderr, "{}", log.text());
        throw;
    }
    return 0;
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    return kelvane::runBenchmarkProgram("kelvane-scan-pipeline-bench", kelvane::usage, argc, argv,
                                        kelvane::run);
}

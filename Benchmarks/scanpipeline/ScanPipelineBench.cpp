// Times a scan inside the running application: a KelvaneApp on a fresh data home with its window
// offscreen, while a stall monitor measures how late the main thread answers.
// --mode bare drains the container's scanner on a worker thread while the main loop idles: the
// machine's own walk time and jitter. --mode pipeline starts the scan as the user does and runs
// until the completed scan's disk map is usable. Prints one JSON line.
#include "BenchmarkProgram.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/App/MainThreadStallMonitor.h"
#include "Kelvane/App/Records/HomeLauncherScanSource.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "Support/InMemorySettings.h"

#include <QtQml/qqmlextensionplugin.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view usage = "usage: kelvane-scan-pipeline-bench ROOT --mode bare|pipeline";
constexpr std::chrono::milliseconds stallSamplingInterval{5};
constexpr std::chrono::seconds startUpTimeout{30};

enum class Mode { bare, pipeline };

struct Arguments {
    std::string root;
    Mode mode = Mode::bare;
};

Mode parseMode(std::string_view text) {
    if (text == "bare")
        return Mode::bare;
    if (text == "pipeline")
        return Mode::pipeline;
    throw UsageError(fmt::format("unknown mode \"{}\"", text));
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool hasMode = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--mode" && index + 1 < argc) {
            arguments.mode = parseMode(argv[++index]);
            hasMode = true;
        } else if (argument.starts_with("-") || !arguments.root.empty()) {
            throw UsageError(fmt::format("unexpected argument \"{}\"", argument));
        } else {
            arguments.root = argument;
        }
    }
    if (arguments.root.empty())
        throw UsageError("the folder to scan is missing");
    if (!hasMode)
        throw UsageError("the mode is missing");
    return arguments;
}

/// A private home for the application's data, cache and configuration, named in the XDG
/// variables of this process so that nothing reaches the user's own folders.
class ScratchDataHome {
public:
    ScratchDataHome() {
        ::setenv("XDG_DATA_HOME", (path() + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (path() + "/cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path() + "/config").c_str(), 1);
    }

    const std::string& path() const { return folder_.path(); }

private:
    ScratchFolder folder_{"kelvane-scan-pipeline-bench"};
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

/// Keeps the view model's log lines, from any thread, and the moment the scan's finished line
/// arrived.
class CapturedLog {
public:
    LogSink sink() {
        return [this](std::string_view line) { receive(line); };
    }

    std::optional<Clock::time_point> scanFinishedAt() const {
        const std::lock_guard lock(mutex_);
        return scanFinishedAt_;
    }

    std::string text() const {
        const std::lock_guard lock(mutex_);
        std::string joined;
        for (const std::string& line : lines_)
            joined += line;
        return joined;
    }

private:
    void receive(std::string_view line) {
        const Clock::time_point now = Clock::now();
        const std::lock_guard lock(mutex_);
        if (!scanFinishedAt_ && line.starts_with("[Scan] FINISHED "))
            scanFinishedAt_ = now;
        lines_.emplace_back(line);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::optional<Clock::time_point> scanFinishedAt_;
};

struct Measurement {
    std::int64_t items = 0;
    double walkSeconds = 0;
    std::optional<double> finishedToUsableMapSeconds;
    std::optional<double> startToUsableMapSeconds;
    MainThreadStallMonitor::Result stalls;
};

double secondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

KelvaneApp::Configuration applicationConfiguration(const ScratchDataHome& home, CapturedLog& log) {
    ShellViewModel::Environment viewModelEnvironment = ShellViewModel::Environment::current();
    viewModelEnvironment.logSink = log.sink();
    return {AppDirectories(HomeDirectory(home.path())), std::make_shared<InMemorySettings>(),
            processEnvironmentVariable, AppBundle{}, std::move(viewModelEnvironment)};
}

/// Lets the launch settle as a user's first look at the window would, so that the start-up's
/// own work is not counted as the scan's.
void waitForStartUp(KelvaneApp& app) {
    const ScanSlice& scan = *app.viewModel().scan();
    const Clock::time_point deadline = Clock::now() + startUpTimeout;
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (scan.hasRestoredLatestSessionFromStore() || Clock::now() > deadline)
            loop.quit();
    });
    poll.start(std::chrono::milliseconds(10));
    loop.exec();
    if (!scan.hasRestoredLatestSessionFromStore())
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
    measurement.startToUsableMapSeconds = secondsBetween(start, *usableAt);
    return measurement;
}

std::string jsonNumberOrNull(const std::optional<double>& value) {
    return value ? fmt::format("{:.3f}", *value) : "null";
}

void printMeasurement(FILE* stream, Mode mode, const Measurement& measurement) {
    fmt::print(stream,
               "{{\"mode\":\"{}\",\"items\":{},\"walkSeconds\":{:.3f},"
               "\"finishedToUsableMapSeconds\":{},\"startToUsableMapSeconds\":{},"
               "\"worstStallMS\":{:.2f},\"averageStallMS\":{:.3f},\"peakResidentBytes\":{}}}\n",
               mode == Mode::bare ? "bare" : "pipeline", measurement.items, measurement.walkSeconds,
               jsonNumberOrNull(measurement.finishedToUsableMapSeconds),
               jsonNumberOrNull(measurement.startToUsableMapSeconds),
               measurement.stalls.worstStallMS, measurement.stalls.averageStallMS,
               peakResidentBytes());
    std::fflush(stream);
}

int run(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    requireFolder(arguments.root);
    const ResultStream result = setStandardOutputAsideForResult();
    const ScratchDataHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kelvane"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    CapturedLog log;
    KelvaneApp app(applicationConfiguration(home, log));
    if (!app.launch())
        throw std::runtime_error("the window could not be loaded");
    waitForStartUp(app);
    MainThreadStallMonitor monitor(&app.viewModel());
    try {
        const Measurement measurement =
            arguments.mode == Mode::bare ? measureBareScan(app, arguments.root, monitor)
                                         : measurePipelineScan(app, arguments.root, monitor, log);
        printMeasurement(result.get(), arguments.mode, measurement);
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

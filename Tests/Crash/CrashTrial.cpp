/*
 * Interrupts a store while it writes and checks what a restarted program finds on disk. Each trial
 * forks a writer that runs the scenario and reports its progress through a pipe, until it is
 * killed, is refused its writes or finishes. The test program is then executed anew to load the
 * store and describe it, and the scenario compares that description with the writer's report. The
 * new process enters through the same test and the same runTrials or runPlannedTrials call, where
 * the restart variable diverts it, so the factory must rebuild the same scenario from seed and
 * folder.
 */
#include "CrashTrial.h"

#include "Support/Date.h"
#include "Support/FileOperationHook.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>

namespace kelvane::crash {

namespace {

// Closes a full description, so that one cut short by a crash or an exception can be told from a
// complete one.
constexpr std::string_view endOfDescription = "end of description";
// Holds seed, pipe descriptor and folder, separated by tabs. Its presence alone turns a run of
// this program into the restarted process.
constexpr const char* restartVariable = "KELVANE_CRASH_RESTART";
// The problem text in collectWriterOutput spells out the 60 s and has to change along with this
// value.
constexpr auto writerDeadline = std::chrono::seconds(60);

std::int64_t wholeSecondNow() {
    return static_cast<std::int64_t>(std::floor(Date::now().secondsSinceReferenceDate()));
}

// Calls write directly and keeps no buffer, so a line sent before a SIGKILL is already in the
// pipe. It also bypasses the hook, so reporting neither counts as a store operation nor gets
// refused. A write may take only part of the line, hence the loop; after an error the rest is
// dropped, as there is nobody left to tell.
void sendLine(int fd, const std::string& text) {
    const std::string line = text + "\n";
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(fd, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

/// Stands in the writer process between the store and the disk: kills the process right after
/// the chosen operation, or refuses every write and fsync with ENOSPC once the disk is "full".
class InterruptingHook final : public FileOperationHook {
public:
    explicit InterruptingHook(const TrialPlan& plan) : plan_(plan) {}

    // A non-zero answer is the errno the operation is to fail with, and 0 lets it go ahead.
    int before(FileOperation operation, const std::string&) override {
        if (plan_.interruption != Interruption::fullDisk ||
            (operation != FileOperation::write && operation != FileOperation::fsync))
            return 0;
        // With an operationCount of 2 the first two writes and fsyncs pass, and the third and all
        // later ones are refused; with 0 the very first is. The count is never reset, so the disk
        // stays full.
        if (++writesAndFsyncs_ <= plan_.operationCount)
            return 0;
        ++refusalsInOperation_;
        return ENOSPC;
    }

    void after(FileOperation operation, const std::string&) override {
        // An empty killingOperation() equals no operation, so random kills and full disks never
        // count here. SIGKILL cannot be caught, so no destructor or buffer flush tidies up after
        // the chosen operation.
        if (operation == killingOperation() && ++killingOperations_ == plan_.operationCount)
            ::raise(SIGKILL);
    }

    // Resets only the refusals, which are counted for each scenario operation, and not the count
    // that fills the disk.
    void startOperation() { refusalsInOperation_ = 0; }
    int refusalsInOperation() const { return refusalsInOperation_; }

private:
    std::optional<FileOperation> killingOperation() const {
        switch (plan_.interruption) {
        case Interruption::afterFsync:
            return FileOperation::fsync;
        case Interruption::afterRename:
            return FileOperation::rename;
        case Interruption::afterUnlink:
            return FileOperation::unlink;
        case Interruption::randomMoment:
        case Interruption::fullDisk:
            break;
        }
        return std::nullopt;
    }

    const TrialPlan plan_;
    int writesAndFsyncs_ = 0;
    int killingOperations_ = 0;
    int refusalsInOperation_ = 0;
};

// Runs in the forked child and reports in lines split by tabs: S for the start, A for an
// acknowledged operation, F for one that failed on a refused write, E for an unexpected exception,
// D for the end. It leaves through _exit on each path, so the copied test process runs no exit
// handlers and does not print its inherited buffers a second time.
[[noreturn]] void runWriter(CrashScenario& scenario, const TrialPlan& plan, int reportFd) {
    try {
        // Opened before the hook is installed, so what opening writes is neither counted nor
        // refused.
        scenario.openStore();
    } catch (const std::exception& error) {
        sendLine(reportFd, fmt::format("E\t-1\tthe store did not open: {}", error.what()));
        ::_exit(0);
    }
    InterruptingHook hook(plan);
    setFileOperationHook(&hook);
    sendLine(reportFd, fmt::format("S\t{}", wholeSecondNow()));
    for (int index = 0; index < scenario.operationCount(); ++index) {
        hook.startOperation();
        try {
            scenario.perform(index);
        } catch (const std::exception& error) {
            // An exception is a legitimate answer only if a write was refused during this very
            // operation. Otherwise the store failed by itself, which is reported as a problem.
            if (hook.refusalsInOperation() == 0) {
                sendLine(reportFd, fmt::format("E\t{}\t{}", index, error.what()));
                ::_exit(0);
            }
            sendLine(reportFd, fmt::format("F\t{}", index));
            // The D line still follows, so a report can carry both a failed operation and the
            // finished mark.
            break;
        }
        // Sent only after perform() has returned. An operation cut off by a kill is thus never
        // acknowledged, though its data may already be on disk. The number of refusals goes along
        // to expose a store that swallowed a write error.
        sendLine(reportFd,
                 fmt::format("A\t{}\t{}\t{}", index, hook.refusalsInOperation(), wholeSecondNow()));
    }
    setFileOperationHook(nullptr);
    sendLine(reportFd, "D");
    ::_exit(0);
}

void sleepMicroseconds(int microseconds) {
    // 1'500'000 µs become 1 s and 500'000'000 ns. An interrupted nanosleep stores the time left in
    // `remaining`, so the loop sleeps only for the rest.
    timespec remaining{microseconds / 1'000'000, (microseconds % 1'000'000) * 1000L};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

/// Reads the writer's lines until it is gone, killing it first at a random moment when the plan
/// says so, or when it outlives the deadline.
std::string collectWriterOutput(pid_t writer, int readFd, const TrialPlan& plan,
                                std::vector<std::string>& problems) {
    // The delay runs from just after the fork, so a short one can hit the writer while the store
    // is still opening, before any line was sent.
    if (plan.interruption == Interruption::randomMoment) {
        sleepMicroseconds(plan.killDelayMicroseconds);
        ::kill(writer, SIGKILL);
    }
    const auto deadline = std::chrono::steady_clock::now() + writerDeadline;
    std::string output;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd request{readFd, POLLIN, 0};
        // Once the deadline has passed the time left is negative, which poll would take as waiting
        // without limit, so it is raised to 0.
        const int ready = ::poll(&request, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            problems.push_back("the writer was still running after 60 s and was killed");
            ::kill(writer, SIGKILL);
            break;
        }
        const ssize_t count = ::read(readFd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is the end of the pipe, reached when the writer is gone and no process
        // holds the write end any more.
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    return output;
}

WriterReport parseWriterOutput(const std::string& output) {
    WriterReport report;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        // Even an empty line yields one field, so at(0) cannot throw here.
        const std::vector<std::string> parts = fields(line);
        const std::string& kind = parts.at(0);
        if (kind == "S") {
            report.startSecond = std::stoll(parts.at(1));
        } else if (kind == "A") {
            const int index = std::stoi(parts.at(1));
            // The operation reported success although the disk refused some of its writes, so its
            // data may not be there.
            if (std::stoi(parts.at(2)) > 0)
                report.problems.push_back(
                    fmt::format("operation {} was acknowledged although {} of its writes failed",
                                index, parts.at(2)));
            // A count, not an index: acknowledging operation 4 makes it 5. The lines come in
            // operation order from 0, so secondAfterOperation[i] belongs to operation i.
            report.acknowledged = index + 1;
            report.secondAfterOperation.push_back(std::stoll(parts.at(3)));
        } else if (kind == "F") {
            report.failedOperation = std::stoi(parts.at(1));
        } else if (kind == "E") {
            // Index -1 stands for a store that did not open.
            report.problems.push_back(fmt::format("operation {} threw with no write refused: {}",
                                                  parts.at(1), parts.size() > 2 ? parts[2] : ""));
        } else if (kind == "D") {
            report.finished = true;
        }
    }
    return report;
}

WriterReport runWriterProcess(CrashScenario& scenario, const TrialPlan& plan) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    // The child works on its own copy of the scenario. Whatever perform() changes in memory stays
    // there, and the parent learns of it only through the report.
    const pid_t writer = ::fork();
    if (writer < 0)
        throw std::runtime_error("fork failed");
    if (writer == 0) {
        ::close(pipeEnds[0]);
        // Does not return, so the child never runs the parent's code below.
        runWriter(scenario, plan, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::vector<std::string> problems;
    // Reading ends only because the parent has closed its own write end above. With that still
    // open the pipe would never reach its end, and each trial would run into the deadline.
    const std::string output = collectWriterOutput(writer, pipeEnds[0], plan, problems);
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(writer, &status, 0) < 0 && errno == EINTR) {
    }
    WriterReport report = parseWriterOutput(output);
    // SIGKILL is expected, from the hook or from collectWriterOutput. Any other signal, such as a
    // segmentation fault, is a finding about the store.
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        problems.push_back(fmt::format("the writer died of signal {}", WTERMSIG(status)));
    // Problems with the process itself go ahead of those read from its lines.
    report.problems.insert(report.problems.begin(), problems.begin(), problems.end());
    return report;
}

// Looks at links themselves through lstat, not at their targets. An empty or missing folder gives
// time 0, which makes the wait that follows end at once.
timespec newestModificationUnder(const std::string& folder) {
    timespec newest{0, 0};
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
         !error && entry != end; entry.increment(error)) {
        struct stat info {};
        if (::lstat(entry->path().c_str(), &info) == 0 &&
            (info.st_mtim.tv_sec > newest.tv_sec ||
             (info.st_mtim.tv_sec == newest.tv_sec && info.st_mtim.tv_nsec > newest.tv_nsec)))
            newest = info.st_mtim;
    }
    return newest;
}

/// The store removes temporary files "older than this process", judged by the process's start
/// time, which the kernel keeps to a scheduler tick, against file times kept to the coarse
/// clock. A restart within the tick of the kill would see the killed writer's files as its
/// own; a real restart never comes that soon, so the restart is held back until it cannot.
void waitUntilFilesPredateANewProcess(const std::string& folder) {
    constexpr long margin = 30'000'000; // nanoseconds: a few ticks
    timespec until = newestModificationUnder(folder);
    // The nanoseconds may pass a full second and are carried over: 990'000'000 + 30'000'000 gives
    // one second more and 20'000'000.
    until.tv_nsec += margin;
    until.tv_sec += until.tv_nsec / 1'000'000'000;
    until.tv_nsec %= 1'000'000'000;
    // The target is an absolute time, so a call repeated after a signal still ends at the same
    // moment. This function returns its error and does not set errno.
    while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

std::string currentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test == nullptr ? "" : std::string(test->test_suite_name()) + "." + test->name();
}

/// The restart: this test program run anew, so that nothing of the test process (nor of the
/// killed writer) is inherited, only told through the environment to describe the store of
/// `seed` in `folder` (see describeAndExit).
std::vector<std::string> describeInFreshProcess(std::uint64_t seed, const std::string& folder) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    std::string program = "/proc/self/exe";
    // Limits the new process to the running test, so that it reaches the same call with the same
    // factory.
    std::string filter = "--gtest_filter=" + currentTestName();
    // Names the write end by number. Descriptors from a plain pipe() stay open across exec under
    // the same number; with close-on-exec set, the restarted process would have nowhere to write.
    const std::string request = fmt::format("{}\t{}\t{}", seed, pipeEnds[1], folder);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Hides the test output of the restarted process. The description travels through the
        // pipe, so standard output is not needed.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::setenv(restartVariable, request.c_str(), 1);
        char* const arguments[] = {program.data(), filter.data(), nullptr};
        ::execv(program.c_str(), arguments);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    // Reads to the end of the pipe before waiting for the child. Waiting first could block both
    // sides, since a description larger than the pipe's buffer needs a reader.
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    // Without the closing marker the last line is the error sent by describeAndExit. With no line
    // at all the wait status is shown, for instance 0x7f00 when exec failed and the child left
    // with 127.
    if (lines.empty() || lines.back() != endOfDescription)
        throw std::runtime_error(
            "the restarted process did not describe the store: " +
            (lines.empty() ? fmt::format("it ended with status {:#x}", status) : lines.back()));
    lines.pop_back();
    return lines;
}

/// In the restarted program: describes the store the request names to the descriptor it names,
/// and ends the process.
[[noreturn]] void describeAndExit(const std::string& request, const ScenarioFactory& factory) {
    const std::vector<std::string> parts = fields(request);
    const int fd = std::stoi(parts.at(1));
    std::string output;
    try {
        // The fields are seed, descriptor and folder. The folder is cut at a tab, so its path must
        // not contain one.
        const std::unique_ptr<CrashScenario> scenario =
            factory(std::stoull(parts.at(0)), parts.at(2));
        // A description line must not contain a line break, as the parent splits the text at each
        // one.
        for (const std::string& line : scenario->describeRestartedStore())
            output += line + "\n";
        output += std::string(endOfDescription) + "\n";
    } catch (const std::exception& error) {
        // Replaces whatever was described so far, so that the error is the last line the parent
        // sees.
        output = std::string("loading the store threw: ") + error.what() + "\n";
    }
    // Both branches end in a line break and sendLine adds its own, so the last one is cut off.
    sendLine(fd, output.substr(0, output.size() - 1));
    ::_exit(0);
}

/// Leftovers no store may keep after a load, whatever its layout.
std::vector<std::string> strayFiles(const std::string& folder) {
    std::vector<std::string> found;
    // The paths are relative to the store's folder, so a dot or ".corrupt-" in the name of the
    // surrounding temporary folder does not count. Each file is reported once, for the first rule
    // it matches.
    for (const std::string& path : filesUnder(folder)) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (path.find(".corrupt-") != std::string::npos)
            found.push_back("a file was set aside as corrupt: " + path);
        else if (name.starts_with('.'))
            found.push_back("a hidden temporary file is left: " + path);
        else if (name.ends_with(".tmp"))
            found.push_back("a temporary file is left: " + path);
    }
    return found;
}

std::vector<std::string> runTrial(const ScenarioFactory& factory, const TrialPlan& plan) {
    const std::uint64_t seed = plan.seed;
    const testing::TemporaryFolder folder("kelvane-crash");
    const std::unique_ptr<CrashScenario> scenario = factory(seed, folder.path());
    std::vector<std::string> broken;
    // An exception becomes one more broken promise of this trial, so the trials after it still
    // run.
    try {
        const WriterReport report = runWriterProcess(*scenario, plan);
        broken = report.problems;
        // Must come between the end of the writer and the restart. Otherwise the new process could
        // take the killed writer's temporary files for its own and leave them in place.
        waitUntilFilesPredateANewProcess(scenario->storeFolder());
        const std::vector<std::string> description = describeInFreshProcess(seed, folder.path());
        for (std::string& violation : scenario->violations(report, description))
            broken.push_back(std::move(violation));
        // Searched only after the restart, because leftovers are allowed until a load has had the
        // chance to remove them.
        for (std::string& stray : strayFiles(scenario->storeFolder()))
            broken.push_back(std::move(stray));
    } catch (const std::exception& error) {
        broken.push_back(error.what());
    }
    return broken;
}

// Unset and empty both mean that no number was given. Text that does not begin with a number reads
// as 0.
std::optional<std::uint64_t> environmentNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    return std::strtoull(text, nullptr, 10);
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text;
}

/// Runs one trial, and prints and answers what it broke, if anything.
std::optional<std::string> runReportedTrial(const ScenarioFactory& factory, const TrialPlan& plan) {
    const std::vector<std::string> broken = runTrial(factory, plan);
    if (broken.empty())
        return std::nullopt;
    std::string failure =
        fmt::format("seed {} ({}):{}", plan.seed, plan.description(), joinedLines(broken));
    std::printf("%s\n", failure.c_str());
    std::fflush(stdout);
    return failure;
}

} // namespace

std::string_view interruptionName(Interruption interruption) {
    switch (interruption) {
    case Interruption::randomMoment:
        return "killed at a random moment";
    case Interruption::afterFsync:
        return "killed after fsync";
    case Interruption::afterRename:
        return "killed after rename";
    case Interruption::afterUnlink:
        return "killed after unlink";
    case Interruption::fullDisk:
        return "disk full after writes/fsyncs:";
    }
    return "?";
}

TrialPlan TrialPlan::fromSeed(std::uint64_t seed) {
    // The factory receives the bare seed. The XOR starts the plan's random sequence from another
    // value, so the two do not run in step.
    TrialRandom random(seed ^ 0x5EED'C8A5'41A1'0000ULL);
    TrialPlan plan;
    plan.seed = seed;
    // Out of 100 draws 25 are random kills, 20 each follow an fsync or a rename, 15 follow an
    // unlink and 20 fill the disk; a draw of 44 still means fsync. Changing a limit, a range or
    // the order of draws gives old seeds another meaning.
    const int kind = random.below(100);
    if (kind < 25) {
        plan.interruption = Interruption::randomMoment;
        plan.killDelayMicroseconds = random.between(0, 80'000);
    } else if (kind < 45) {
        plan.interruption = Interruption::afterFsync;
        // Kill counts start at 1, because the hook counts up before comparing and would never meet
        // 0. A full disk may start at 0, which refuses the first write.
        plan.operationCount = random.between(1, 48);
    } else if (kind < 65) {
        plan.interruption = Interruption::afterRename;
        plan.operationCount = random.between(1, 24);
    } else if (kind < 80) {
        plan.interruption = Interruption::afterUnlink;
        plan.operationCount = random.between(1, 12);
    } else {
        plan.interruption = Interruption::fullDisk;
        plan.operationCount = random.between(0, 60);
    }
    return plan;
}

std::string TrialPlan::description() const {
    if (interruption == Interruption::randomMoment)
        return fmt::format("{} ({} µs in)", interruptionName(interruption), killDelayMicroseconds);
    return fmt::format("{} #{}", interruptionName(interruption), operationCount);
}

// Gives 0 to bound - 1, so the bound must be positive. A plain remainder depends only on the
// engine's output, while the results of the standard distributions may differ between libraries
// and a seed would then not repeat its trial.
int TrialRandom::below(int bound) {
    return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound));
}

// Both ends are included: between(1, 48) is 1 + below(48), thus 1 to 48.
int TrialRandom::between(int low, int high) {
    return low + below(high - low + 1);
}

bool TrialRandom::chance(int percent) {
    return below(100) < percent;
}

// Keeps the low byte of one draw for each byte. No version or variant bits are set.
UUID TrialRandom::uuid() {
    UUID::Bytes bytes{};
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(engine_());
    return UUID(bytes);
}

// Answers which operation may or may not have reached the disk, and so may be found in either
// state. The failed one is asked for first, because the writer still reports the end after a
// refusal. Otherwise the number of acknowledged operations is also the index of the next: killed
// after 3 of 10, it answers 3. A writer killed after its last acknowledgement has none left open.
std::optional<int> WriterReport::inFlight(int operationCount) const {
    if (failedOperation)
        return failedOperation;
    if (finished || acknowledged >= operationCount)
        return std::nullopt;
    return acknowledged;
}

std::vector<std::string> runTrials(std::string_view storeName, const ScenarioFactory& factory,
                                   int defaultTrials) {
    // Has to come before anything else: in the restarted process this call never returns, and
    // without it that process would start trials of its own.
    if (const char* request = std::getenv(restartVariable))
        describeAndExit(request, factory);
    const auto trials = static_cast<int>(environmentNumber("KELVANE_CRASH_TRIALS")
                                             .value_or(static_cast<std::uint64_t>(defaultTrials)));
    // Without a given seed the clock picks one, cut to at most twelve digits so that it is easy to
    // type again.
    const std::uint64_t firstSeed =
        environmentNumber("KELVANE_CRASH_SEED")
            .value_or(static_cast<std::uint64_t>(
                std::chrono::system_clock::now().time_since_epoch().count() %
                1'000'000'000'000ULL));
    std::vector<std::string> failures;
    for (int trial = 0; trial < trials; ++trial) {
        // Consecutive seeds let a failed trial be rerun alone, by giving its seed as the first
        // one.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(trial);
        if (auto failure = runReportedTrial(factory, TrialPlan::fromSeed(seed)))
            failures.push_back(std::move(*failure));
    }
    std::printf("[crash] %.*s: %d trials from seed %llu, %zu failed\n",
                static_cast<int>(storeName.size()), storeName.data(), trials,
                static_cast<unsigned long long>(firstSeed), failures.size());
    std::fflush(stdout);
    return failures;
}

std::vector<std::string> runPlannedTrials(std::string_view storeName,
                                          const ScenarioFactory& factory,
                                          const std::vector<TrialPlan>& plans) {
    // Diverts the restarted process as in runTrials. The plans do not matter there, since the
    // request carries the seed and folder.
    if (const char* request = std::getenv(restartVariable))
        describeAndExit(request, factory);
    std::vector<std::string> failures;
    for (const TrialPlan& plan : plans) {
        if (auto failure = runReportedTrial(factory, plan))
            failures.push_back(std::move(*failure));
    }
    std::printf("[crash] %.*s: %zu planned trials, %zu failed\n",
                static_cast<int>(storeName.size()), storeName.data(), plans.size(),
                failures.size());
    std::fflush(stdout);
    return failures;
}

// Makes one plan for each position: {afterFsync, 2} and {afterRename, 1} give three plans with
// counts 1, 2 and 1. If the writer makes fewer such operations than a plan asks for, the hook
// never kills it and the trial covers a complete run.
std::vector<TrialPlan> killsAfterEach(const std::vector<std::pair<Interruption, int>>& counts) {
    std::vector<TrialPlan> plans;
    for (const auto& [interruption, count] : counts) {
        for (int operation = 1; operation <= count; ++operation) {
            TrialPlan plan;
            // Taken before the plan is added, so the seeds run 1, 2, 3 across all kinds and no two
            // plans share one.
            plan.seed = static_cast<std::uint64_t>(plans.size() + 1);
            plan.interruption = interruption;
            plan.operationCount = operation;
            plans.push_back(plan);
        }
    }
    return plans;
}

std::string failureSummary(const std::vector<std::string>& failures) {
    return fmt::format("{} trials failed; each is printed above with its seed and what it broke. "
                       "Rerun one with KELVANE_CRASH_SEED=<seed> KELVANE_CRASH_TRIALS=1 (a "
                       "random-moment kill lands elsewhere each run).",
                       failures.size());
}

// Always sixteen hex digits. std::hash promises no particular algorithm, so the value serves for
// comparing texts during a test and not for storing.
std::string digest(std::string_view text) {
    return fmt::format("{:016x}", std::hash<std::string_view>{}(text));
}

std::vector<std::string> filesUnder(const std::string& folder) {
    std::vector<std::string> files;
    // Errors go into this code and are not thrown, so a missing folder gives an empty list and a
    // failed step ends the walk. The order is whatever the file system returns.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (!entry->is_directory(error))
            files.push_back(std::filesystem::relative(entry->path(), folder).string());
    }
    return files;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty fields are kept: "A", tab, "3", tab gives "A", "3" and "". The part after the last tab
    // is added below, so the result always has at least one field.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

} // namespace kelvane::crash

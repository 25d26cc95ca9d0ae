/*
 * Finds a tool's executable, starts it with posix_spawn and gathers its output and the way it
 * ended into one ProcessResult. A supervised run makes the pipes, spawns the child as leader of
 * its own process group and hands both to a loop that checks for the end, applies the time limit
 * or a stop request, then sleeps in poll. The child stays an unreaped zombie until its group has
 * had its last signal, since reaping frees the pid. A detached start skips pipes and supervision
 * and leaves the reaping to a background thread.
 */
#include "Support/Process.h"

#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

// Without a pidfd the end of the tool is noticed by checking this often.
constexpr std::chrono::milliseconds exitCheckInterval{10};
constexpr std::size_t readChunkSize = 64 * 1024;

// A default-made Pipe holds no descriptors, which is how `run` tells `spawn` that standard error
// shares the output pipe.
struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

std::string errorDescription(int errorNumber) {
    // This is the GNU strerror_r: the text may be a static string that never touches `buffer`, so
    // the returned pointer is what counts.
    char buffer[256];
    return strerror_r(errorNumber, buffer, sizeof buffer);
}

// Only the read end is non-blocking: the flag lives on the open file description, and the tool
// must get a blocking standard output.
std::optional<Pipe> makeOutputPipe() {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    Pipe pipe{FileDescriptor(fds[0]), FileDescriptor(fds[1])};
    ::fcntl(pipe.readEnd.get(), F_SETFL, ::fcntl(pipe.readEnd.get(), F_GETFL) | O_NONBLOCK);
    return pipe;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // Directories usually carry execute permission too, so access alone would accept them; stat
    // follows symbolic links, so a link to a program passes.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Empty and relative entries are dropped: "/usr/bin::bin" gives only "/usr/bin". The views point
// into `searchPath`, which must outlive them.
std::vector<std::string_view> absoluteSearchDirectories(std::string_view searchPath) {
    std::vector<std::string_view> directories;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string_view entry = searchPath.substr(start, end - start);
        if (isAbsolutePath(entry))
            directories.push_back(entry);
        start = end + 1;
    }
    return directories;
}

// Owns the two posix_spawn objects for one launch. Call one of the configure methods, once, before
// passing them on.
class SpawnSettings {
public:
    SpawnSettings() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
    }
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // Descriptors other threads opened without O_CLOEXEC are closed in the child too, and signal
    // dispositions the application ignores (SIGPIPE) or blocks are not passed on to the tool.
    void configure(int outputFd, int errorFd, const std::optional<std::string>& workingDirectory) {
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions_, errorFd, STDERR_FILENO);
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        // The change of directory happens in the child before the program is executed; `locate`
        // gives absolute paths, so it cannot alter which file runs.
        if (workingDirectory)
            ::posix_spawn_file_actions_addchdir_np(&actions_, workingDirectory->c_str());
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        // Group 0 means a new group numbered like the child's own pid, which `signalGroup` relies
        // on.
        resetSignals(POSIX_SPAWN_SETPGROUP);
    }

    // A program left running on its own: its own session, so that it outlives the application's
    // terminal and process group.
    void configureDetached() {
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        // Standard output and error are not redirected here, so the program keeps the ones the
        // application has.
        resetSignals(POSIX_SPAWN_SETSID);
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    // The attributes set elsewhere take effect only through their flags, and setflags replaces the
    // whole set, so the caller's extra flag has to go in with the signal flags.
    void resetSignals(short extraFlags) {
        sigset_t allSignals;
        sigset_t noSignals;
        ::sigfillset(&allSignals);
        ::sigemptyset(&noSignals);
        ::posix_spawnattr_setsigdefault(&attributes_, &allSignals);
        ::posix_spawnattr_setsigmask(&attributes_, &noSignals);
        ::posix_spawnattr_setflags(
            &attributes_,
            static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | extraFlags));
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The pointers lead into `strings`, which must neither change nor go away until the spawn call has
// returned.
std::vector<char*> nullTerminatedPointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

struct SpawnOutcome {
    pid_t pid = -1;
    int errorNumber = 0;
};

SpawnOutcome spawn(const std::string& executable, const ProcessRequest& request, const Pipe& output,
                   const Pipe& error) {
    SpawnSettings settings;
    // The copies that dup2 makes in the child lose close-on-exec, so descriptors 1 and 2 survive
    // while the pipe's own descriptors are closed.
    const int outputFd = output.writeEnd.get();
    settings.configure(outputFd, error.writeEnd ? error.writeEnd.get() : outputFd,
                       request.workingDirectory);

    std::vector<std::string> arguments{executable};
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv = nullTerminatedPointers(arguments);

    // A given environment replaces the application's entirely, so an empty list starts the tool
    // with no variables at all; only an absent one passes on `environ`.
    std::vector<std::string> environment = request.environment.value_or(std::vector<std::string>{});
    std::vector<char*> ownEnvironment = nullTerminatedPointers(environment);
    char* const* envp = request.environment ? ownEnvironment.data() : environ;

    SpawnOutcome outcome;
    // posix_spawn returns its error number instead of setting errno; glibc also reports a failed
    // directory change or exec this way.
    outcome.errorNumber = ::posix_spawn(&outcome.pid, executable.c_str(), settings.actions(),
                                        settings.attributes(), argv.data(), envp);
    return outcome;
}

struct ChildEnd {
    // None when something else reaped the child (an application that ignores SIGCHLD).
    std::optional<siginfo_t> status;
};

// The child's end, if it has come, without reaping it: while it is an unreaped zombie its pid
// still names its process group, so that group can be signalled without hitting a stranger.
std::optional<ChildEnd> endWithoutReaping(pid_t pid) {
    // Zeroed because, with WNOHANG, waitid also returns 0 when the child is still running;
    // `si_pid` then stays 0 and does not match `pid`.
    siginfo_t info{};
    while (true) {
        const int status =
            ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (status == 0)
            return info.si_pid == pid ? std::optional(ChildEnd{info}) : std::nullopt;
        // Any error but an interruption, such as ECHILD, counts as an end without a status;
        // otherwise the supervision would wait for a child it can no longer query.
        if (errno != EINTR)
            return ChildEnd{};
    }
}

// Blocks until the child ends, which is at once when `endWithoutReaping` has already seen its
// status. The status is dropped here.
void reap(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void signalGroup(pid_t pid, int signalNumber) {
    ::kill(-pid, signalNumber);
}

// Returns false at the end of the stream (or on an error, which ends it too).
bool readChunk(int fd, std::string& into) {
    char buffer[readChunkSize];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // A count of 0 is the end of the stream. An empty pipe or an interrupted read leaves it open
    // for a later try.
    return count < 0 && (errno == EAGAIN || errno == EINTR);
}

// Reads what the pipe holds now, and no more, so that a descendant that keeps writing cannot
// hold the caller.
void drainPending(const FileDescriptor& fd, std::string& into) {
    int pending = 0;
    if (!fd || ::ioctl(fd.get(), FIONREAD, &pending) != 0)
        return;
    // With 100 bytes held and 70,000 pending the target is 70,100: a first full read of 65,536
    // leaves 4,464, and a second read ends the loop, perhaps with a few bytes that came since.
    const std::size_t target = into.size() + static_cast<std::size_t>(pending);
    while (into.size() < target && readChunk(fd.get(), into)) {
    }
}

void recordExit(const siginfo_t& info, ProcessResult& result) {
    // For a child ended by a signal, `si_status` holds the signal number instead of an exit code.
    if (info.si_code == CLD_EXITED)
        result.exitCode = info.si_status;
    else
        result.terminationSignal = info.si_status;
}

// Follows one running child until it has ended and been reaped, reading its output meanwhile.
class ChildSupervision {
public:
    ChildSupervision(pid_t pid, Pipe output, Pipe error, const ProcessRequest& request)
        : pid_(pid), output_(std::move(output.readEnd)), error_(std::move(error.readEnd)),
          request_(request) {
        // If the kernel refuses, the call gives -1, `pidfd_` counts as unset and `pollTimeout`
        // falls back to short waits.
        const long pidfd = ::syscall(SYS_pidfd_open, pid, 0);
        pidfd_ = FileDescriptor(static_cast<int>(pidfd));
        if (request.timeLimit)
            deadline_ = Clock::now() + *request.timeLimit;
        if (request.stopToken.stop_possible())
            wake_ = FileDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    }

    void run(ProcessResult& result) {
        // Declared here so that it is gone before `wake_` closes.
        std::optional<std::stop_callback<std::function<void()>>> onStop;
        // The callback runs on whichever thread requests the stop, or right here if that has
        // already happened. It only wakes poll; the signals are sent from the supervising thread.
        if (wake_)
            onStop.emplace(request_.stopToken, [fd = wake_.get()] { ::eventfd_write(fd, 1); });

        while (true) {
            // Checked before the deadline, so a child that has already ended is reported by its
            // own exit and not as timed out.
            if (const auto end = endWithoutReaping(pid_)) {
                finish(*end, result);
                return;
            }
            if (!advancePhase(result)) {
                abandon(result);
                return;
            }
            waitForActivity(result);
        }
    }

private:
    // Phases only move forward, and each move sends one signal to the group.
    enum class Phase { running, terminating, killed };

    // Returns false when even the kill did not end the child in time.
    bool advancePhase(ProcessResult& result) {
        // With a limit of 30 s and a grace of 2 s, SIGTERM goes out at about 30 s, SIGKILL at 32
        // s, and the child is given up at 34 s. A stop request starts the same sequence early.
        const Clock::time_point now = Clock::now();
        const bool deadlinePassed = deadline_ && now >= *deadline_;
        switch (phase_) {
        case Phase::running:
            // A stop request wins over a deadline passed at the same moment, so just one of the
            // two flags is set.
            if (request_.stopToken.stop_requested())
                result.cancelled = true;
            else if (deadlinePassed)
                result.timedOut = true;
            else
                return true;
            enterPhase(Phase::terminating, SIGTERM, now);
            return true;
        case Phase::terminating:
            if (deadlinePassed)
                enterPhase(Phase::killed, SIGKILL, now);
            return true;
        case Phase::killed:
            return !deadlinePassed;
        }
        return true;
    }

    void enterPhase(Phase phase, int signalNumber, Clock::time_point now) {
        phase_ = phase;
        signalGroup(pid_, signalNumber);
        // The one deadline first holds the time limit and from here on the grace period, so a tool
        // without a limit also gets one once it is told to stop.
        deadline_ = now + request_.terminationGrace;
    }

    void waitForActivity(ProcessResult& result) {
        std::array<pollfd, 4> fds{};
        std::size_t count = 0;
        for (const FileDescriptor* fd : {&output_, &error_, &pidfd_, &wake_})
            if (*fd)
                fds[count++] = pollfd{fd->get(), POLLIN, 0};

        // A timeout or an interruption needs no handling: the loop in `run` looks at the child and
        // the deadline again.
        if (::poll(fds.data(), count, pollTimeout()) <= 0)
            return;
        for (std::size_t index = 0; index < count; ++index)
            if (fds[index].revents != 0)
                handleReady(fds[index].fd, result);
    }

    // The pidfd has no branch, as its readiness has done its work by waking the loop, where
    // `endWithoutReaping` finds the end.
    void handleReady(int fd, ProcessResult& result) {
        if (fd == output_.get())
            readOrClose(output_, result.standardOutput);
        else if (fd == error_.get())
            readOrClose(error_, result.standardError);
        else if (fd == wake_.get())
            clearWake();
    }

    static void readOrClose(FileDescriptor& fd, std::string& into) {
        // A finished stream left open would make every poll return at once. Closing it does not
        // end the supervision, since a tool may close its output and work on.
        if (!readChunk(fd.get(), into))
            fd.reset();
    }

    void clearWake() {
        // Reading sets the counter back to zero; left readable, it would keep poll from sleeping
        // through the grace period.
        eventfd_t ignored = 0;
        ::eventfd_read(wake_.get(), &ignored);
    }

    int pollTimeout() const {
        std::optional<Clock::duration> wait;
        if (deadline_)
            wait = std::max(Clock::duration::zero(), *deadline_ - Clock::now());
        if (!pidfd_)
            wait = std::min(wait.value_or(exitCheckInterval), Clock::duration(exitCheckInterval));
        // With no deadline and a pidfd to watch, poll may sleep until something happens.
        if (!wait)
            return -1;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a timeout of 0. The
        // cap keeps the value within int; a 90 s wait just takes two rounds.
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
        return static_cast<int>(std::min<long long>(milliseconds, 60'000));
    }

    void finish(const ChildEnd& end, ProcessResult& result) {
        // Helpers that ignored SIGTERM go with the group while the zombie still holds its id.
        if (end.status && phase_ != Phase::running)
            signalGroup(pid_, SIGKILL);
        // Output written shortly before the end may still sit in the pipes, as the end is noticed
        // before they are read.
        drainPending(output_, result.standardOutput);
        drainPending(error_, result.standardError);
        if (end.status) {
            // From here the pid may be reused, so no signal may go to the group after this.
            reap(pid_);
            recordExit(*end.status, result);
        }
    }

    // A child that survives SIGKILL runs with rights we lack: reap it whenever it ends.
    void abandon(ProcessResult& result) {
        drainPending(output_, result.standardOutput);
        drainPending(error_, result.standardError);
        // The thread takes the pid by value because it outlives this object. No exit code or
        // signal is recorded for such a child.
        std::thread([pid = pid_] { reap(pid); }).detach();
    }

    pid_t pid_;
    FileDescriptor output_;
    FileDescriptor error_;
    FileDescriptor pidfd_;
    FileDescriptor wake_;
    // Held by reference: the request must outlive the supervision.
    const ProcessRequest& request_;
    std::optional<Clock::time_point> deadline_;
    Phase phase_ = Phase::running;
};

ProcessLaunchError launchError(int errorNumber) {
    return ProcessLaunchError{errorNumber, errorDescription(errorNumber)};
}

} // namespace

ProcessRunner::ProcessRunner(EnvironmentLookup environment)
    : environment_(std::move(environment)) {}

std::optional<std::string>
ProcessRunner::locate(std::string_view tool, const std::vector<std::string>& fallbackPaths) const {
    if (tool.empty())
        return std::nullopt;
    // A tool named with a "/" is taken against the current directory, and neither PATH nor the
    // fallbacks are tried.
    if (tool.find('/') != std::string_view::npos) {
        std::error_code noCurrentDirectory;
        const std::string path = std::filesystem::absolute(tool, noCurrentDirectory).string();
        return !noCurrentDirectory && isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    // Kept in a variable because the directories below are views into it.
    const std::string searchPath = environment_("PATH").value_or("");
    for (const std::string_view directory : absoluteSearchDirectories(searchPath)) {
        std::string candidate = joinedPath(directory, tool);
        if (isExecutableFile(candidate))
            return candidate;
    }
    for (const std::string& fallback : fallbackPaths)
        if (isAbsolutePath(fallback) && isExecutableFile(fallback))
            return fallback;
    return std::nullopt;
}

ProcessResult ProcessRunner::run(const ProcessRequest& request) const {
    ProcessResult result;
    result.executablePath = locate(request.tool, request.fallbackPaths);
    // A tool that was not found shows as a missing `executablePath`, with no launch error.
    if (!result.executablePath)
        return result;
    if (request.stopToken.stop_requested()) {
        result.cancelled = true;
        return result;
    }

    std::optional<Pipe> output = makeOutputPipe();
    std::optional<Pipe> error;
    // `error` stays none if either pipe fails, so the one test below covers both; an empty Pipe
    // still counts as present.
    if (output)
        error = request.standardErrorToOutput ? Pipe{} : makeOutputPipe();
    if (!error) {
        result.launchError = launchError(errno);
        return result;
    }
    const SpawnOutcome spawned = spawn(*result.executablePath, request, *output, *error);
    if (spawned.errorNumber != 0) {
        result.launchError = launchError(spawned.errorNumber);
        return result;
    }
    // Our copies of the write ends must go, or the pipes would never reach their end.
    output->writeEnd.reset();
    error->writeEnd.reset();
    ChildSupervision(spawned.pid, std::move(*output), std::move(*error), request).run(result);
    return result;
}

bool ProcessRunner::startDetached(const std::vector<std::string>& arguments) const {
    if (arguments.empty())
        return false;
    // No fallback paths are given here, so a bare name must be found through PATH.
    const std::optional<std::string> executable = locate(arguments.front());
    if (!executable)
        return false;
    SpawnSettings settings;
    settings.configureDetached();
    std::vector<std::string> argumentTexts = arguments;
    std::vector<char*> argv = nullTerminatedPointers(argumentTexts);
    pid_t pid = -1;
    if (::posix_spawn(&pid, executable->c_str(), settings.actions(), settings.attributes(),
                      argv.data(), environ) != 0)
        return false;
    // A program started this way, a file manager say, may run for as long as its window stays.
    std::thread([pid] { reap(pid); }).detach();
    // True says that the program was started, not how it fares afterwards.
    return true;
}

} // namespace kelvane

#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace kelvane::testing {

/// A fixture application bundle "<folder>/<name>.app" whose executable is a copy of /bin/sleep,
/// and, once started, the process running it. The process is killed and reaped when the value
/// goes away, so no test leaves one behind.
class SleepingApplication {
public:
    SleepingApplication(const std::string& folder, const std::string& name)
        : bundlePath_(folder + "/" + name + ".app"),
          executablePath_(bundlePath_ + "/Contents/MacOS/" + name) {
        std::filesystem::create_directories(bundlePath_ + "/Contents/MacOS");
        std::filesystem::copy_file("/bin/sleep", executablePath_);
    }
    ~SleepingApplication() { stop(); }
    SleepingApplication(const SleepingApplication&) = delete;
    SleepingApplication& operator=(const SleepingApplication&) = delete;

    /// Runs the executable for a minute; with `ignoreTermination` it ignores SIGTERM (a
    /// disposition that survives exec), so only SIGKILL ends it. Waits until the process table
    /// shows the bundle's executable.
    void start(bool ignoreTermination = false) {
        pid_ = ::fork();
        if (pid_ < 0)
            throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            if (ignoreTermination)
                ::signal(SIGTERM, SIG_IGN);
            ::execl(executablePath_.c_str(), executablePath_.c_str(), "60", nullptr);
            ::_exit(127);
        }
        const std::string link = "/proc/" + std::to_string(pid_) + "/exe";
        for (int attempt = 0; attempt < 500; ++attempt) {
            std::error_code error;
            if (std::filesystem::read_symlink(link, error) == executablePath_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        throw std::runtime_error("the fixture application did not start");
    }

    void stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid() const { return pid_; }
    const std::string& bundlePath() const { return bundlePath_; }

private:
    std::string bundlePath_;
    std::string executablePath_;
    pid_t pid_ = 0;
};

} // namespace kelvane::testing

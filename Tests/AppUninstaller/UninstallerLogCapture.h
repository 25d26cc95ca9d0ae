/*
 * Gives tests a log whose lines they can read back and whose clock they move by hand. The closures
 * made by log() hold the shared pointers and not the struct, so a log may outlive its LogCapture,
 * and copies of a LogCapture share lines and clock. Lines are written and read under one mutex,
 * and the clock is atomic.
 */
#pragma once

#include "AppUninstaller/AppUninstallerLog.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::testing {

/// Captures the engine's lines without their time stamps; its clock moves only when told to.
struct LogCapture {
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::atomic<long long>> microseconds =
        std::make_shared<std::atomic<long long>>(0);

    AppUninstallerLog log() const {
        return AppUninstallerLog(
            [mutex = mutex, lines = lines](std::string_view line) {
                const std::lock_guard lock(*mutex);
                // Keeps what follows the first "] " and drops the last character: "[0.5] done\n"
                // has 11 characters and its end at 4, so 11 - 4 - 3 leaves the 4 of "done".
                const std::size_t end = line.find("] ");
                lines->emplace_back(line.substr(end + 2, line.size() - end - 3));
            },
            [microseconds = microseconds] { return static_cast<double>(*microseconds) / 1e6; });
    }
    // Counts in whole microseconds and cuts off the rest: 1.5 adds 1500.
    void advance(double milliseconds) const {
        *microseconds += static_cast<long long>(milliseconds * 1000);
    }
    std::vector<std::string> all() const {
        const std::lock_guard lock(*mutex);
        return *lines;
    }
    std::vector<std::string> matching(std::string_view prefix) const {
        const std::lock_guard lock(*mutex);
        std::vector<std::string> found;
        for (const std::string& line : *lines)
            if (line.starts_with(prefix))
                found.push_back(line);
        return found;
    }
};

} // namespace kelvane::testing

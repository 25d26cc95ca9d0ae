#include "Support/Logging.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace kelvane {
namespace {

// One lock for every descriptor: a line longer than a pipe's atomic write size is split into
// several write(2) calls, and those of two threads must not mix.
std::mutex& lineWriteMutex() {
    static std::mutex mutex;
    return mutex;
}

void writeAll(int fd, std::string_view bytes) noexcept {
    const std::lock_guard lock(lineWriteMutex());
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void LogSink::operator()(std::string_view line) const {
    if (line.ends_with('\n')) {
        writer_(line);
        return;
    }
    std::string terminated;
    terminated.reserve(line.size() + 1);
    terminated.append(line);
    terminated += '\n';
    writer_(terminated);
}

LogSink fileDescriptorSink(int fd) {
    return [fd](std::string_view line) { writeAll(fd, line); };
}

LogSink standardOutputSink() {
    return fileDescriptorSink(STDOUT_FILENO);
}

void logLine(std::string_view tag, std::string_view message, const LogSink& sink) {
    std::string line;
    line.reserve(tag.size() + message.size() + 4);
    line += '[';
    line += tag;
    line += "] ";
    line += message;
    line += '\n';
    sink(line);
}

std::string formatDuration(double seconds) {
    return fmt::format("{:.2f}s", seconds);
}

} // namespace kelvane

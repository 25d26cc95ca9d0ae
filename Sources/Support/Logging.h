#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kelvane {

class LogSink;

/// What a LogSink can be made of: anything that takes a line, other than a LogSink.
template <typename Callable>
concept LogLineWriter = std::invocable<Callable&, std::string_view> &&
    !std::same_as<std::remove_cvref_t<Callable>, LogSink>;

/// Where log lines go. The writer behind it receives one complete line per call, its "\n"
/// included: a line handed over without one gets it here, so no caller can run two lines
/// together. May be called from any thread at once; the writer must not throw.
class LogSink {
public:
    using Writer = std::function<void(std::string_view line)>;

    LogSink() = default;
    LogSink(std::nullptr_t) {}
    template <LogLineWriter Callable>
    LogSink(Callable&& writer) : writer_(std::forward<Callable>(writer)) {}

    void operator()(std::string_view line) const;
    explicit operator bool() const { return static_cast<bool>(writer_); }

private:
    Writer writer_;
};

/// A sink that writes each line to `fd` with as many write(2) calls as it takes (retrying on
/// EINTR), holding one process-wide lock so that lines of concurrent threads never interleave.
/// Errors are dropped. The descriptor is not owned.
LogSink fileDescriptorSink(int fd);
LogSink standardOutputSink();

/// Hands "[tag] message\n" to `sink` in one call.
void logLine(std::string_view tag, std::string_view message,
             const LogSink& sink = standardOutputSink());

/// Seconds with two decimals and "s" ("1.23s"), whatever the locale. Rounds the exact value of the
/// double as printf's "%.2f" does: 2.675, stored just below itself, gives "2.67s"; the exact tie
/// 0.125 gives "0.12s".
std::string formatDuration(double seconds);

} // namespace kelvane

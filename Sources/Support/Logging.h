#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvane {

/// Receives one complete line per call, its "\n" included. May be called from any thread at
/// once; it must not throw.
using LogSink = std::function<void(std::string_view line)>;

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

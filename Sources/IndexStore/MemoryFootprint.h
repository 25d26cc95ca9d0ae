#pragma once

#include "Support/Logging.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

/// The resident memory of this process in bytes (VmRSS of /proc/self/status); -1 when it
/// cannot be read.
std::int64_t memoryFootprintBytes();

/// `message`, " | footprint=", the footprint in MiB rounded to a whole number, and "MB"
/// ("-1MB" when the footprint cannot be read). No line break.
std::string withMemoryFootprint(std::string_view message);

/// Hands `withMemoryFootprint(message)` and a line break to `sink`. Safe from any thread.
void logWithMemoryFootprint(std::string_view message, const LogSink& sink = standardOutputSink());

} // namespace kelvane

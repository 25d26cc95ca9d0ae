/*
 * Reads the process's resident set size from /proc/self/status and appends it to log messages,
 * with -1 standing for unknown from the parsing through to the printed text.
 */
#include "IndexStore/MemoryFootprint.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>

namespace kelvane {

namespace {

constexpr std::string_view residentSizeKey = "VmRSS:";

/// The kilobytes of a "VmRSS:     1234 kB" line.
std::int64_t kilobytesOf(std::string_view line) {
    // Needs a line that starts with the key, which the caller checks first.
    line.remove_prefix(residentSizeKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    std::int64_t kilobytes = -1;
    // from_chars skips no leading blanks, hence the loop above, and stops before " kB".
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (error != std::errc() || end == line.data())
        return -1;
    return kilobytes;
}

} // namespace

std::int64_t memoryFootprintBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(residentSizeKey)) {
            const std::int64_t kilobytes = kilobytesOf(line);
            return kilobytes < 0 ? -1 : kilobytes * 1024;
        }
    }
    return -1;
}

std::string withMemoryFootprint(std::string_view message) {
    const std::int64_t bytes = memoryFootprintBytes();
    // Dividing -1 would print "-0MB", so unknown stays -1; 1234 kB gives 1263616 bytes and prints
    // "1MB".
    const double mebibytes = bytes < 0 ? -1.0 : static_cast<double>(bytes) / 1048576.0;
    return fmt::format("{} | footprint={:.0f}MB", message, mebibytes);
}

void logWithMemoryFootprint(std::string_view message, const LogSink& sink) {
    sink(withMemoryFootprint(message) + "\n");
}

} // namespace kelvane

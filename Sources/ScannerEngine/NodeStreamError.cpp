#include "ScannerEngine/NodeStreamError.h"

#include <fmt/format.h>

#include <cstring>

namespace kelvane {

namespace {

std::string describe(const std::string& operation, const std::string& path, int errorNumber) {
    char buffer[256];
    // The GNU strerror_r, unlike strerror, is safe to call from several threads at once.
    const char* reason = strerror_r(errorNumber, buffer, sizeof buffer);
    return fmt::format("{} of node stream '{}' failed: {} (errno {})", operation, path, reason,
                       errorNumber);
}

} // namespace

NodeStreamError::NodeStreamError(std::string operation, std::string path, int errorNumber)
    : KelvaneError(describe(operation, path, errorNumber)), operation_(std::move(operation)),
      path_(std::move(path)), errorNumber_(errorNumber) {}

} // namespace kelvane

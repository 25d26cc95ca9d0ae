#pragma once

#include <exception>
#include <string>
#include <variant>

namespace kelvane {

/// Why a report snapshot capture queued for a scan was not taken: a text of the app's own,
/// already in the interface language, or the error post-processing met, worded where it is
/// shown.
using QueuedCaptureFailure = std::variant<std::string, std::exception_ptr>;

} // namespace kelvane

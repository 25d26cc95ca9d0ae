#pragma once

#include "Kelvane/Core/KeyedText.h"

#include <exception>
#include <string>
#include <variant>

namespace kelvane {

/// Why a report snapshot capture queued for a scan was not taken: a text of the app's own and
/// the error post-processing met, both worded where they are shown, or the message a prepared
/// snapshot's status file keeps, shown as it stands.
using QueuedCaptureFailure = std::variant<KeyedText, std::exception_ptr, std::string>;

} // namespace kelvane

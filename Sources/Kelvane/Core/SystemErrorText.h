#pragma once

#include <string>

namespace kelvane {

class LocalizationLookup;

/// A system error number worded in the interface language ("permission denied", "not found",
/// "I/O error", …), lower case to follow a path or a colon. The system's own messages are English
/// whatever the interface says, so none of them reaches a screen.
std::string systemErrorText(LocalizationLookup& lookup, int errorNumber);

} // namespace kelvane

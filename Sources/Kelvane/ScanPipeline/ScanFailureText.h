#pragma once

#include <exception>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// What a failed scan says. A node file its disk had no room for names the folder it was being
/// written in and the room it had taken by then (which the scan needs at the least); any other
/// error says what it is.
std::string scanFailureMessage(const std::exception_ptr& error, LocalizationLookup& lookup);

} // namespace kelvane

#pragma once

#include "Support/SaveFailure.h"

#include <exception>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// What an error says on a screen, in the interface language: a file-system error and a failure
/// of Kelvane's private folders are worded from their path and error number, since the system's
/// own messages are English whatever the interface says, a store file that can be neither read
/// nor moved aside from its path, and an error of the app's own text from its key; any other
/// error says what it is.
std::string errorDescriptionText(const std::exception_ptr& error, LocalizationLookup& lookup);

/// A store's failed save, worded as above from its error; a failure that no error tells keeps
/// its reason.
std::string errorDescriptionText(const SaveFailure& failure, LocalizationLookup& lookup);

/// `description` without its closing full stop, for a text that goes on after it ("%@. The …").
std::string withoutClosingFullStop(std::string description);

} // namespace kelvane

#pragma once

#include <string>

namespace kelvane {

class LocalizationLookup;

/// "12s", or "62m 5s" from a minute on (minutes grow without an hour unit), whole seconds
/// rounded down and grouped in the interface locale; under a second its tenths, rounded down
/// ("0.7s"); "0s" under a tenth and for a negative, non-finite or overflowing value. Every
/// screen writes a duration with it.
std::string formatElapsedDuration(double seconds, LocalizationLookup& lookup);

/// "1,234 items/s", the rate rounded half away from zero and grouped in the interface locale;
/// "0 items/s" for a rate that is not finite, zero or negative.
std::string formatItemsPerSecond(double itemsPerSecond, LocalizationLookup& lookup);

} // namespace kelvane

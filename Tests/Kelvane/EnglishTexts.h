#pragma once

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Localizer.h"

namespace kelvane::testing {

/// The compiled-in US English texts that the presenter tests read; no test changes their
/// language.
inline LocalizationLookup englishLookup{"en_US"};
/// The same texts as the QML types take them.
inline Localizer englishLocalizer{englishLookup};

} // namespace kelvane::testing

#pragma once

#include "Support/InterfaceLocale.h"

#include <span>
#include <string>

namespace kelvane {

/// `items` joined as a list reads in the locale's language ("A, B and C", "A、B、C"); the items
/// themselves as they are where the locale's list patterns cannot be had.
std::string listText(std::span<const std::string> items, const InterfaceLocale& locale);

} // namespace kelvane

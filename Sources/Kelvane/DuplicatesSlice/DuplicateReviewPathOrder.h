#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The two path orders of duplicate review. Orders shown to the user compare like a file browser;
// orders that only need to be deterministic compare plainly. Both end in the bytes, so distinct
// paths never tie and a result never depends on the order the paths arrived in.

/// The localized standard order of the system locale (case-insensitive, digit runs by value:
/// "IMG 2" before "img 10"), then the bytes.
bool localizedPathPrecedes(std::string_view a, std::string_view b);

/// Canonical (NFC) scalar order, upper-case before lower-case, then the bytes.
bool plainPathPrecedes(std::string_view a, std::string_view b);

/// `paths` sorted by `localizedPathPrecedes`; repeated paths stay.
std::vector<std::string> sortedLocalized(std::vector<std::string> paths);

} // namespace kelvane

#pragma once

#include <string>

namespace kelvane::testing {

/// The home folder of the user whose applications the uninstall tests look at.
inline const std::string uninstallUserHome = "/home/ada";

} // namespace kelvane::testing

#pragma once

#include <string>

namespace kelvane {

/// The PRETTY_NAME of the os-release file at `path` ("Debian GNU/Linux 12 (bookworm)"), its
/// quotes and backslash escapes removed; "Linux" when the file or the key is missing.
std::string operatingSystemPrettyName(const std::string& path = "/etc/os-release");

} // namespace kelvane

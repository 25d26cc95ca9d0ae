#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Whether the name's extension is "app" in any letter case ("Notes.APP"; not ".app" itself).
bool hasAppExtension(std::string_view path);

/// The application bundles under `roots`, standardised and each listed once, in root order and,
/// within a root, in the order folders are read. A root that is itself named like a bundle is
/// listed as one and not searched. The walk never follows a symbolic link, never enters a
/// package folder (so bundles inside bundles stay unlisted), skips names beginning with "." and
/// has no depth limit; it holds one folder open at a time. Anything named like a bundle is
/// listed, folder or not. Missing, unreadable and non-folder roots add nothing. Never throws.
std::vector<std::string> discoverAppBundles(const std::vector<std::string>& roots);

} // namespace kelvane

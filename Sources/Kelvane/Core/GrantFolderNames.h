#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// True when `path` is `root` or lies below it, both standardised first.
bool isPathWithinRoot(std::string_view path, std::string_view root);

/// A folder's name in the texts of a grant prompt: "~/Applications", "~" or "~/rest" for the
/// home folder and what lies below it, the standardised path for anything else, and "the
/// required folder" in the interface language of `lookup` without a path.
std::string grantPromptFolderName(const std::optional<std::string>& path, std::string_view home,
                                  LocalizationLookup& lookup);

/// As `grantPromptFolderName`, except that the home folder itself reads "Home Folder" (in the
/// interface language): the Dev Cleanup prompts ask for it by that name.
std::string devCleanupGrantFolderName(const std::optional<std::string>& path, std::string_view home,
                                      LocalizationLookup& lookup);

/// The deepest folder all `paths` share by whole components, each path standardised first and
/// an application bundle or a property list taken as its folder; none when no path is left.
std::optional<std::string> recommendedGrantRootPath(const std::vector<std::string>& paths);

} // namespace kelvane

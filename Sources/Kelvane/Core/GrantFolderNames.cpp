/*
 * Names folders for the grant prompts and works out which single folder to ask for. Paths are
 * standardised before they are compared, so that two spellings of one folder match. The Dev
 * Cleanup name handles the home folder itself and leaves the rest to the general one.
 */
#include "Kelvane/Core/GrantFolderNames.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {
namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The parts are views into the path's
// characters, which must outlive them.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (const std::string_view part = path.substr(0, slash); !part.empty())
            parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

} // namespace

bool isPathWithinRoot(std::string_view path, std::string_view root) {
    // The root goes first here, the reverse of this function's own order.
    return isPathInside(standardizedFilePath(root), standardizedFilePath(path));
}

std::string grantPromptFolderName(const std::optional<std::string>& path, std::string_view home,
                                  LocalizationLookup& lookup) {
    if (!path)
        return lookup.localizedString("dev_cleanup.access.folder_name.required_folder",
                                      "the required folder");
    const std::string folder = standardizedFilePath(*path);
    const std::string homeFolder = standardizedFilePath(home);
    if (folder == joinedPath(homeFolder, "Applications"))
        return "~/Applications";
    if (folder == homeFolder)
        return "~";
    // The added slash keeps "/home/me2" from passing as a folder below "/home/me". With that home,
    // "/home/me/Music" becomes "~/Music".
    if (homeFolder != "/" && folder.starts_with(homeFolder + "/"))
        return "~" + folder.substr(homeFolder.size());
    return folder;
}

std::string devCleanupGrantFolderName(const std::optional<std::string>& path, std::string_view home,
                                      LocalizationLookup& lookup) {
    if (path && standardizedFilePath(*path) == standardizedFilePath(home))
        return lookup.localizedString("dev_cleanup.access.folder_name.home_folder", "Home Folder");
    return grantPromptFolderName(path, home, lookup);
}

std::optional<std::string> recommendedGrantRootPath(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        std::string standardized = standardizedFilePath(path);
        if (endsWith(standardized, ".app") || endsWith(standardized, ".plist"))
            standardized = std::string(parentPath(standardized));
        folders.push_back(std::move(standardized));
    }
    if (folders.empty())
        return std::nullopt;
    // These views point into the first folder's string, so the list must not change from here on.
    std::vector<std::string_view> shared = components(folders.front());
    for (const std::string& folder : folders) {
        const std::vector<std::string_view> parts = components(folder);
        // Cuts the shared parts at the first difference; the end of the shorter list counts as
        // one. "/data/Foo.app" and "/data/lists/a.plist" are taken as "/data" and "/data/lists",
        // which leaves "/data".
        const auto mismatch =
            std::mismatch(shared.begin(), shared.end(), parts.begin(), parts.end());
        shared.erase(mismatch.first, shared.end());
    }
    std::string root;
    for (const std::string_view part : shared)
        root.append("/").append(part);
    // Folders with no part in common still share the file system's root.
    return root.empty() ? "/" : root;
}

} // namespace kelvane

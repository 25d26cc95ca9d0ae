/*
 * Words the messages for skipped paths and works out which kind of excluded location a path
 * belongs to. excludedLocationReason finds the deepest excluded folder holding the path and
 * classifies that folder by its name; excludedLocation then turns such a reason into its sentence.
 * Nothing here touches the disk: the answers come from the text of the paths.
 */
#include "DuplicateEngine/DuplicateScanProgress.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane::DuplicatePathIssueMessage {

namespace {

std::string providerName(const std::optional<std::string>& providerDisplayName) {
    return providerDisplayName.value_or("Cloud provider");
}

} // namespace

std::string cloudOnlyPlaceholder(const std::optional<std::string>& providerDisplayName) {
    return providerName(providerDisplayName) + " placeholder skipped before hashing.";
}

std::string cloudProviderStateUnknown(const std::optional<std::string>& providerDisplayName) {
    return providerName(providerDisplayName) +
           " state is unknown, so the file was not opened for hashing.";
}

std::string_view excludedLocation(DuplicatePathIssueReason reason) {
    if (reason == DuplicatePathIssueReason::appContainer)
        return appContainer;
    if (reason == DuplicatePathIssueReason::trash)
        return trash;
    if (reason == DuplicatePathIssueReason::cacheFolder)
        return cacheFolder;
    // Any reason not tested above, even one that is no location, gets this general sentence.
    return excludedFolder;
}

} // namespace kelvane::DuplicatePathIssueMessage

namespace kelvane {

DuplicatePathIssueReason excludedFolderReason(std::string_view folder) {
    const std::string_view name = lastPathComponent(folder);
    const std::string_view parentName = lastPathComponent(parentPath(folder));
    // The parent's name is needed too: a "Containers" folder outside a "Library" falls through to
    // `excludedFolder`.
    if (parentName == "Library" && (name == "Containers" || name == "Group Containers"))
        return DuplicatePathIssueReason::appContainer;
    if (name == "Trash" || name == ".Trash" || name.starts_with(".Trash-") ||
        parentName == ".Trash")
        return DuplicatePathIssueReason::trash;
    if (name == ".cache")
        return DuplicatePathIssueReason::cacheFolder;
    return DuplicatePathIssueReason::excludedFolder;
}

// Folders holding the same path are nested, so the longest string is the innermost. For
// "/h/Library/Containers/x" with "/h/Library" and "/h/Library/Containers" excluded, the second
// wins, or the first when containers are left out. The result points into `excludedFolders`, so it
// lasts only while that vector is alive and unchanged.
const std::string* innermostExcludedFolder(std::string_view path,
                                           const std::vector<std::string>& excludedFolders,
                                           bool includeAppContainers) {
    const std::string* innermost = nullptr;
    for (const std::string& folder : excludedFolders)
        if (isPathInside(folder, path) &&
            (innermost == nullptr || folder.size() > innermost->size()) &&
            (includeAppContainers ||
             excludedFolderReason(folder) != DuplicatePathIssueReason::appContainer))
            innermost = &folder;
    return innermost;
}

DuplicatePathIssueReason excludedLocationReason(std::string_view path,
                                                const std::vector<std::string>& excludedFolders) {
    const std::string* innermost = innermostExcludedFolder(path, excludedFolders);
    // With no folder holding it, the path is classified by its own name, so one ending in
    // "/.cache" still gives `cacheFolder`.
    return excludedFolderReason(innermost != nullptr ? std::string_view(*innermost) : path);
}

} // namespace kelvane

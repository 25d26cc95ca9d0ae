/*
 * Computes a folder's shape digest bottom-up, so that each subfolder enters its parent as a single
 * digest. An explicit stack visits subfolders before their parent, and two memos carry finished
 * digests and file counts between folders and between calls. The memos belong to the caller and
 * hold only for one set of child lists and one configuration.
 */
#include "DuplicateEngine/DuplicateFolderShapeDigest.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "Support/Paths.h"

#include <algorithm>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

// Returns a shared empty list for a folder without children, so callers can loop without a check
// and the map gains no empty entries. The reference points into the map otherwise, and lives as
// long as that entry.
template <typename Value>
const std::vector<Value>& childrenOf(const StringKeyedMap<std::vector<Value>>& lists,
                                     std::string_view folder) {
    static const std::vector<Value> none;
    const auto found = lists.find(folder);
    return found == lists.end() ? none : found->second;
}

// Names are taken relative to the folder, so two equal trees at different places give equal
// entries. The fallback applies when no relative path can be formed.
std::string entryName(std::string_view path, std::string_view folder, std::string_view fallback) {
    std::optional<std::string> relative = folderRelativePath(path, folder);
    return relative ? std::move(*relative) : std::string(fallback);
}

// Both memos have to hold the folder, since shapeOfFolder reads both for each child without
// checking.
bool isMemoised(std::string_view folder, const StringKeyedMap<std::string>& digestMemo,
                const StringKeyedMap<std::int64_t>& descendantCountMemo) {
    return digestMemo.contains(folder) && descendantCountMemo.contains(folder);
}

// The shape of one folder whose subfolders are all in the memos already.
FolderShape shapeOfFolder(const std::string& folder, const StringKeyedMap<std::string>& digestMemo,
                          const StringKeyedMap<std::int64_t>& descendantCountMemo,
                          const FolderChildLists& children,
                          const DuplicateFolderScanConfiguration& configuration) {
    // The versions and the package policy are part of the digested payload. Of the metadata policy
    // only the version goes in, so a change to its names or prefixes needs a new version to show
    // here.
    DuplicateFolderShapePayload payload{std::string(duplicateFolderShapeVersion),
                                        std::string(duplicateFolderPackagePolicyCurrentVersion),
                                        configuration.packagePolicy,
                                        configuration.metadataPolicy.version,
                                        {}};
    std::int64_t descendantFileCount = 0;
    for (const std::string& child : childrenOf(children.folders, folder)) {
        payload.entries.push_back({entryName(child, folder, lastPathComponent(child)),
                                   DuplicateFolderEntryKind::directory, std::nullopt,
                                   digestMemo.find(child)->second});
        // Subfolders with 2 and 3 files plus one direct file give a count of 6.
        descendantFileCount += descendantCountMemo.find(child)->second;
    }
    // A package is a leaf with neither size nor digest, and it adds nothing to the file count.
    for (const std::string& package : childrenOf(children.packageBoundaries, folder))
        payload.entries.push_back({entryName(package, folder, lastPathComponent(package)),
                                   DuplicateFolderEntryKind::packageBoundary, std::nullopt,
                                   std::nullopt});
    for (const DuplicateFileRecord& file : childrenOf(children.files, folder)) {
        payload.entries.push_back({entryName(file.path, folder, file.name),
                                   DuplicateFolderEntryKind::file,
                                   std::max<std::int64_t>(file.sizeInBytes, 0), std::nullopt});
        ++descendantFileCount;
    }
    // Entries were gathered by kind, so they are brought into one fixed order before digesting.
    sortFolderEntries(payload.entries);
    return {std::string(DuplicateFolderPayloadDigest::hexDigest(payload)), descendantFileCount};
}

} // namespace

FolderShape shapeDigest(const std::string& folder, StringKeyedMap<std::string>& digestMemo,
                        StringKeyedMap<std::int64_t>& descendantCountMemo,
                        const FolderChildLists& children,
                        const DuplicateFolderScanConfiguration& configuration) {
    // Children before parents with an explicit stack: a tree may be deeper than the call stack
    // would like. The flag marks a folder whose subfolders have been pushed already.
    std::vector<std::pair<std::string, bool>> pending{{folder, false}};
    while (!pending.empty()) {
        auto& [path, childrenPushed] = pending.back();
        if (isMemoised(path, digestMemo, descendantCountMemo)) {
            pending.pop_back();
            continue;
        }
        if (!childrenPushed) {
            // The flag is set before any push, because growing the vector may invalidate the
            // references into its last element. The copy of the path below exists for the same
            // reason.
            childrenPushed = true;
            const std::string parent = path;
            for (const std::string& child : childrenOf(children.folders, parent))
                if (!isMemoised(child, digestMemo, descendantCountMemo))
                    pending.emplace_back(child, false);
            // The folder stays on the stack beneath its children and is met again once they are
            // done. For /r with /r/a and /r/b, the order of completion is /r/b, /r/a, /r.
            continue;
        }
        FolderShape shape =
            shapeOfFolder(path, digestMemo, descendantCountMemo, children, configuration);
        // The count is stored first because the next statement moves the path away.
        descendantCountMemo.insert_or_assign(path, shape.descendantFileCount);
        digestMemo.insert_or_assign(std::move(path), std::move(shape.digest));
        pending.pop_back();
    }
    return {digestMemo.find(folder)->second, descendantCountMemo.find(folder)->second};
}

} // namespace kelvane::duplicateengine

#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "Support/Hashing.h"

#include <cstdint>
#include <string>
#include <vector>

// The bottom-up shape of a folder: the names, kinds and file sizes of its direct entries and the
// shapes of its subfolders, digested without reading any content. Equal digests mean equal trees
// apart from file contents, package contents and excluded metadata.
namespace kelvane::duplicateengine {

struct FolderShape {
    std::string digest;
    /// Files reached through the child lists; package contents are not among them.
    std::int64_t descendantFileCount = 0;
};

/// The direct children of every folder of a tree, keyed by standardised folder path; folder and
/// package lists ascending.
struct FolderChildLists {
    StringKeyedMap<std::vector<std::string>> folders;
    StringKeyedMap<std::vector<std::string>> packageBoundaries;
    StringKeyedMap<std::vector<DuplicateFileRecord>> files;
};

/// The shape of `folder`, its subfolders worked first. Both memos are read and filled, keyed by
/// the path exactly as given, so a tree's folders are each encoded once however often they are
/// asked for.
FolderShape shapeDigest(const std::string& folder, StringKeyedMap<std::string>& digestMemo,
                        StringKeyedMap<std::int64_t>& descendantCountMemo,
                        const FolderChildLists& children,
                        const DuplicateFolderScanConfiguration& configuration);

} // namespace kelvane::duplicateengine

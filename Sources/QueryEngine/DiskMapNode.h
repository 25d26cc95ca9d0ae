#pragma once

#include "DomainModels/FileNodeKind.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kelvane {

/// One folder or file of a disk map: a plain value whose children are held by value, so copies
/// are independent. Its JSON form (written by the disk-map cache files) has the keys of
/// `fields()` in that order, leaves out an absent `modifiedAt` and writes `children` always; the
/// date follows the encoder's date form.
struct DiskMapNode {
    /// Absolute path; unique within one tree.
    std::string path;
    /// The last component of `path`; "/" for the root of a tree built for "/".
    std::string name;
    std::int64_t sizeInBytes = 0;
    /// Absent for folders that no scanned record described.
    std::optional<Date> modifiedAt;
    /// Largest first, then by lower-cased name, in built trees.
    std::vector<DiskMapNode> children;
    /// A node with children is a directory in every built tree. Kept beside the flags, so that the
    /// small fields share one word: a tree of a million nodes is 8 MB smaller.
    FileNodeKind kind = FileNodeKind::directory;
    /// Set only by the application on grouping and residual nodes it adds for display.
    bool isSynthetic = false;
    /// False only for a folder at the depth limit whose deeper files were counted into its size
    /// but not built as children.
    bool childrenLoaded = true;
    /// Set only by the application on a file it adds for a name that took over the bytes of
    /// another name of the same file, which the scan gave no node: that node leaves again with
    /// the bytes, while a scanned file stays at any size. Not written to the cache, which holds
    /// trees as built.
    bool carriesHandedOverBytes = false;

    DiskMapNode() = default;
    DiskMapNode(std::string itemPath, std::string displayName, std::int64_t size,
                FileNodeKind itemKind, std::optional<Date> modified,
                std::vector<DiskMapNode> childNodes, bool synthetic, bool loaded);

    const std::string& id() const { return path; }
    bool hasChildren() const { return !children.empty(); }

    friend bool operator==(const DiskMapNode&, const DiskMapNode&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &DiskMapNode::path},
            Field{"name", &DiskMapNode::name},
            Field{"sizeInBytes", &DiskMapNode::sizeInBytes},
            Field{"kind", &DiskMapNode::kind},
            Field{"modifiedAt", &DiskMapNode::modifiedAt},
            Field{"children", &DiskMapNode::children},
            Field{"isSynthetic", &DiskMapNode::isSynthetic},
            Field{"childrenLoaded", &DiskMapNode::childrenLoaded},
        };
    }
};

} // namespace kelvane

#pragma once

#include "DomainModels/FileNode.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvane::DirectoryPreparedSnapshotBuilder {

/// The footprint of `rootPath` from the directory nodes among `nodes` (the sizes the scanner
/// summed; other nodes are not read): a `directory` row per directory inside the root with 1
/// byte or more, and, for the root and directories less than `directFilesDepthLimit` levels
/// below it (at every depth when `directFilesAtAllDepths`; at none for a negative limit), a
/// `directFiles` row with what the directory holds beyond its child directories. Unless
/// `ignoresExpectedRootBytes`, the root is raised to `expectedRootBytes` when that is larger.
/// The root always has a row, 0 bytes included. Rows come in row order; a later node of the
/// same path replaces an earlier one.
std::vector<SnapshotFootprintEntry>
buildFootprint(std::string_view rootPath, const std::vector<FileNode>& nodes,
               std::int64_t directFilesDepthLimit, bool directFilesAtAllDepths,
               std::int64_t expectedRootBytes, bool ignoresExpectedRootBytes);

} // namespace kelvane::DirectoryPreparedSnapshotBuilder

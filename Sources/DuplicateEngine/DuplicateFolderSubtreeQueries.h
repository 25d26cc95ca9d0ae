#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a subtree index holds below one folder, found by two bisections over its sorted lists.
// Every folder argument may be given in any spelling of the path; it is standardised first.
namespace kelvane::duplicateengine {

/// The unproven paths below the folder; 0 when it has none.
std::int64_t structuralUnprovenCount(const DuplicateFolderSubtreeIndex& index,
                                     std::string_view folder);
/// The metadata-noise entries in the folder and below it; 0 when it has none.
std::int64_t excludedMetadataCount(const DuplicateFolderSubtreeIndex& index,
                                   std::string_view folder);

/// The file records at any depth below the folder, ascending by path, as a view into the index.
std::span<const DuplicateFileRecord> descendantFileSpan(const DuplicateFolderSubtreeIndex& index,
                                                        std::string_view folder);
/// The same records, copied.
std::vector<DuplicateFileRecord> descendantFiles(const DuplicateFolderSubtreeIndex& index,
                                                 std::string_view folder);
/// The folders at any depth below the folder, ascending; never the folder itself.
std::vector<std::string> descendantFolderPaths(const DuplicateFolderSubtreeIndex& index,
                                               std::string_view folder);
/// The package boundaries at any depth below the folder, ascending.
std::vector<std::string> descendantPackageBoundaryPaths(const DuplicateFolderSubtreeIndex& index,
                                                        std::string_view folder);

/// Which list of the index `structuralEntries` reads.
enum class StructuralQuery { folders, packageBoundaries };

/// One entry {relative path, kind, no size, no digest} per folder or package boundary below the
/// folder: folders as `directory`, packages as `packageBoundary`.
std::vector<DuplicateFolderCanonicalEntry>
structuralEntries(const DuplicateFolderSubtreeIndex& index, std::string_view folder,
                  StructuralQuery query);

/// Every file below any of the folders once, ascending by path, also when the folders are nested
/// in one another: the folders' ranges are merged instead of collecting paths in a set.
std::vector<DuplicateFileRecord> descendantFileRecords(const std::vector<std::string>& folders,
                                                       const DuplicateFolderSubtreeIndex& index);

} // namespace kelvane::duplicateengine

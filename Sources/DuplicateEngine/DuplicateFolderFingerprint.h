#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFolderFingerprintResult.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "Support/Date.h"
#include "Support/Hashing.h"

#include <optional>
#include <string_view>

// The final proof that two folders are identical: every folder, package boundary and file below
// a folder by its relative path, files with size and full content digest, under the package and
// metadata rules of the scan. The folder's own name, place, times and permissions are not in it.
namespace kelvane::duplicateengine {

/// The fingerprint and record of `folder`, or none when it cannot be proven: an unproven entry
/// below it, no file at all, or a file without a full hash. The index's root is the scan root of
/// the record's relative path. Reads the file system only for the folder's modification date.
std::optional<DuplicateFolderFingerprintResult>
fingerprintFolder(std::string_view folder, const DuplicateFolderSubtreeIndex& index,
                  const StringKeyedMap<DuplicateContentHash>& fullHashesByPath,
                  const DuplicateFolderScanConfiguration& configuration);

/// The modification time of `path` itself (a final link not followed), or none when its status
/// cannot be read.
std::optional<Date> folderModificationDate(std::string_view path);

} // namespace kelvane::duplicateengine

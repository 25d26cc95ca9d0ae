#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"

#include <cstdint>

namespace kelvane {

/// A folder's canonical fingerprint: the proof its duplicates share and the folder's own record.
struct DuplicateFolderFingerprintResult {
    DuplicateFolderProof proof;
    DuplicateFolderRecord record;
    /// Every entry of the canonical listing, files, folders and packages alike.
    std::int64_t canonicalEntryCount = 0;

    friend bool operator==(const DuplicateFolderFingerprintResult&,
                           const DuplicateFolderFingerprintResult&) = default;
};

} // namespace kelvane

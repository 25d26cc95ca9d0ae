#pragma once

#include "DuplicateEngine/DuplicateFolderApplyRevalidation.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <exception>
#include <memory>
#include <stop_token>
#include <vector>

namespace kelvane {

/// The last gate before selected duplicate folders go to the Trash: each folder is walked again,
/// every file in it hashed afresh in full, and its proof rebuilt and compared with the one the
/// scan recorded. Never throws; reads only, but for the hashes it adds to a given cache.
class DuplicateFolderApplyRevalidator {
public:
    /// The walk, the hash runs and the fingerprints log through `logger` too. Hashes on
    /// `pool`, which must outlive every call. Without `hashCache` no hash comes from a cache;
    /// with it, a file whose path, size, modification time and identity still give the key it
    /// was cached under keeps that hash and only the others are read: the check of the folders a
    /// removal keeps, which must still hold the content but are not themselves removed.
    DuplicateFolderApplyRevalidator(
        DuplicateFolderScanConfiguration configuration, DuplicateScanLogger logger, TaskPool& pool,
        duplicateengine::MetadataScanFileSystem fileSystem = {},
        std::shared_ptr<duplicateindex::DuplicateIndexStoreType> hashCache = nullptr);

    /// Checks the distinct candidates one after another in ascending path order; `stop` is read
    /// before each of them and by the hash runs: the candidates not reached are neither valid
    /// nor issues.
    DuplicateFolderApplyRevalidationResult
    revalidate(const std::vector<DuplicateFolderApplyRevalidationCandidate>& candidates,
               std::stop_token stop = {}) const;

    /// Standardised, without unusable and repeated paths (the first wins), sorted by path.
    static std::vector<DuplicateFolderApplyRevalidationCandidate>
    normalizedCandidates(const std::vector<DuplicateFolderApplyRevalidationCandidate>& candidates);

    /// The issue of a folder whose check failed with `error`, on the folder's own path.
    static DuplicateFolderApplyRevalidationIssue revalidationIssue(const std::string& path,
                                                                   const std::exception_ptr& error);

private:
    /// The folder's proof rebuilt from its tree and fresh full hashes. Throws
    /// DuplicateFolderApplyRevalidationError when the tree cannot be proven, and the walk's or
    /// the hash run's own errors.
    DuplicateFolderProof freshProof(const std::string& folder, const std::stop_token& stop) const;

    DuplicateFolderScanConfiguration configuration_;
    DuplicateScanLogger logger_;
    TaskPool& pool_;
    duplicateengine::MetadataScanFileSystem fileSystem_;
    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> hashCache_;
};

} // namespace kelvane

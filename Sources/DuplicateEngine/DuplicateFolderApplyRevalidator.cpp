/*
 * Checks again, folder by folder, that a recorded proof still describes what is on disk.
 * `revalidate` normalises the candidates, has `freshProof` run the snapshot, hash, index and
 * fingerprint steps for each, and compares the outcome with the expected proof. A match goes to
 * the valid folders with its new proof; a difference or an exception becomes an issue, so one bad
 * folder does not end the run. Failures travel as exceptions up to the loop, where
 * `revalidationIssue` turns them into a reason and a fixed message.
 */
#include "DuplicateEngine/DuplicateFolderApplyRevalidator.h"

#include "DuplicateEngine/DuplicateApplyRevalidation.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidationError.h"
#include "DuplicateEngine/DuplicateFolderFingerprint.h"
#include "DuplicateEngine/DuplicateFolderHashPhase.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <map>

namespace kelvane {

namespace {

using FolderReason = DuplicateFolderApplyRevalidationIssueReason;
using ErrorKind = DuplicateFolderApplyRevalidationError::Kind;

constexpr std::string_view mismatchMessage =
    "Folder tree fingerprint no longer matches the duplicate scan proof.";
constexpr std::string_view failedMessage = "Folder revalidation failed before Move to Trash.";

// The four-iterator `std::equal` also compares lengths, so a digest that is only the beginning of
// the other is unequal. "AB12" equals "ab12", but "ab1" does not.
bool equalIgnoringASCIICase(std::string_view lhs, std::string_view rhs) {
    return std::equal(lhs.begin(), lhs.end(), rhs.begin(), rhs.end(), [](char a, char b) {
        return unicode::asciiLowercased(a) == unicode::asciiLowercased(b);
    });
}

/// The fields a fresh proof must share with the recorded one; the counts and sizes follow from
/// the fingerprint, and the package policy's version may move on without changing a tree.
bool proofsMatch(const DuplicateFolderProof& fresh, const DuplicateFolderProof& expected) {
    // A digest means something only under the rules it was made with, so the versions and the
    // package policy must agree as well as the digest itself.
    return fresh.fingerprintVersion == expected.fingerprintVersion &&
           fresh.packagePolicy == expected.packagePolicy &&
           fresh.metadataRuleVersion == expected.metadataRuleVersion &&
           equalIgnoringASCIICase(fresh.fingerprint.hexDigest, expected.fingerprint.hexDigest);
}

// The messages are literals, so the returned view stays valid after the call. A kind added to the
// enum needs a case here, or it is reported as unreadable with the general message.
std::pair<FolderReason, std::string_view> issueOf(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::missing:
        return {FolderReason::missing, "Folder is missing at apply time."};
    case ErrorKind::symlink:
        return {FolderReason::symlink, "Folder path is now a symlink and is blocked."};
    case ErrorKind::notDirectory:
        return {FolderReason::nonDirectory, "Path is no longer a directory."};
    case ErrorKind::unreadable:
        return {FolderReason::unreadable, "Folder tree is not readable for revalidation."};
    case ErrorKind::hashFailed:
        return {FolderReason::hashFailed, "Folder content hashing failed during revalidation."};
    case ErrorKind::emptyOrMetadataOnly:
        return {FolderReason::emptyOrMetadataOnly,
                "Folder no longer has included content for exact folder proof."};
    }
    return {FolderReason::unreadable, failedMessage};
}

// Takes the configuration by value, so the caller's own copy keeps its logger while this one gets
// the replacement.
DuplicateFolderScanConfiguration withLogger(DuplicateFolderScanConfiguration configuration,
                                            const DuplicateScanLogger& logger) {
    configuration.logger = logger;
    return configuration;
}

} // namespace

// `configuration_` is declared before `logger_` and so is initialised first: the logger is copied
// into the configuration before it is moved into its own member. Swapping the two declarations
// would hand the configuration a moved-from logger.
DuplicateFolderApplyRevalidator::DuplicateFolderApplyRevalidator(
    DuplicateFolderScanConfiguration configuration, DuplicateScanLogger logger, TaskPool& pool,
    duplicateengine::MetadataScanFileSystem fileSystem,
    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> hashCache)
    : configuration_(withLogger(std::move(configuration), logger)), logger_(std::move(logger)),
      pool_(pool), fileSystem_(std::move(fileSystem)), hashCache_(std::move(hashCache)) {}

std::vector<DuplicateFolderApplyRevalidationCandidate>
DuplicateFolderApplyRevalidator::normalizedCandidates(
    const std::vector<DuplicateFolderApplyRevalidationCandidate>& candidates) {
    // Each candidate goes through `make` again before paths are compared, so two spellings of one
    // path that `make` brings to the same form count as one.
    return distinctCandidatesByPath(candidates, [](const auto& candidate) {
        return DuplicateFolderApplyRevalidationCandidate::make(candidate.path,
                                                               candidate.expectedProof);
    });
}

DuplicateFolderApplyRevalidationIssue
DuplicateFolderApplyRevalidator::revalidationIssue(const std::string& path,
                                                   const std::exception_ptr& error) {
    try {
        // Rethrowing lets the catch clauses sort the stored exception by its type. `error` must
        // hold an exception; a null pointer may not be rethrown.
        std::rethrow_exception(error);
    } catch (const DuplicateFolderApplyRevalidationError& revalidationError) {
        const auto [reason, message] = issueOf(revalidationError.kind());
        return DuplicateFolderApplyRevalidationIssue::make(path, reason, std::string(message));
    } catch (...) {
        // An exception of another type carries no kind, so it is reported as unreadable, with the
        // general message and without its own text.
        return DuplicateFolderApplyRevalidationIssue::make(path, FolderReason::unreadable,
                                                           std::string(failedMessage));
    }
}

// The steps depend on each other: the hash run needs the snapshot's file list, and the fingerprint
// needs both the index and the hashes. `folder` serves as its own root here, so the index covers
// just this tree.
DuplicateFolderProof
DuplicateFolderApplyRevalidator::freshProof(const std::string& folder,
                                            const std::stop_token& stop) const {
    DuplicateFolderTreeSnapshot snapshot =
        duplicateengine::snapshotFolderTree(folder, configuration_, fileSystem_);
    const DuplicateFolderHashBatchResult hashes =
        duplicateengine::runHashPhase(snapshot.fileRecords, DuplicateHashPhase::full,
                                      configuration_, hashCache_.get(), pool_, stop);
    // One file that failed to hash is enough to give up the folder, because a fingerprint needs
    // the digest of every file below it.
    if (!hashes.failureIssues.empty())
        throw DuplicateFolderApplyRevalidationError::hashFailed(folder);
    // Copied out before the next statement moves the snapshot into the index; reading
    // `snapshot.rootPath` after that would read a moved-from object.
    const std::string root = snapshot.rootPath;
    const DuplicateFolderSubtreeIndex index =
        duplicateengine::buildSubtreeIndex(std::move(snapshot), configuration_);
    std::optional<DuplicateFolderFingerprintResult> fingerprint =
        duplicateengine::fingerprintFolder(root, index, hashes.hashesByPath, configuration_);
    if (!fingerprint)
        throw DuplicateFolderApplyRevalidationError::emptyOrMetadataOnly(folder);
    // `proof` is a member of a local object, which a plain return would copy, hence the explicit
    // move.
    return std::move(fingerprint->proof);
}

DuplicateFolderApplyRevalidationResult DuplicateFolderApplyRevalidator::revalidate(
    const std::vector<DuplicateFolderApplyRevalidationCandidate>& input,
    std::stop_token stop) const {
    const std::vector<DuplicateFolderApplyRevalidationCandidate> candidates =
        normalizedCandidates(input);
    const auto candidateCount = static_cast<std::int64_t>(candidates.size());
    logger_.debug(
        "folder apply revalidation started",
        {{"mode", "exact_folder"},
         {"candidateCount", decimal(candidateCount)},
         {"fingerprintVersion", std::string(DuplicateFolderProof::currentFingerprintVersion)},
         {"contentProof", hashCache_ ? "cached_unless_changed" : "fresh_full_hash"}});

    DuplicateFolderApplyRevalidationResult result;
    // Counts the distinct candidates before the loop starts, so it does not shrink when a stop
    // ends the loop early. With five candidates and a stop seen before the third, it is 5 while
    // valid folders and issues add up to 2.
    result.checkedCount = candidateCount;
    for (const DuplicateFolderApplyRevalidationCandidate& candidate : candidates) {
        if (stop.stop_requested())
            break;
        try {
            DuplicateFolderProof proof = freshProof(candidate.path, stop);
            // The comparison comes before the move, as `proof` is given away to the result once it
            // matches. The result carries the fresh proof, not the recorded one.
            if (proofsMatch(proof, candidate.expectedProof))
                result.validFolders.push_back(
                    DuplicateFolderApplyRevalidatedFolder::make(candidate.path, std::move(proof)));
            else
                result.issues.push_back(DuplicateFolderApplyRevalidationIssue::make(
                    candidate.path, FolderReason::fingerprintMismatch,
                    std::string(mismatchMessage)));
        } catch (...) {
            // `std::current_exception` is called inside the handler, so it is never null for
            // `revalidationIssue`. The loop then goes on with the next folder.
            result.issues.push_back(revalidationIssue(candidate.path, std::current_exception()));
        }
    }

    // Looking up a reason that never occurred inserts it with 0, so the log lines below can read
    // any reason without a check.
    std::map<FolderReason, std::int64_t> issuesByReason;
    for (const DuplicateFolderApplyRevalidationIssue& issue : result.issues)
        ++issuesByReason[issue.reason];
    const auto issueCount = static_cast<std::int64_t>(result.issues.size());
    logger_.debug(
        "folder apply revalidation finished",
        {{"mode", "exact_folder"},
         {"candidateCount", decimal(candidateCount)},
         {"validCount", decimal(static_cast<std::int64_t>(result.validFolders.size()))},
         {"issueCount", decimal(issueCount)},
         {"fingerprintMismatchCount", decimal(issuesByReason[FolderReason::fingerprintMismatch])},
         {"missingCount", decimal(issuesByReason[FolderReason::missing])}});
    if (issueCount > 0)
        logger_.warn("folder apply revalidation blocked candidates",
                     {{"mode", "exact_folder"},
                      {"candidateCount", decimal(candidateCount)},
                      {"issueCount", decimal(issueCount)}});
    return result;
}

} // namespace kelvane

/*
 * Compares files on disk with what a scan recorded about them and sorts them into valid files and
 * issues. revalidate normalises the candidates, passes them one by one to revalidateFile and then
 * logs totals made of counts and a duration bucket, without paths. revalidateFile goes from one
 * status read to the full hash, so a file that fails an early check costs no content read. Nothing
 * is changed on disk, and the object's own settings stay fixed after construction.
 */
#include "DuplicateEngine/DuplicateApplyRevalidator.h"

#include "DuplicateEngine/DuplicateHasher.h"
#include "ScannerEngine/FileIdentity.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>

namespace kelvane {

namespace {

using Reason = DuplicateApplyRevalidationIssueReason;

constexpr std::string_view unreadableMessage = "File is no longer readable at the scanned path.";
constexpr std::string_view symlinkMessage =
    "File is now a symlink and is blocked from duplicate apply.";
constexpr std::string_view nonRegularFileMessage = "Path is no longer a regular file.";
constexpr std::string_view identityMismatchMessage =
    "File identity changed since the duplicate scan.";
constexpr std::string_view sizeMismatchMessage = "File size changed since the duplicate scan.";
constexpr std::string_view modifiedAtMismatchMessage =
    "File modification date changed since the duplicate scan.";
constexpr std::string_view hashFailedMessage = "Full hash revalidation failed before apply.";
constexpr std::string_view hashMismatchMessage =
    "Full SHA-256 no longer matches the duplicate scan proof.";

// Takes the path as it stands, without standardising it again, so an issue carries exactly the
// candidate's path.
DuplicateApplyRevalidationIssue issue(const std::string& path, Reason reason,
                                      std::string_view message) {
    return {path, reason, std::string(message)};
}

// Seconds and nanoseconds join in one double: 1 s and 500000000 ns give 1.5. For present-day times
// a double resolves only about 0.24 microseconds, so the last nanosecond digits are rounded away.
Date modificationDate(const struct stat& status) {
    return Date::fromSecondsSince1970(static_cast<double>(status.st_mtim.tv_sec) +
                                      static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return unicode::caseInsensitiveCompare(a, b) == 0;
}

// Letter case is ignored in the algorithm name and the hex digits, so "AB12" matches "ab12", while
// the scope has to be equal: the same digits under another scope prove nothing.
bool matchesProof(const DuplicateContentHash& fresh, const DuplicateContentHash& proof) {
    return equalIgnoringCase(fresh.algorithm, proof.algorithm) && fresh.scope == proof.scope &&
           equalIgnoringCase(fresh.hexDigest, proof.hexDigest);
}

// Describes the file by the status just read, not by the scan's values, so the hasher gets the
// current size, identity, link count and date even when the candidate carries no expected identity
// or date.
DuplicateFileRecord recordForHashing(const std::string& path, const struct stat& status) {
    const FileIdentity identity = FileIdentity::of(status);
    return DuplicateFileRecord(path, path, std::string(lastPathComponent(path)), status.st_size,
                               {identity.device, identity.inode},
                               static_cast<std::uint64_t>(status.st_nlink),
                               modificationDate(status));
}

} // namespace

// NaN needs its own test because `NaN < 0` is false; once stored, it would make every later date
// comparison fail. A tolerance of 0 accepts only equal dates.
DuplicateApplyRevalidator::DuplicateApplyRevalidator(std::int64_t chunkSize,
                                                     double modifiedAtTolerance,
                                                     DuplicateScanLogger logger)
    : chunkSize_(std::max(chunkSize, minimumChunkSize)),
      modifiedAtTolerance_(
          std::isnan(modifiedAtTolerance) || modifiedAtTolerance < 0 ? 0.0 : modifiedAtTolerance),
      logger_(std::move(logger)) {}

// Input "/b", "/a", "/b" becomes "/a", "/b", with the expected values of the first "/b". Going
// through `make` also raises negative expected sizes to 0 before they are compared.
std::vector<DuplicateApplyRevalidationCandidate> DuplicateApplyRevalidator::normalizedCandidates(
    const std::vector<DuplicateApplyRevalidationCandidate>& candidates) {
    return distinctCandidatesByPath(candidates, [](const auto& candidate) {
        return DuplicateApplyRevalidationCandidate::make(
            candidate.path, candidate.expectedSizeInBytes, candidate.expectedModifiedAt,
            candidate.expectedIdentity, candidate.expectedFullHash);
    });
}

// Failures up to the size check return at once with a single issue; the date and hash checks after
// it add up, so the result holds at most two. The candidate is used as given: only revalidate
// normalises it first.
std::vector<DuplicateApplyRevalidationIssue>
DuplicateApplyRevalidator::revalidateFile(const DuplicateApplyRevalidationCandidate& candidate,
                                          std::stop_token stopToken) const {
    const std::string& path = candidate.path;
    struct stat status {};
    // lstat reports a symbolic link itself instead of its target, without which the link check
    // below could never match. Only ENOENT counts as missing; another error, such as EACCES, gives
    // hashFailed with the same message.
    if (::lstat(path.c_str(), &status) != 0)
        return {
            issue(path, errno == ENOENT ? Reason::missing : Reason::hashFailed, unreadableMessage)};
    if (S_ISLNK(status.st_mode))
        return {issue(path, Reason::symlink, symlinkMessage)};
    if (!S_ISREG(status.st_mode))
        return {issue(path, Reason::nonRegularFile, nonRegularFileMessage)};
    // Inode numbers are unique only within one device, so both have to agree. This catches another
    // file put at the same path, even one with the same size and content.
    if (candidate.expectedIdentity) {
        const FileIdentity identity = FileIdentity::of(status);
        if (identity.device != candidate.expectedIdentity->device ||
            identity.inode != candidate.expectedIdentity->inode)
            return {issue(path, Reason::identityMismatch, identityMismatchMessage)};
    }
    if (status.st_size != candidate.expectedSizeInBytes)
        return {issue(path, Reason::sizeMismatch, sizeMismatchMessage)};

    std::vector<DuplicateApplyRevalidationIssue> issues;
    // A date outside the tolerance does not end the check: the content is still hashed, so the
    // caller learns whether it changed too.
    if (candidate.expectedModifiedAt) {
        const double difference =
            std::abs(candidate.expectedModifiedAt->secondsSinceReferenceDate() -
                     modificationDate(status).secondsSinceReferenceDate());
        // Written as a negated `<=` so that a NaN difference counts as a mismatch; a plain `>`
        // would let it pass. With a tolerance of 2, a difference of 2 passes and 2.5 does not.
        if (!(difference <= modifiedAtTolerance_))
            issues.push_back(issue(path, Reason::modifiedAtMismatch, modifiedAtMismatchMessage));
    }
    // An exception from hashing becomes an issue of this file, so one unreadable file neither ends
    // the whole run nor passes as valid.
    try {
        const DuplicateHashOutput fresh = DuplicateHasher::fullHash(
            recordForHashing(path, status), chunkSize_, std::nullopt, stopToken);
        if (!matchesProof(fresh.hash, candidate.expectedFullHash))
            issues.push_back(issue(path, Reason::hashMismatch, hashMismatchMessage));
    } catch (const std::exception&) {
        issues.push_back(issue(path, Reason::hashFailed, hashFailedMessage));
    }
    return issues;
}

DuplicateApplyRevalidationResult
DuplicateApplyRevalidator::revalidate(const std::vector<DuplicateApplyRevalidationCandidate>& input,
                                      std::stop_token stopToken) const {
    // The steady clock keeps the duration right when the system time is set during the run.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<DuplicateApplyRevalidationCandidate> candidates = normalizedCandidates(input);
    const auto candidateCount = static_cast<std::int64_t>(candidates.size());
    logger_.debug("apply revalidation started", {{"candidateCount", decimal(candidateCount)}});

    DuplicateApplyRevalidationResult result;
    // Set before the loop, so that after a stop the count exceeds the files dealt with and
    // isFullyValid returns false.
    result.checkedCount = candidateCount;
    for (const DuplicateApplyRevalidationCandidate& candidate : candidates) {
        if (stopToken.stop_requested())
            break;
        std::vector<DuplicateApplyRevalidationIssue> issues = revalidateFile(candidate, stopToken);
        // The valid file repeats the candidate's expected values. Its date may thus differ from
        // the one on disk by up to the tolerance, and an identity or date that was not expected
        // stays absent.
        if (issues.empty())
            result.validFiles.push_back(DuplicateApplyRevalidatedFile::make(
                candidate.path, candidate.expectedSizeInBytes, candidate.expectedIdentity,
                candidate.expectedModifiedAt));
        else
            std::move(issues.begin(), issues.end(), std::back_inserter(result.issues));
    }

    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Indexing the map yields 0 for a reason that did not occur. Counts are of issues, not files:
    // a file with a wrong date and a wrong hash adds 1 to both staleCount and hashMismatchCount.
    std::map<Reason, std::int64_t> counts;
    for (const DuplicateApplyRevalidationIssue& found : result.issues)
        ++counts[found.reason];
    const std::string staleCount =
        decimal(counts[Reason::modifiedAtMismatch] + counts[Reason::sizeMismatch]);
    const std::string hashMismatchCount = decimal(counts[Reason::hashMismatch]);
    logger_.debug("apply revalidation finished",
                  {{"candidateCount", decimal(candidateCount)},
                   {"successCount", decimal(static_cast<std::int64_t>(result.validFiles.size()))},
                   {"staleCount", staleCount},
                   {"missingCount", decimal(counts[Reason::missing])},
                   {"hashMismatchCount", hashMismatchCount},
                   {"durationBucket", applyRevalidationDurationBucket(elapsed)}});
    if (!result.issues.empty())
        logger_.warn("apply revalidation blocked candidates",
                     {{"candidateCount", decimal(candidateCount)},
                      {"issueCount", decimal(static_cast<std::int64_t>(result.issues.size()))},
                      {"staleCount", staleCount},
                      {"hashMismatchCount", hashMismatchCount}});
    return result;
}

// Each upper bound belongs to the next bucket: 5.0 gives "5s_to_15s". NaN is tested first because
// it fails every `<` and would otherwise end up as "1m_plus".
std::string applyRevalidationDurationBucket(double seconds) {
    if (std::isnan(seconds) || seconds < 1)
        return "lt_1s";
    if (seconds < 5)
        return "1s_to_5s";
    if (seconds < 15)
        return "5s_to_15s";
    if (seconds < 60)
        return "15s_to_60s";
    return "1m_plus";
}

} // namespace kelvane

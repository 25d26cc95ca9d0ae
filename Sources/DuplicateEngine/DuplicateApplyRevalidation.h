#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the re-check of selected duplicate files just before their removal takes and gives. The
// `make` functions standardise the path and raise a negative size to 0; decoding stores the
// values as read.

namespace kelvane {

/// One file about to be removed, with what the scan proved about it.
struct DuplicateApplyRevalidationCandidate {
    std::string path;
    std::int64_t expectedSizeInBytes = 0;
    /// Absent: the date is not checked.
    std::optional<Date> expectedModifiedAt;
    /// Absent: the identity is not checked.
    std::optional<DuplicateFileIdentity> expectedIdentity;
    DuplicateContentHash expectedFullHash;

    static DuplicateApplyRevalidationCandidate
    make(std::string_view path, std::int64_t expectedSizeInBytes,
         std::optional<Date> expectedModifiedAt,
         std::optional<DuplicateFileIdentity> expectedIdentity,
         DuplicateContentHash expectedFullHash);

    static constexpr auto fields() {
        using C = DuplicateApplyRevalidationCandidate;
        return std::tuple{Field{"path", &C::path},
                          Field{"expectedSizeInBytes", &C::expectedSizeInBytes},
                          Field{"expectedModifiedAt", &C::expectedModifiedAt},
                          Field{"expectedIdentity", &C::expectedIdentity},
                          Field{"expectedFullHash", &C::expectedFullHash}};
    }

    friend bool operator==(const DuplicateApplyRevalidationCandidate&,
                           const DuplicateApplyRevalidationCandidate&) = default;
};

/// A file that passed every check, described by the values the checks confirmed.
struct DuplicateApplyRevalidatedFile {
    std::string path;
    std::int64_t sizeInBytes = 0;
    std::optional<DuplicateFileIdentity> identity;
    std::optional<Date> modifiedAt;

    static DuplicateApplyRevalidatedFile make(std::string_view path, std::int64_t sizeInBytes,
                                              std::optional<DuplicateFileIdentity> identity,
                                              std::optional<Date> modifiedAt);

    static constexpr auto fields() {
        using F = DuplicateApplyRevalidatedFile;
        return std::tuple{Field{"path", &F::path}, Field{"sizeInBytes", &F::sizeInBytes},
                          Field{"identity", &F::identity}, Field{"modifiedAt", &F::modifiedAt}};
    }

    friend bool operator==(const DuplicateApplyRevalidatedFile&,
                           const DuplicateApplyRevalidatedFile&) = default;
};

enum class DuplicateApplyRevalidationIssueReason {
    missing,
    symlink,
    nonRegularFile,
    identityMismatch,
    sizeMismatch,
    modifiedAtMismatch,
    hashMismatch,
    /// The status could not be read for another reason than absence, or hashing failed.
    hashFailed,
};

template <>
struct RawEnumTraits<DuplicateApplyRevalidationIssueReason> {
    using E = DuplicateApplyRevalidationIssueReason;
    static constexpr std::array<std::pair<E, std::string_view>, 8> cases = {{
        {E::missing, "missing"},
        {E::symlink, "symlink"},
        {E::nonRegularFile, "nonRegularFile"},
        {E::identityMismatch, "identityMismatch"},
        {E::sizeMismatch, "sizeMismatch"},
        {E::modifiedAtMismatch, "modifiedAtMismatch"},
        {E::hashMismatch, "hashMismatch"},
        {E::hashFailed, "hashFailed"},
    }};
};

struct DuplicateApplyRevalidationIssue {
    std::string path;
    DuplicateApplyRevalidationIssueReason reason = DuplicateApplyRevalidationIssueReason::missing;
    std::string message;

    static DuplicateApplyRevalidationIssue
    make(std::string_view path, DuplicateApplyRevalidationIssueReason reason, std::string message);

    /// The path, "#" and the reason's raw value.
    std::string id() const;

    static constexpr auto fields() {
        using I = DuplicateApplyRevalidationIssue;
        return std::tuple{Field{"path", &I::path}, Field{"reason", &I::reason},
                          Field{"message", &I::message}};
    }

    friend bool operator==(const DuplicateApplyRevalidationIssue&,
                           const DuplicateApplyRevalidationIssue&) = default;
};

struct DuplicateApplyRevalidationResult {
    /// The distinct usable candidates; a cancelled check leaves some of them neither valid nor
    /// with an issue.
    std::int64_t checkedCount = 0;
    std::vector<DuplicateApplyRevalidatedFile> validFiles;
    std::vector<DuplicateApplyRevalidationIssue> issues;

    /// Only then may the files be removed, and then exactly `validPaths()`.
    bool isFullyValid() const;
    std::vector<std::string> validPaths() const;

    static constexpr auto fields() {
        using R = DuplicateApplyRevalidationResult;
        return std::tuple{Field{"checkedCount", &R::checkedCount},
                          Field{"validFiles", &R::validFiles}, Field{"issues", &R::issues}};
    }

    friend bool operator==(const DuplicateApplyRevalidationResult&,
                           const DuplicateApplyRevalidationResult&) = default;
};

/// `path` standardised; empty, which makes a candidate unusable, when it is empty.
std::string standardizedCandidatePath(std::string_view path);

/// The candidates of a revalidation as it checks them: each remade by `remake` (which
/// standardises its path), those with an unusable path dropped, each path once (the first wins),
/// ascending by path.
template <typename Candidate, typename Remake>
std::vector<Candidate> distinctCandidatesByPath(const std::vector<Candidate>& candidates,
                                                Remake remake) {
    std::vector<Candidate> kept;
    std::set<std::string> seen;
    for (const Candidate& candidate : candidates) {
        Candidate normalized = remake(candidate);
        if (normalized.path.empty() || !seen.insert(normalized.path).second)
            continue;
        kept.push_back(std::move(normalized));
    }
    std::sort(kept.begin(), kept.end(),
              [](const auto& lhs, const auto& rhs) { return lhs.path < rhs.path; });
    return kept;
}

} // namespace kelvane

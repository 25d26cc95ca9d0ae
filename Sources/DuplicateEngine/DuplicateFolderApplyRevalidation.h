#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the re-check of selected duplicate folders just before their removal takes and gives.
// Every path is standardised as a folder path by the `make` functions (empty when unusable);
// decoding stores the values as read.

namespace kelvane {

/// One folder about to be removed, with the proof the scan recorded for it.
struct DuplicateFolderApplyRevalidationCandidate {
    std::string path;
    DuplicateFolderProof expectedProof;

    static DuplicateFolderApplyRevalidationCandidate make(std::string_view path,
                                                          DuplicateFolderProof expectedProof);

    static constexpr auto fields() {
        using C = DuplicateFolderApplyRevalidationCandidate;
        return std::tuple{Field{"path", &C::path}, Field{"expectedProof", &C::expectedProof}};
    }

    friend bool operator==(const DuplicateFolderApplyRevalidationCandidate&,
                           const DuplicateFolderApplyRevalidationCandidate&) = default;
};

/// A folder whose fresh proof matched, with that proof.
struct DuplicateFolderApplyRevalidatedFolder {
    std::string path;
    DuplicateFolderProof proof;

    static DuplicateFolderApplyRevalidatedFolder make(std::string_view path,
                                                      DuplicateFolderProof proof);

    static constexpr auto fields() {
        using F = DuplicateFolderApplyRevalidatedFolder;
        return std::tuple{Field{"path", &F::path}, Field{"proof", &F::proof}};
    }

    friend bool operator==(const DuplicateFolderApplyRevalidatedFolder&,
                           const DuplicateFolderApplyRevalidatedFolder&) = default;
};

enum class DuplicateFolderApplyRevalidationIssueReason {
    missing,
    symlink,
    nonDirectory,
    unreadable,
    emptyOrMetadataOnly,
    fingerprintMismatch,
    hashFailed,
};

template <>
struct RawEnumTraits<DuplicateFolderApplyRevalidationIssueReason> {
    using E = DuplicateFolderApplyRevalidationIssueReason;
    static constexpr std::array<std::pair<E, std::string_view>, 7> cases = {{
        {E::missing, "missing"},
        {E::symlink, "symlink"},
        {E::nonDirectory, "nonDirectory"},
        {E::unreadable, "unreadable"},
        {E::emptyOrMetadataOnly, "emptyOrMetadataOnly"},
        {E::fingerprintMismatch, "fingerprintMismatch"},
        {E::hashFailed, "hashFailed"},
    }};
};

struct DuplicateFolderApplyRevalidationIssue {
    std::string path;
    DuplicateFolderApplyRevalidationIssueReason reason =
        DuplicateFolderApplyRevalidationIssueReason::missing;
    std::string message;

    static DuplicateFolderApplyRevalidationIssue
    make(std::string_view path, DuplicateFolderApplyRevalidationIssueReason reason,
         std::string message);

    /// The path, "#" and the reason's raw value.
    std::string id() const;

    static constexpr auto fields() {
        using I = DuplicateFolderApplyRevalidationIssue;
        return std::tuple{Field{"path", &I::path}, Field{"reason", &I::reason},
                          Field{"message", &I::message}};
    }

    friend bool operator==(const DuplicateFolderApplyRevalidationIssue&,
                           const DuplicateFolderApplyRevalidationIssue&) = default;
};

struct DuplicateFolderApplyRevalidationResult {
    /// The distinct usable candidates; a cancelled check leaves some of them neither valid nor
    /// with an issue.
    std::int64_t checkedCount = 0;
    std::vector<DuplicateFolderApplyRevalidatedFolder> validFolders;
    std::vector<DuplicateFolderApplyRevalidationIssue> issues;

    /// Only then may the folders be removed, and then exactly `validPaths()`.
    bool isFullyValid() const;
    std::vector<std::string> validPaths() const;

    static constexpr auto fields() {
        using R = DuplicateFolderApplyRevalidationResult;
        return std::tuple{Field{"checkedCount", &R::checkedCount},
                          Field{"validFolders", &R::validFolders}, Field{"issues", &R::issues}};
    }

    friend bool operator==(const DuplicateFolderApplyRevalidationResult&,
                           const DuplicateFolderApplyRevalidationResult&) = default;
};

} // namespace kelvane

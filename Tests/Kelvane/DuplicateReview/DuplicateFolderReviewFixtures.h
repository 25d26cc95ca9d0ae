/*
 * Supplies the inputs of the folder duplicate review tests at two stages: engine groups that the
 * preview builder can start from, and finished preview rows for tests of later steps. Member rows
 * are made first and handed to the group builder, which derives its counts from them, and both
 * sorts of group carry the same default proof. The row and engine builders work from path text, so
 * their folders need not exist; where real ones are needed, a self-removing folder provides them.
 */
#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace kelvane::testing {

/// A fresh folder whose own path carries no marker the folder classifier reacts to (unlike
/// /tmp, which reads as a temp location): under /dev/shm, else under the working directory.
/// Removed with everything in it when the value goes away.
class NeutralFolder {
public:
    NeutralFolder() {
        // With an error code, a missing or unreadable /dev/shm reads as "not a directory" and
        // leads to the fallback instead of an exception.
        std::error_code error;
        const std::string base = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::string("/dev/shm")
                                     : std::filesystem::current_path().string();
        std::string pattern = base + "/kelvane-folder-review-XXXXXX";
        // mkdtemp replaces the six X characters in place, so the buffer must be writable, and on
        // success it holds the real path.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a fixture folder");
        path_ = pattern;
    }
    ~NeutralFolder() {
        // Errors of the removal are dropped because an exception leaving a destructor would end
        // the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other value still uses
    // it. Declaring these also rules out implicit moves.
    NeutralFolder(const NeutralFolder&) = delete;
    NeutralFolder& operator=(const NeutralFolder&) = delete;

    const std::string& path() const { return path_; }

    /// Creates the folder `relative` (and its parents) and returns its path.
    std::string folder(const std::string& relative) const {
        const std::string full = path_ + "/" + relative;
        std::filesystem::create_directories(full);
        return full;
    }

    std::string file(const std::string& relative) const {
        const std::string full = path_ + "/" + relative;
        // The stream does not create folders, so the parents must exist before the file is opened.
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full) << "x";
        return full;
    }

private:
    std::string path_;
};

/// A member row as the preview builder would make it, without touching the file system.
inline DuplicateFolderReviewGroupMemberPreview
folderMember(std::string path, DuplicateFolderRisk risk = DuplicateFolderRisk::safeish,
             DuplicateFolderReviewMemberSelectionEligibility::Kind kind =
                 DuplicateFolderReviewMemberSelectionEligibility::Kind::selectable,
             std::int64_t logicalSize = 100) {
    DuplicateFolderReviewGroupMemberPreview member;
    // "/r/a" gives the name "a", but "/r/a/" would give an empty one, so pass paths without a
    // trailing slash.
    member.name = std::filesystem::path(path).filename().string();
    member.displayName = member.name;
    member.path = path;
    member.fullPath = path;
    member.logicalSizeInBytes = logicalSize;
    member.risk = risk;
    // There are two sets of reason texts, one for blocked and one for everything else; a member
    // that requires review gets the same as a selectable one.
    member.selectionEligibility = {
        kind,
        kind == DuplicateFolderReviewMemberSelectionEligibility::Kind::blocked ? "stale_or_symlink"
                                                                               : "safeish_folder",
        kind == DuplicateFolderReviewMemberSelectionEligibility::Kind::blocked ? "Folder is stale."
                                                                               : "Safe-ish."};
    return member;
}

// The default digest has 64 characters, the length of a SHA-256 hash in hex.
inline DuplicateFolderProof folderProof(const std::string& digest = std::string(64, 'a')) {
    return DuplicateFolderProof(
        "exact-folder-tree-v1", "package-policy-v1", DuplicateFolderPackagePolicy::boundary,
        "metadata-noise-v1", DuplicateContentHash{"sha256", DuplicateHashScope::full, digest, 10},
        100, 1, 0, 1);
}

/// A group row over `members`, with the counts the builder derives.
inline DuplicateFolderReviewGroupPreview
folderGroup(std::string id, std::vector<DuplicateFolderReviewGroupMemberPreview> members) {
    DuplicateFolderReviewGroupPreview group;
    group.id = std::move(id);
    group.proof = folderProof();
    group.memberCount = static_cast<std::int64_t>(members.size());
    group.riskSummary = DuplicateFolderReviewGroupPreview::makeRiskSummary(members);
    for (const auto& member : members) {
        // Members that require review count as selectable; only blocked ones are counted apart.
        if (member.selectionEligibility.kind ==
            DuplicateFolderReviewMemberSelectionEligibility::Kind::blocked)
            ++group.blockedMemberCount;
        else
            ++group.selectableMemberCount;
    }
    group.displayName = members.empty() ? "" : members.front().displayName;
    // The move comes last because the counts, the summary and the name above are read from the
    // list it empties.
    group.members = std::move(members);
    return group;
}

/// An engine group of folders at `paths`, each 100 bytes, in the order given.
inline DuplicateFolderGroup
engineFolderGroup(std::string id, const std::vector<std::string>& paths,
                  DuplicateFolderOverlapKind overlapKind = DuplicateFolderOverlapKind::none,
                  std::int64_t reclaimableBytes = 100) {
    std::vector<DuplicateFolderGroupMember> members;
    for (const std::string& path : paths) {
        // Give paths without a trailing slash: one would leave this name empty and end the URL
        // text in two slashes.
        const std::string name = std::filesystem::path(path).filename().string();
        members.push_back({DuplicateFolderRecord("file://" + path + "/", path, name, ".", 100, 1, 0,
                                                 0, 0, std::nullopt),
                           true});
    }
    // The reclaimable bytes are taken as passed and not worked out from the members: three paths
    // still give 100 unless the caller says otherwise.
    return DuplicateFolderGroup(std::move(id), folderProof(), std::move(members), reclaimableBytes,
                                overlapKind, {});
}

} // namespace kelvane::testing

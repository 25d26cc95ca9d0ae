#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// What a review member row says about itself; an ordinary local copy unless changed.
struct ReviewMemberTraits {
    DuplicateReviewLocationCategory category = DuplicateReviewLocationCategory::local;
    DuplicateReviewRisk risk = DuplicateReviewRisk::review;
    DuplicateReviewMemberSelectionEligibility::Kind eligibility =
        DuplicateReviewMemberSelectionEligibility::Kind::selectable;
    std::optional<double> modifiedAtSince1970 = std::nullopt;
    bool isCloudLocation = false;
    bool isPackagePath = false;
    bool hasHardLinks = false;
};

/// A 10-byte member row at `path` (used as given: pass standardised paths) with identity
/// (1, `inode`).
inline DuplicateReviewGroupMemberPreview
reviewMember(const std::string& path, ReviewMemberTraits traits = {}, std::uint64_t inode = 0) {
    DuplicateReviewGroupMemberPreview member;
    member.name = member.displayName = path.substr(path.rfind('/') + 1);
    member.path = member.fullPath = path;
    member.sizeInBytes = 10;
    if (traits.modifiedAtSince1970)
        member.modifiedAt = Date::fromSecondsSince1970(*traits.modifiedAtSince1970);
    member.identity = DuplicateFileIdentity{1, inode != 0 ? inode : fnv1aHash(path)};
    member.allocatedSizeInBytes = 10;
    member.volumeIdentifier = "vol-1";
    member.locationCategory = traits.category;
    member.risk = traits.risk;
    member.selectionEligibility = {traits.eligibility,
                                   "reason." + std::string(rawValue(traits.eligibility)),
                                   "Explanation " + std::string(rawValue(traits.eligibility))};
    member.hardLinkCount = traits.hasHardLinks ? 2 : 1;
    member.flags.isCloudLocation = traits.isCloudLocation;
    member.flags.isPackagePath = traits.isPackagePath;
    member.flags.hasHardLinks = traits.hasHardLinks;
    member.isReclaimableDuplicate = true;
    return member;
}

/// A group of `members` with a full SHA-256 proof unless `proofScope` says otherwise (none for
/// no proof at all).
inline DuplicateReviewGroupPreview
reviewGroup(const std::string& id, std::vector<DuplicateReviewGroupMemberPreview> members,
            std::optional<DuplicateHashScope> proofScope = DuplicateHashScope::full) {
    DuplicateReviewGroupPreview group;
    group.id = id;
    group.fileSizeBytes = 10;
    if (proofScope)
        group.fullHashProof = DuplicateContentHash{"sha256", *proofScope, std::string(64, 'a'), 10};
    group.memberCount = static_cast<std::int64_t>(members.size());
    group.members = std::move(members);
    group.savingsEstimate = DuplicateReviewGroupPreview::estimateSavings(group.members);
    return group;
}

} // namespace kelvane::testing

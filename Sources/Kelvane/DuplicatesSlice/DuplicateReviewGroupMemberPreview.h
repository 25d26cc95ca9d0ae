#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// One copy of an exact-file duplicate group as the review shows it. Built by
/// `DuplicateReviewGroupPreview::make`; its `path` is standardised and unique within its group.
struct DuplicateReviewGroupMemberPreview {
    std::string name;
    std::string displayName;
    std::string path;
    std::string fullPath;
    std::int64_t sizeInBytes = 0;
    std::optional<Date> modifiedAt;
    /// Always present in built previews; may be absent in rows made elsewhere.
    std::optional<DuplicateFileIdentity> identity;
    std::optional<std::int64_t> allocatedSizeInBytes;
    std::optional<std::string> volumeIdentifier;
    std::optional<DuplicateCloudProviderKind> providerKind;
    std::optional<std::string> providerDisplayName;
    std::optional<DuplicateCloudLocality> cloudLocality;
    std::optional<DuplicateCloudDetectionConfidence> providerDetectionConfidence;
    std::optional<std::string> providerRecoveryHint;
    /// The name of the external volume the copy lies on, taken when the preview was built.
    std::optional<std::string> externalVolumeName;
    DuplicateReviewLocationCategory locationCategory = DuplicateReviewLocationCategory::unknown;
    DuplicateReviewRisk risk = DuplicateReviewRisk::review;
    std::string riskReason;
    DuplicateReviewMemberSelectionEligibility selectionEligibility;
    std::uint64_t hardLinkCount = 0;
    std::int64_t hardLinkAliasCount = 0;
    std::int64_t sameFileIdentityAliasCount = 0;
    DuplicateReviewMemberFlags flags;
    std::string recommendationText;
    bool isReclaimableDuplicate = false;

    const std::string& id() const { return path; }

    bool isSelectable() const {
        return selectionEligibility.kind ==
               DuplicateReviewMemberSelectionEligibility::Kind::selectable;
    }
    bool isBlocked() const {
        return selectionEligibility.kind ==
               DuplicateReviewMemberSelectionEligibility::Kind::blocked;
    }

    /// The row as the savings estimator takes it; the caller decides whether the copy counts as
    /// reclaimable. A row without identity gets `syntheticIdentity(path)`; a row with cloud
    /// context gets a provider state (reason code "duplicate_review_preview_provider_state").
    DuplicateSavingsCandidate savingsCandidate(bool isReclaimableDuplicate) const;

    /// Where the copy lies, worded in the interface language of `lookup`: the category's title,
    /// "External: <volume>", or the cloud provider's name.
    std::string sourceHint(LocalizationLookup& lookup) const;

    /// The review order: lower risk first, then the category's raw value in plain order, then
    /// the path in the localized standard order. Its first member is the deterministic keeper.
    static bool precedesInReviewOrder(const DuplicateReviewGroupMemberPreview& a,
                                      const DuplicateReviewGroupMemberPreview& b);

    /// True when `a` wins over `b` as the newest (or, with `newest` false, the oldest) copy:
    /// a dated copy beats an undated one, equal or absent dates fall back to the path in the
    /// localized standard order.
    static bool isPreferredByDate(const DuplicateReviewGroupMemberPreview& a,
                                  const DuplicateReviewGroupMemberPreview& b, bool newest);

    friend bool operator==(const DuplicateReviewGroupMemberPreview&,
                           const DuplicateReviewGroupMemberPreview&) = default;
};

/// The 64-bit FNV-1a hash (offset basis 0xcbf29ce484222325, prime 0x100000001b3) of the path's
/// bytes.
std::uint64_t fnv1aHash(std::string_view bytes);

/// Device 0 and the FNV-1a hash of the path as inode: stands in for the identity of a row that
/// has none, so two such rows count as one file only when their paths are equal.
DuplicateFileIdentity syntheticIdentity(std::string_view path);

} // namespace kelvane

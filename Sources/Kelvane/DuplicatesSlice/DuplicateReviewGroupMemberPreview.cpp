#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupMemberPreview.h"

#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"

#include <algorithm>

namespace kelvane {

namespace {

std::optional<DuplicateCloudProviderState>
previewProviderState(const DuplicateReviewGroupMemberPreview& member) {
    if (!member.flags.hasCloudContext())
        return std::nullopt;
    // Missing details fall back to an unknown locality and the path heuristic confidence, so cloud
    // context alone is enough to yield a state.
    return DuplicateCloudProviderState::make(
        member.providerKind, member.providerDisplayName,
        member.cloudLocality.value_or(DuplicateCloudLocality::unknown),
        member.providerDetectionConfidence.value_or(
            DuplicateCloudDetectionConfidence::pathHeuristic),
        true, "duplicate_review_preview_provider_state", member.providerRecoveryHint);
}

} // namespace

std::string DuplicateReviewGroupMemberPreview::sourceHint(LocalizationLookup& lookup) const {
    // The callback ignores the path it is given and answers with the stored volume name, so
    // wording a hint does not query the volume again.
    return DuplicateReviewPathClassifier::sourceHint(
        path, locationCategory, flags, lookup,
        [this](std::string_view) { return externalVolumeName; });
}

std::uint64_t fnv1aHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        // The cast stops a negative char from being sign-extended, which would flip the upper 56
        // bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

DuplicateFileIdentity syntheticIdentity(std::string_view path) {
    return {0, fnv1aHash(path)};
}

DuplicateSavingsCandidate
DuplicateReviewGroupMemberPreview::savingsCandidate(bool isReclaimable) const {
    DuplicateFileRecord record(
        path, path, name, sizeInBytes, identity.value_or(syntheticIdentity(path)), hardLinkCount,
        modifiedAt, allocatedSizeInBytes, volumeIdentifier, previewProviderState(*this));
    return {std::move(record), isReclaimable,
            std::max<std::int64_t>(sameFileIdentityAliasCount, 0)};
}

bool DuplicateReviewGroupMemberPreview::precedesInReviewOrder(
    const DuplicateReviewGroupMemberPreview& a, const DuplicateReviewGroupMemberPreview& b) {
    if (a.risk != b.risk)
        return a.risk < b.risk;
    if (a.locationCategory != b.locationCategory)
        return rawValue(a.locationCategory) < rawValue(b.locationCategory);
    return localizedPathPrecedes(a.path, b.path);
}

bool DuplicateReviewGroupMemberPreview::isPreferredByDate(
    const DuplicateReviewGroupMemberPreview& a, const DuplicateReviewGroupMemberPreview& b,
    bool newest) {
    if (a.modifiedAt && b.modifiedAt && *a.modifiedAt != *b.modifiedAt)
        return newest ? *a.modifiedAt > *b.modifiedAt : *a.modifiedAt < *b.modifiedAt;
    // Reached with equal dates or with no dates at all; past this test exactly one copy is dated,
    // and it wins whatever `newest` says.
    if (a.modifiedAt.has_value() == b.modifiedAt.has_value())
        return localizedPathPrecedes(a.path, b.path);
    return a.modifiedAt.has_value();
}

} // namespace kelvane

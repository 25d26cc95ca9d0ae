/*
 * Builds the plain values of a savings estimate and keeps them normalised. The constructors raise
 * negative figures to 0, fill in a volume's display name and put the volume list in order, so code
 * that builds values through them need not repeat those steps. An absent physical figure stays
 * absent throughout, because it means unknown and not "nothing to free".
 */
#include "DuplicateEngine/DuplicateSavingsEstimate.h"

#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {

namespace {

// Keeps unknown apart from zero: an absent value stays absent, while -5 becomes 0.
std::optional<std::int64_t> clampedAtZero(std::optional<std::int64_t> bytes) {
    if (!bytes)
        return std::nullopt;
    return std::max<std::int64_t>(*bytes, 0);
}

} // namespace

DuplicateSavingsCandidate::DuplicateSavingsCandidate(DuplicateFileRecord record_,
                                                     bool isReclaimableDuplicate_,
                                                     std::int64_t sameFileIdentityAliasCount_)
    : record(std::move(record_)), isReclaimableDuplicate(isReclaimableDuplicate_),
      sameFileIdentityAliasCount(std::max<std::int64_t>(sameFileIdentityAliasCount_, 0)) {}

// The fallback for displayName reads the member volumeIdentifier, since the parameter has already
// been moved from. This works because members are initialised in declaration order and
// volumeIdentifier is declared first.
DuplicateVolumeSavingsBreakdown::DuplicateVolumeSavingsBreakdown(
    std::string volumeIdentifier_, std::optional<std::string> displayName_,
    std::int64_t potentialLogicalSavingsBytes_,
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes_,
    DuplicateSavingsConfidence confidence_, DuplicateSavingsUncertaintyReasons uncertaintyReasons_,
    std::int64_t candidateFileCount_)
    : volumeIdentifier(std::move(volumeIdentifier_)),
      displayName(displayName_ ? std::move(*displayName_) : volumeIdentifier),
      potentialLogicalSavingsBytes(std::max<std::int64_t>(potentialLogicalSavingsBytes_, 0)),
      estimatedPhysicalSavingsBytes(clampedAtZero(estimatedPhysicalSavingsBytes_)),
      confidence(confidence_), uncertaintyReasons(std::move(uncertaintyReasons_)),
      candidateFileCount(std::max<std::int64_t>(candidateFileCount_, 0)) {}

DuplicateSavingsEstimate::DuplicateSavingsEstimate(
    std::int64_t potentialLogicalSavingsBytes_,
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes_,
    DuplicateSavingsConfidence confidence_, DuplicateSavingsUncertaintyReasons uncertaintyReasons_,
    std::vector<DuplicateVolumeSavingsBreakdown> perVolumeBreakdown_)
    : potentialLogicalSavingsBytes(std::max<std::int64_t>(potentialLogicalSavingsBytes_, 0)),
      estimatedPhysicalSavingsBytes(clampedAtZero(estimatedPhysicalSavingsBytes_)),
      confidence(confidence_), uncertaintyReasons(std::move(uncertaintyReasons_)),
      perVolumeBreakdown(std::move(perVolumeBreakdown_)) {
    sortIntoVolumeOrder(perVolumeBreakdown);
}

const DuplicateSavingsEstimate& DuplicateSavingsEstimate::empty() {
    // Built once, on the first call, so the returned reference stays valid for later callers. The
    // second 0 makes a physical figure that is present.
    static const DuplicateSavingsEstimate estimate(0, 0, DuplicateSavingsConfidence::high, {}, {});
    return estimate;
}

void sortIntoVolumeOrder(std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns) {
    // Read once per sort, so that one locale decides every comparison.
    const std::string locale = unicode::systemLocaleIdentifier();
    std::stable_sort(breakdowns.begin(), breakdowns.end(),
                     [&](const DuplicateVolumeSavingsBreakdown& lhs,
                         const DuplicateVolumeSavingsBreakdown& rhs) {
                         return unicode::localizedStandardCompare(lhs.volumeIdentifier,
                                                                  rhs.volumeIdentifier, locale) < 0;
                     });
}

std::size_t hashReasons(const DuplicateSavingsUncertaintyReasons& reasons) {
    Hasher hasher;
    // The set iterates in enum order, so equal sets hash alike however they were filled.
    hasher.combine(reasons.size());
    for (const auto reason : reasons)
        hasher.combine(rawValue(reason));
    return hasher.value();
}

} // namespace kelvane

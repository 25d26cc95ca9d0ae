/*
 * Defines the values that go into and come out of a savings estimate: a candidate file, the
 * figures of one volume and the total over the volumes. Each carries a list of named fields,
 * memberwise equality and, for the two result types, a hash over the same fields. The result types
 * hold a confidence grade and the set of reasons that lower it. Their constructors normalise what
 * they are given, but the members are public, so a later direct assignment bypasses that.
 */
#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "Support/Hashing.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

/// Ordered by rank: unknown < low < medium < high (declaration order runs the other way).
enum class DuplicateSavingsConfidence { high, medium, low, unknown };

// Turns the declaration order round: high is 0 and ranks 3, unknown is 3 and ranks 0. The constant
// 3 is the value of the last enumerator, so a new grade must change both.
constexpr int rank(DuplicateSavingsConfidence confidence) {
    return 3 - static_cast<int>(confidence);
}
// Without this overload the built-in comparison would follow the declaration order and put high
// below unknown. The other three operators are derived from it, so the rule stands in one place.
constexpr bool operator<(DuplicateSavingsConfidence lhs, DuplicateSavingsConfidence rhs) {
    return rank(lhs) < rank(rhs);
}
constexpr bool operator>(DuplicateSavingsConfidence lhs, DuplicateSavingsConfidence rhs) {
    return rhs < lhs;
}
constexpr bool operator<=(DuplicateSavingsConfidence lhs, DuplicateSavingsConfidence rhs) {
    return !(rhs < lhs);
}
constexpr bool operator>=(DuplicateSavingsConfidence lhs, DuplicateSavingsConfidence rhs) {
    return !(lhs < rhs);
}

// The declaration order is also the iteration order of the reason sets, and so the order in which
// hashReasons feeds them to the hasher.
enum class DuplicateSavingsUncertaintyReason {
    sameFileIdentity,
    hardLink,
    allocatedSizeUnavailable,
    apfsSharedExtentsUnknown,
    sparseOrCompressedFile,
    cloudManagedFile,
    multipleVolumes,
};

using DuplicateSavingsUncertaintyReasons = std::set<DuplicateSavingsUncertaintyReason>;

template <>
struct RawEnumTraits<DuplicateSavingsConfidence> {
    using E = DuplicateSavingsConfidence;
    // The size must grow with the enum. A fifth entry does not compile, but a missing one would
    // leave a pair of high and an empty text.
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::high, "high"},
        {E::medium, "medium"},
        {E::low, "low"},
        {E::unknown, "unknown"},
    }};
};

template <>
struct RawEnumTraits<DuplicateSavingsUncertaintyReason> {
    using E = DuplicateSavingsUncertaintyReason;
    // One entry per reason; these texts are what the log summary sorts and prints.
    static constexpr std::array<std::pair<E, std::string_view>, 7> cases = {{
        {E::sameFileIdentity, "sameFileIdentity"},
        {E::hardLink, "hardLink"},
        {E::allocatedSizeUnavailable, "allocatedSizeUnavailable"},
        {E::apfsSharedExtentsUnknown, "apfsSharedExtentsUnknown"},
        {E::sparseOrCompressedFile, "sparseOrCompressedFile"},
        {E::cloudManagedFile, "cloudManagedFile"},
        {E::multipleVolumes, "multipleVolumes"},
    }};
};

/// One file taking part in an estimate. JSON: "record", "isReclaimableDuplicate",
/// "sameFileIdentityAliasCount".
struct DuplicateSavingsCandidate {
    DuplicateFileRecord record;
    bool isReclaimableDuplicate = false;
    // Above 0, the file is taken as another name of data that stays on disk, and its bytes are
    // left out of the savings.
    std::int64_t sameFileIdentityAliasCount = 0;

    DuplicateSavingsCandidate() = default;
    /// A negative alias count is stored as 0.
    DuplicateSavingsCandidate(DuplicateFileRecord record, bool isReclaimableDuplicate,
                              std::int64_t sameFileIdentityAliasCount);

    // Pairs each stored name with its member. The strings are the JSON keys, so renaming one
    // changes the format even if the member keeps its name.
    static constexpr auto fields() {
        using C = DuplicateSavingsCandidate;
        return std::tuple{Field{"record", &C::record},
                          Field{"isReclaimableDuplicate", &C::isReclaimableDuplicate},
                          Field{"sameFileIdentityAliasCount", &C::sameFileIdentityAliasCount}};
    }

    friend bool operator==(const DuplicateSavingsCandidate&,
                           const DuplicateSavingsCandidate&) = default;
};

/// The estimate of one volume; its identity is `volumeIdentifier`. An absent physical figure
/// means unknown.
struct DuplicateVolumeSavingsBreakdown {
    // Must stay declared before displayName, whose initialiser reads it.
    std::string volumeIdentifier;
    std::string displayName;
    std::int64_t potentialLogicalSavingsBytes = 0;
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes;
    DuplicateSavingsConfidence confidence = DuplicateSavingsConfidence::high;
    DuplicateSavingsUncertaintyReasons uncertaintyReasons;
    std::int64_t candidateFileCount = 0;

    DuplicateVolumeSavingsBreakdown() = default;
    /// An absent display name becomes the identifier; negative figures and counts become 0.
    DuplicateVolumeSavingsBreakdown(std::string volumeIdentifier,
                                    std::optional<std::string> displayName,
                                    std::int64_t potentialLogicalSavingsBytes,
                                    std::optional<std::int64_t> estimatedPhysicalSavingsBytes,
                                    DuplicateSavingsConfidence confidence,
                                    DuplicateSavingsUncertaintyReasons uncertaintyReasons,
                                    std::int64_t candidateFileCount);

    // Returns a reference into this object, so it must not outlive the breakdown.
    const std::string& id() const { return volumeIdentifier; }

    static constexpr auto fields() {
        using B = DuplicateVolumeSavingsBreakdown;
        return std::tuple{Field{"volumeIdentifier", &B::volumeIdentifier},
                          Field{"displayName", &B::displayName},
                          Field{"potentialLogicalSavingsBytes", &B::potentialLogicalSavingsBytes},
                          Field{"estimatedPhysicalSavingsBytes", &B::estimatedPhysicalSavingsBytes},
                          Field{"confidence", &B::confidence},
                          Field{"uncertaintyReasons", &B::uncertaintyReasons},
                          Field{"candidateFileCount", &B::candidateFileCount}};
    }

    // Compares every field, not just the identity: two breakdowns with the same id() but different
    // figures are unequal.
    friend bool operator==(const DuplicateVolumeSavingsBreakdown&,
                           const DuplicateVolumeSavingsBreakdown&) = default;
};

/// How many bytes removing the proposed copies would free, logically and physically, per volume.
struct DuplicateSavingsEstimate {
    std::int64_t potentialLogicalSavingsBytes = 0;
    // Absent by default, so a default-constructed estimate says "unknown" and does not equal
    // empty(), which holds a present 0.
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes;
    DuplicateSavingsConfidence confidence = DuplicateSavingsConfidence::high;
    DuplicateSavingsUncertaintyReasons uncertaintyReasons;
    // Only the constructor sorts this. Code that fills it directly must call sortIntoVolumeOrder
    // itself, as equality depends on the order of the elements.
    std::vector<DuplicateVolumeSavingsBreakdown> perVolumeBreakdown;

    DuplicateSavingsEstimate() = default;
    /// Negative figures become 0; the breakdowns are sorted stably into the volume order.
    DuplicateSavingsEstimate(std::int64_t potentialLogicalSavingsBytes,
                             std::optional<std::int64_t> estimatedPhysicalSavingsBytes,
                             DuplicateSavingsConfidence confidence,
                             DuplicateSavingsUncertaintyReasons uncertaintyReasons,
                             std::vector<DuplicateVolumeSavingsBreakdown> perVolumeBreakdown);

    /// Logical 0, physical 0 (known), confidence high, no reasons, no volumes.
    static const DuplicateSavingsEstimate& empty();

    static constexpr auto fields() {
        using E = DuplicateSavingsEstimate;
        return std::tuple{Field{"potentialLogicalSavingsBytes", &E::potentialLogicalSavingsBytes},
                          Field{"estimatedPhysicalSavingsBytes", &E::estimatedPhysicalSavingsBytes},
                          Field{"confidence", &E::confidence},
                          Field{"uncertaintyReasons", &E::uncertaintyReasons},
                          Field{"perVolumeBreakdown", &E::perVolumeBreakdown}};
    }

    friend bool operator==(const DuplicateSavingsEstimate&,
                           const DuplicateSavingsEstimate&) = default;
};

/// The volume order: ascending by localized standard comparison of the identifiers in the
/// system locale ("dev:9" before "dev:10"), stable.
void sortIntoVolumeOrder(std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns);

/// Hashes a reason set by the reasons' raw values.
std::size_t hashReasons(const DuplicateSavingsUncertaintyReasons& reasons);

} // namespace kelvane

// Reads the same seven fields as operator==, so equal breakdowns hash alike; a field added to one
// must be considered for the other. The reason set goes in as a single number made by hashReasons.
template <>
struct std::hash<kelvane::DuplicateVolumeSavingsBreakdown> {
    std::size_t operator()(const kelvane::DuplicateVolumeSavingsBreakdown& breakdown) const {
        return kelvane::Hasher::of(breakdown.volumeIdentifier, breakdown.displayName,
                                   breakdown.potentialLogicalSavingsBytes,
                                   breakdown.estimatedPhysicalSavingsBytes, breakdown.confidence,
                                   kelvane::hashReasons(breakdown.uncertaintyReasons),
                                   breakdown.candidateFileCount);
    }
};

// Hashes the total's own fields and then its volumes, for which it relies on the hash of the
// breakdown above.
template <>
struct std::hash<kelvane::DuplicateSavingsEstimate> {
    std::size_t operator()(const kelvane::DuplicateSavingsEstimate& estimate) const {
        return kelvane::Hasher::of(estimate.potentialLogicalSavingsBytes,
                                   estimate.estimatedPhysicalSavingsBytes, estimate.confidence,
                                   kelvane::hashReasons(estimate.uncertaintyReasons),
                                   estimate.perVolumeBreakdown);
    }
};

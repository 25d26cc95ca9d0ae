#pragma once

#include "Support/RawEnum.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;
struct DuplicateReviewGroupPreview;

enum class DuplicateReviewRecommendationConfidence : std::uint8_t { high, medium, low };

/// What Smart Review advises for one member of a group.
enum class DuplicateReviewCandidateRole : std::uint8_t {
    keeper,
    removalCandidate,
    manualReview,
    blocked,
};

template <>
struct RawEnumTraits<DuplicateReviewRecommendationConfidence> {
    using E = DuplicateReviewRecommendationConfidence;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::high, "high"},
        {E::medium, "medium"},
        {E::low, "low"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewCandidateRole> {
    using E = DuplicateReviewCandidateRole;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::keeper, "keeper"},
        {E::removalCandidate, "removalCandidate"},
        {E::manualReview, "manualReview"},
        {E::blocked, "blocked"},
    }};
};

/// Which copy of a group Smart Review advises to keep, how sure it is, and a role for every
/// member. Advice only: nothing is selected or removed by it.
struct DuplicateReviewKeeperRecommendation {
    /// Absent only for a group without members.
    std::optional<std::string> keeperPath;
    /// "pinned_keeper", "pictures_keeper", "newest_keeper" or "deterministic_keeper".
    std::string reasonID;
    std::string reasonText;
    DuplicateReviewRecommendationConfidence confidence =
        DuplicateReviewRecommendationConfidence::low;
    /// One entry per member path.
    std::map<std::string, DuplicateReviewCandidateRole> candidateRoles;

    /// The first rule that finds a keeper: the pinned path when it names a member that is not
    /// blocked; the newest ordinary selectable copy in Pictures; the newest copy that is not
    /// blocked; the first copy by path.
    static DuplicateReviewKeeperRecommendation
    make(const DuplicateReviewGroupPreview& group,
         const std::optional<std::string>& pinnedKeeperPath, LocalizationLookup& lookup);

    /// The given values, with the roles derived from `group`.
    static DuplicateReviewKeeperRecommendation
    withRoles(std::optional<std::string> keeperPath, std::string reasonID, std::string reasonText,
              DuplicateReviewRecommendationConfidence confidence,
              const DuplicateReviewGroupPreview& group);

    friend bool operator==(const DuplicateReviewKeeperRecommendation&,
                           const DuplicateReviewKeeperRecommendation&) = default;
};

} // namespace kelvane

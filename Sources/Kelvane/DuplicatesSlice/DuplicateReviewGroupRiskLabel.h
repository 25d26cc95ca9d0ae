#pragma once

#include "Support/RawEnum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;
struct DuplicateReviewGroupPreview;

/// How risky a file duplicate group is as a whole; presets change only safe-ish and review
/// groups.
enum class DuplicateReviewGroupRiskLabel : std::uint8_t {
    safeish,
    review,
    highRisk,
    blocked,
    uncertainSavings,
};

template <>
struct RawEnumTraits<DuplicateReviewGroupRiskLabel> {
    using E = DuplicateReviewGroupRiskLabel;
    static constexpr std::array<std::pair<E, std::string_view>, 5> cases = {{
        {E::safeish, "safeish"},
        {E::review, "review"},
        {E::highRisk, "highRisk"},
        {E::blocked, "blocked"},
        {E::uncertainSavings, "uncertainSavings"},
    }};
};

/// "Safe-ish", "Review", "High Risk", "Blocked", "Uncertain Savings".
std::string title(DuplicateReviewGroupRiskLabel label, LocalizationLookup& lookup);

/// The first that holds: blocked without a full proof or with a blocked member (other than one
/// blocked for uncertain savings); uncertain savings for such a member or an estimate of unknown
/// confidence; high risk for a caution, package or cloud member; review for a member that is not
/// plainly selectable or a group of fewer than two; safe-ish otherwise.
DuplicateReviewGroupRiskLabel riskLabel(const DuplicateReviewGroupPreview& group);

/// The group carries a content proof of full scope, the only proof removal accepts.
bool hasFullProof(const DuplicateReviewGroupPreview& group);

} // namespace kelvane

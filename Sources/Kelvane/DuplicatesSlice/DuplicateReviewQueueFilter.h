#pragma once

#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// Which groups the review queue shows.
enum class DuplicateReviewQueueFilter : std::uint8_t {
    all,
    unreviewed,
    reviewed,
    ignored,
    blocked
};

template <>
struct RawEnumTraits<DuplicateReviewQueueFilter> {
    using E = DuplicateReviewQueueFilter;
    static constexpr std::array<std::pair<E, std::string_view>, 5> cases = {{
        {E::all, "all"},
        {E::unreviewed, "unreviewed"},
        {E::reviewed, "reviewed"},
        {E::ignored, "ignored"},
        {E::blocked, "blocked"},
    }};
};

/// "All", "Unreviewed", "Reviewed", "Ignored", "Blocked".
std::string title(DuplicateReviewQueueFilter filter, LocalizationLookup& lookup);

/// The stored queue state when the index holds one; otherwise blocked for a group Smart Review
/// labels blocked, and unreviewed for every other group.
duplicateindex::DuplicateReviewQueueState
effectiveQueueState(const std::optional<duplicateindex::DuplicateReviewQueueState>& storedState,
                    DuplicateReviewGroupRiskLabel riskLabel);

/// Whether a group in `state` is listed under `filter`; `all` lists every group.
bool shows(DuplicateReviewQueueFilter filter, duplicateindex::DuplicateReviewQueueState state);

} // namespace kelvane

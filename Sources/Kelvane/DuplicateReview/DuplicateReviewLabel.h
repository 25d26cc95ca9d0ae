#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <string>
#include <utility>

namespace kelvane {

/// One tinted label of the Duplicate Review screen, as a chip, a metric card, a stage row, a
/// workflow step or a warning row shows it. Fields a kind of row does not use stay empty.
struct DuplicateReviewLabel {
    /// Stable within its list: the identity of the row.
    std::string id;
    std::string title;
    /// A metric's value, a stage's detail line, a step's message.
    std::string detail;
    /// A stage's status word.
    std::string status;
    std::string symbol;
    SystemColor tint = SystemColor::secondaryLabel;
    /// A stage's bar, 0…1.
    double fraction = 0;

    friend bool operator==(const DuplicateReviewLabel&, const DuplicateReviewLabel&) = default;
};

/// A figure: its title over its value, in a tint.
inline DuplicateReviewLabel duplicateReviewMetric(std::string id, std::string title,
                                                  std::string value,
                                                  SystemColor tint = SystemColor::secondaryLabel) {
    return {std::move(id), std::move(title), std::move(value), {}, {}, tint, 0};
}

/// A chip of a group card: a title and a symbol in a tint.
inline DuplicateReviewLabel duplicateReviewChip(std::string id, std::string title,
                                                std::string symbol, SystemColor tint) {
    return {std::move(id), std::move(title), {}, {}, std::move(symbol), tint, 0};
}

} // namespace kelvane

#pragma once

#include "Kelvane/Core/WordedTexts.h"
#include "Support/RawEnum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Why a selection cannot simply be moved to the Trash, shared by the file and the folder apply
/// plan. Declaration order is the order in which warnings are listed.
enum class DuplicateReviewApplyWarningKind {
    selected,
    blocked,
    highRisk,
    uncertainSavings,
    stale,
    missing,
    hashMismatch,
    keeperInvariantViolation,
    dryRunError,
};

enum class DuplicateReviewApplyWarningSeverity { info, warning, error };

template <>
struct RawEnumTraits<DuplicateReviewApplyWarningKind> {
    using E = DuplicateReviewApplyWarningKind;
    static constexpr std::array<std::pair<E, std::string_view>, 9> cases = {{
        {E::selected, "selected"},
        {E::blocked, "blocked"},
        {E::highRisk, "highRisk"},
        {E::uncertainSavings, "uncertainSavings"},
        {E::stale, "stale"},
        {E::missing, "missing"},
        {E::hashMismatch, "hashMismatch"},
        {E::keeperInvariantViolation, "keeperInvariantViolation"},
        {E::dryRunError, "dryRunError"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewApplyWarningSeverity> {
    using E = DuplicateReviewApplyWarningSeverity;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::info, "info"},
        {E::warning, "warning"},
        {E::error, "error"},
    }};
};

constexpr std::size_t duplicateReviewApplyWarningKindCount =
    RawEnumTraits<DuplicateReviewApplyWarningKind>::cases.size();

/// The same for both plans: only `selected` informs and only `highRisk` warns; everything else
/// stops a move.
constexpr DuplicateReviewApplyWarningSeverity severity(DuplicateReviewApplyWarningKind kind) {
    switch (kind) {
    case DuplicateReviewApplyWarningKind::selected:
        return DuplicateReviewApplyWarningSeverity::info;
    case DuplicateReviewApplyWarningKind::highRisk:
        return DuplicateReviewApplyWarningSeverity::warning;
    default:
        return DuplicateReviewApplyWarningSeverity::error;
    }
}

/// The localisation key of a warning's sentence and its English default, an ICU plural pattern
/// over the count named "count".
struct DuplicateReviewApplyWarningText {
    std::string_view key;
    std::string_view englishDefault;

    /// The sentence with `count` written in the interface locale.
    std::string localized(std::int64_t count, LocalizationLookup& lookup) const;
};

/// One line of a plan's warnings; a plan holds at most one per kind, so the kind identifies it.
struct DuplicateReviewApplyWarning {
    DuplicateReviewApplyWarningKind kind = DuplicateReviewApplyWarningKind::selected;
    DuplicateReviewApplyWarningSeverity severity = DuplicateReviewApplyWarningSeverity::info;
    std::int64_t count = 0;
    std::string message;

    std::string_view id() const { return rawValue(kind); }

    /// The file plan's text of `kind` with the count written in the interface locale.
    static std::string localizedMessage(DuplicateReviewApplyWarningKind kind, std::int64_t count,
                                        LocalizationLookup& lookup);
    /// The same once a clean Preview Removal covers the selection: the selected copies then wait
    /// for Move to Trash, not for another preview.
    static std::string localizedMessageAfterCleanPreview(DuplicateReviewApplyWarningKind kind,
                                                         std::int64_t count,
                                                         LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewApplyWarning&,
                           const DuplicateReviewApplyWarning&) = default;
};

/// One selected path that will not be moved, and why.
struct DuplicateReviewApplyBlockedItem {
    std::string groupID;
    /// Standardised.
    std::string path;
    DuplicateReviewApplyWarningKind kind = DuplicateReviewApplyWarningKind::blocked;
    std::string message;

    /// Group id, "#", path, "#", the kind's raw value.
    std::string id() const;

    friend bool operator==(const DuplicateReviewApplyBlockedItem&,
                           const DuplicateReviewApplyBlockedItem&) = default;
};

/// Warning counts indexed by the kind's declaration position.
class DuplicateReviewApplyWarningCounts {
public:
    DuplicateReviewApplyWarningCounts() = default;
    /// The counts a warning list carries (a later warning of one kind adds to an earlier one).
    explicit DuplicateReviewApplyWarningCounts(
        const std::vector<DuplicateReviewApplyWarning>& warnings);

    void add(DuplicateReviewApplyWarningKind kind, std::int64_t amount = 1) {
        counts_[static_cast<std::size_t>(kind)] += amount;
    }
    std::int64_t operator[](DuplicateReviewApplyWarningKind kind) const {
        return counts_[static_cast<std::size_t>(kind)];
    }

    /// One warning per kind counted at least once, in kind order, with the kind's severity and
    /// the text `message` gives for the kind and its count.
    std::vector<DuplicateReviewApplyWarning> warnings(
        const std::function<std::string(DuplicateReviewApplyWarningKind, std::int64_t)>& message)
        const;

private:
    std::array<std::int64_t, duplicateReviewApplyWarningKindCount> counts_{};
};

/// How a list of warnings words a kind and its count in the interface language of the lookup.
using DuplicateReviewApplyWarningWording = std::string (*)(DuplicateReviewApplyWarningKind kind,
                                                           std::int64_t count,
                                                           LocalizationLookup& lookup);

/// `warnings` with each message worded by `wording`, now and again after every change of the
/// interface language.
TextRecipe<std::vector<DuplicateReviewApplyWarning>>
wordedApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                    DuplicateReviewApplyWarningWording wording, LocalizationLookup& lookup);

/// True when any warning has severity error: such a plan must not be moved to the Trash.
bool hasErrorWarnings(const std::vector<DuplicateReviewApplyWarning>& warnings);

} // namespace kelvane

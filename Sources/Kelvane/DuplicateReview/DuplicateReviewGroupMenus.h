#pragma once

#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <string>
#include <vector>

// The menus of a group card: Status files the group in the review queue; Auto-select applies a
// selection preset, through its preview for files and at once for folders.
namespace kelvane {

class LocalizationLookup;

/// One entry of a group card's menu, or a separator between its parts.
struct DuplicateReviewMenuEntry {
    /// The action's raw value; "separator.<n>" for a separator.
    std::string id;
    std::string title;
    bool isEnabled = true;
    bool isSeparator = false;

    friend bool operator==(const DuplicateReviewMenuEntry&,
                           const DuplicateReviewMenuEntry&) = default;
};

enum class DuplicateReviewQueueAction : std::uint8_t {
    markReviewed,
    ignore,
    restore,
    block,
    unpinKeeper,
    resetSavedState,
};

template <>
struct RawEnumTraits<DuplicateReviewQueueAction> {
    using E = DuplicateReviewQueueAction;
    static constexpr std::array<std::pair<E, std::string_view>, 6> cases = {{
        {E::markReviewed, "mark_reviewed"},
        {E::ignore, "ignore"},
        {E::restore, "restore"},
        {E::block, "block"},
        {E::unpinKeeper, "unpin_keeper"},
        {E::resetSavedState, "reset"},
    }};
};

enum class DuplicateFolderReviewPresetAction : std::uint8_t { selectSafeish, clearSelection };

template <>
struct RawEnumTraits<DuplicateFolderReviewPresetAction> {
    using E = DuplicateFolderReviewPresetAction;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::selectSafeish, "select_safeish"},
        {E::clearSelection, "clear"},
    }};
};

/// The four queue states, the state the group is in disabled ("Restore" stands for
/// unreviewed); "Unpin keeper" only with a pinned keeper; then "Reset saved state".
std::vector<DuplicateReviewMenuEntry>
duplicateReviewQueueMenu(duplicateindex::DuplicateReviewQueueState state, bool hasPinnedKeeper,
                         LocalizationLookup& lookup);
/// Every selection preset, in case order, keyed by its raw value.
std::vector<DuplicateReviewMenuEntry> duplicateReviewFilePresetMenu(LocalizationLookup& lookup);
/// "Select safe-ish only", then "Clear selection".
std::vector<DuplicateReviewMenuEntry> duplicateFolderReviewPresetMenu(LocalizationLookup& lookup);

} // namespace kelvane

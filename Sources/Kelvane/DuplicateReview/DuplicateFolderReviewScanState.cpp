/*
 * Reads the progress snapshot out of the scan state variant, either as a copy or as a pointer.
 */
#include "Kelvane/DuplicateReview/DuplicateFolderReviewScanState.h"

namespace kelvane {

std::optional<DuplicateFolderReviewProgressSnapshot>
DuplicateFolderReviewScanState::snapshot() const {
    return std::visit(
        [](const auto& state) -> std::optional<DuplicateFolderReviewProgressSnapshot> {
            // The member is detected at compile time, so a state without a snapshot needs no case
            // of its own.
            if constexpr (requires { state.snapshot; })
                return state.snapshot;
            else
                return std::nullopt;
        },
        value);
}

const DuplicateFolderReviewProgressSnapshot*
DuplicateFolderReviewScanState::carriedSnapshot() const {
    // The pointer refers into value and dangles once another state is assigned to it.
    return std::visit(
        [](const auto& state) -> const DuplicateFolderReviewProgressSnapshot* {
            if constexpr (requires { state.snapshot; })
                return &state.snapshot;
            else
                return nullptr;
        },
        value);
}

} // namespace kelvane

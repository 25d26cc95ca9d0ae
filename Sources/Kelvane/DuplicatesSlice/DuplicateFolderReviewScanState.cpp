/*
 * Reads the progress snapshot out of whichever scan state is current; the copying accessor goes
 * through the pointer one.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"

namespace kelvane {

std::optional<DuplicateFolderReviewProgressSnapshot>
DuplicateFolderReviewScanState::snapshot() const {
    const DuplicateFolderReviewProgressSnapshot* carried = carriedSnapshot();
    return carried ? std::optional(*carried) : std::nullopt;
}

const DuplicateFolderReviewProgressSnapshot*
DuplicateFolderReviewScanState::carriedSnapshot() const {
    return std::visit(
        [](const auto& state) -> const DuplicateFolderReviewProgressSnapshot* {
            // Idle and Failed have no snapshot member, so they compile to the null branch.
            if constexpr (requires { state.snapshot; })
                return &state.snapshot;
            else
                return nullptr;
        },
        value);
}

} // namespace kelvane

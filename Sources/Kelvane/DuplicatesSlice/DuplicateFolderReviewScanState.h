#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressSnapshot.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresentation.h"

#include <optional>
#include <variant>

namespace kelvane {

/// Where the folder review scan stands. Only `Completed` yields an apply plan.
struct DuplicateFolderReviewScanState {
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Scanning {
        DuplicateFolderReviewProgressSnapshot snapshot;
        friend bool operator==(const Scanning&, const Scanning&) = default;
    };
    struct Cancelled {
        DuplicateFolderReviewProgressSnapshot snapshot;
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    struct Completed {
        DuplicateFolderReviewProgressSnapshot snapshot;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Failed {
        DuplicateReviewFailurePresentation presentation;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    std::variant<Idle, Scanning, Cancelled, Completed, Failed> value;

    /// The snapshot of a scanning, cancelled or completed state; none when idle or failed.
    std::optional<DuplicateFolderReviewProgressSnapshot> snapshot() const;
    /// The same without a copy: null for `failed` and `idle`.
    const DuplicateFolderReviewProgressSnapshot* carriedSnapshot() const;

    friend bool operator==(const DuplicateFolderReviewScanState&,
                           const DuplicateFolderReviewScanState&) = default;
};

} // namespace kelvane

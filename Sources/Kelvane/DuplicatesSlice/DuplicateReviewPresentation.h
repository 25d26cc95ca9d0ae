#pragma once

#include "DuplicateEngine/DuplicateScanProgress.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The presentation records that file review and folder review share: the status of a stage row,
// the tone and content of an issue row, and what a failed scan shows.

namespace kelvane {

/// `cancelled` ends every row a stopped run had not completed, so none is left running.
enum class DuplicateReviewStageStatus : std::uint8_t { waiting, active, completed, cancelled };

/// One row of a review's stage list, file or folder review by `Stage`. A list holds one row per
/// stage, so `id` is unique within it.
template <typename Stage>
struct DuplicateReviewStageRow {
    Stage stage{};
    DuplicateReviewStageStatus status = DuplicateReviewStageStatus::waiting;
    /// 0…1; absent while the stage has no measurable fraction (which differs from 0).
    std::optional<double> progressFraction;
    std::int64_t scannedCount = 0;
    std::int64_t candidateCount = 0;
    std::int64_t completedCount = 0;
    std::int64_t droppedCount = 0;

    std::string_view id() const { return rawValue(stage); }

    friend bool operator==(const DuplicateReviewStageRow&,
                           const DuplicateReviewStageRow&) = default;
};

/// Ends the rows of a stopped run: each row it had not completed is cancelled with its figures.
template <typename Stage>
void cancelUnfinishedStages(std::vector<DuplicateReviewStageRow<Stage>>& rows) {
    for (DuplicateReviewStageRow<Stage>& row : rows) {
        if (row.status != DuplicateReviewStageStatus::completed)
            row.status = DuplicateReviewStageStatus::cancelled;
    }
}

/// No file-review issue row takes `error`; unreadable paths and failed hashing are `warning`.
enum class DuplicateReviewIssueTone : std::uint8_t { info, warning, error };

template <>
struct RawEnumTraits<DuplicateReviewStageStatus> {
    using E = DuplicateReviewStageStatus;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::waiting, "waiting"},
        {E::active, "active"},
        {E::completed, "completed"},
        {E::cancelled, "cancelled"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewIssueTone> {
    using E = DuplicateReviewIssueTone;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::info, "info"},
        {E::warning, "warning"},
        {E::error, "error"},
    }};
};

/// One issue row of a progress snapshot: one row per issue reason.
/// Its title and message are worded where it is shown, from the reason, so that they follow the
/// interface language in force.
struct DuplicateReviewIssuePresentation {
    /// The raw value of the issue reason.
    std::string id;
    DuplicatePathIssueReason reason = DuplicatePathIssueReason::inaccessible;
    /// How many paths had this reason.
    std::int64_t count = 0;
    /// Example paths, the first ones seen.
    std::vector<std::string> samplePaths;
    DuplicateReviewIssueTone tone = DuplicateReviewIssueTone::info;
    /// The symbol shown with the row ("link", "icloud.slash", …).
    std::string symbolName;

    friend bool operator==(const DuplicateReviewIssuePresentation&,
                           const DuplicateReviewIssuePresentation&) = default;
};

/// What a scan that failed to start or ended with an error shows; the texts are chosen by whoever
/// reports the failure.
struct DuplicateReviewFailurePresentation {
    std::string title;
    std::string message;
    std::string recovery;

    friend bool operator==(const DuplicateReviewFailurePresentation&,
                           const DuplicateReviewFailurePresentation&) = default;
};

} // namespace kelvane

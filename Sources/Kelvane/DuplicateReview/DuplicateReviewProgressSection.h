#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewMode.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include <string>
#include <vector>

// What the progress section of the Duplicate Review screen shows for the active mode's scan
// state: live figures, the stage timeline and the root while a snapshot exists, the failure
// callout after a failed scan, else the ready note.
namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewProgressContent : std::uint8_t { snapshot, failure, ready };

struct DuplicateReviewProgressSection {
    DuplicateReviewProgressContent content = DuplicateReviewProgressContent::ready;
    std::string subtitle;
    /// Five cards.
    std::vector<DuplicateReviewLabel> metrics;
    /// One row per stage, in the snapshot's order; the detail is the counters' line.
    std::vector<DuplicateReviewLabel> stages;
    std::string rootName;
    std::string rootPath;
    DuplicateReviewFailurePresentation failure;
    std::string readyText;
    std::string readySymbol;

    static DuplicateReviewProgressSection forFiles(const DuplicateReviewScanState& state,
                                                   LocalizationLookup& lookup);
    static DuplicateReviewProgressSection forFolders(const DuplicateFolderReviewScanState& state,
                                                     LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewProgressSection&,
                           const DuplicateReviewProgressSection&) = default;
};

/// The stage row's icon, tint and status word by status; `waitingSymbol` is the stage's own.
DuplicateReviewLabel duplicateReviewStageLabel(DuplicateReviewStageStatus status,
                                               std::string waitingSymbol,
                                               std::optional<double> fraction,
                                               LocalizationLookup& lookup);

} // namespace kelvane

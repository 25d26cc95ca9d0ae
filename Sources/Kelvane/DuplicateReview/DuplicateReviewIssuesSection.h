#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include <string>
#include <vector>

// The access and policy notes of the active mode's scan: one card per issue group of the
// snapshot, in the snapshot's order, the count of the groups left out, or the failure callout,
// or the empty note.
namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewIssuesContent : std::uint8_t { issues, failure, empty };

struct DuplicateReviewIssueCard {
    std::string id;
    std::string title;
    std::string countText;
    std::string message;
    std::vector<std::string> samplePaths;
    std::string symbol;
    SystemColor tint = SystemColor::blue;

    friend bool operator==(const DuplicateReviewIssueCard&,
                           const DuplicateReviewIssueCard&) = default;
};

struct DuplicateReviewIssuesSection {
    DuplicateReviewIssuesContent content = DuplicateReviewIssuesContent::empty;
    std::string subtitle;
    std::vector<DuplicateReviewIssueCard> cards;
    /// Empty when no group is left out.
    std::string hiddenNote;
    DuplicateReviewFailurePresentation failure;
    std::string emptyText;

    static DuplicateReviewIssuesSection forFiles(const DuplicateReviewScanState& state,
                                                 LocalizationLookup& lookup);
    static DuplicateReviewIssuesSection forFolders(const DuplicateFolderReviewScanState& state,
                                                   LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewIssuesSection&,
                           const DuplicateReviewIssuesSection&) = default;
};

} // namespace kelvane

#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupSelection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the card of one exact-folder group shows: its name, metrics and proof, the risk and
// overlap chips, the recommendation, the member rows and the note for the members it leaves out.
// The selection stores standardised folder paths, so every look-up of a member in it (ticked,
// keeper, hidden selected, selected size) goes through the member's standardised path.
namespace kelvane {

class LocalizationLookup;

/// One member folder's row.
struct DuplicateReviewFolderMemberRow {
    /// The member's stored path: the identity of the row and what its actions act on.
    std::string path;
    std::string displayName;
    std::string fullPath;
    std::string sizeText;
    std::string fileCountText;
    /// Selected for removal in the stored selection.
    bool isMarked = false;
    bool isCheckEnabled = false;
    std::string checkToolTip;
    /// The marked or plain folder symbol before the name.
    DuplicateReviewLabel stateIcon;
    /// "Keeper" or "Keeper candidate" on the one folder that stays; absent on the others.
    std::optional<DuplicateReviewLabel> keeperMark;
    /// The risk chip, the first trait that holds and "+n" for the further traits.
    std::vector<DuplicateReviewLabel> chips;
    bool isKeepEnabled = false;
    bool showsDivider = false;

    friend bool operator==(const DuplicateReviewFolderMemberRow&,
                           const DuplicateReviewFolderMemberRow&) = default;
};

struct DuplicateReviewFolderGroupCard {
    std::string name;
    /// Copies, Tree, Logical and Selected: title the label, detail the value.
    std::vector<DuplicateReviewLabel> wideMetrics;
    /// Copies with the tree's file count, and Logical, for a narrow card.
    std::vector<DuplicateReviewLabel> narrowMetrics;
    std::string proofLabel;
    std::string proofCaveat;
    std::vector<DuplicateReviewLabel> chips;
    std::string recommendationTitle;
    /// The selection's last explanation, else the group's advice.
    std::string recommendationText;
    std::vector<DuplicateReviewFolderMemberRow> members;
    /// Absent without hidden members.
    std::optional<DuplicateReviewLabel> hiddenNote;

    static DuplicateReviewFolderGroupCard make(const DuplicateFolderReviewGroupPreview& group,
                                               const DuplicateFolderReviewGroupSelection& selection,
                                               LocalizationLookup& lookup);
};

/// The risk chips in the group's order, then partial overlap and the nested suppressed count.
std::vector<DuplicateReviewLabel>
duplicateReviewFolderGroupChips(const DuplicateFolderReviewGroupPreview& group,
                                LocalizationLookup& lookup);
/// The risk chip, the first of hard link, external volume, project, package and cloud that
/// holds, and "+n" for the further ones.
std::vector<DuplicateReviewLabel>
duplicateReviewFolderMemberChips(const DuplicateFolderReviewGroupMemberPreview& member,
                                 LocalizationLookup& lookup);
/// "1,234 files" in the interface language.
std::string duplicateReviewFolderFileCountText(std::int64_t count, LocalizationLookup& lookup);

} // namespace kelvane

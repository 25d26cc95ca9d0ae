#pragma once

#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueMemos.h"

#include <optional>
#include <string>
#include <vector>

// What the card of one exact-file group shows: its workflow line, header chips, member rows and
// the note for the members it leaves out.
namespace kelvane {

class LocalizationLookup;

/// The card shows at most this many member rows, and asks for the hidden selected count with it.
inline constexpr std::int64_t duplicateReviewVisibleMemberLimit = 12;

/// One copy's row.
struct DuplicateReviewFileMemberRow {
    /// The member's stored path: the identity of the row and what its actions act on.
    std::string path;
    std::string displayName;
    std::string fullPath;
    std::string sizeText;
    /// Empty without a modification date.
    std::string dateText;
    /// From the stored selection.
    bool isChecked = false;
    bool isCheckEnabled = false;
    std::string checkToolTip;
    bool isMarked = false;
    bool isKeepEnabled = false;
    DuplicateReviewLabel badge;
    std::vector<DuplicateReviewLabel> chips;
    /// The eligibility explanation of a blocked member; empty otherwise.
    std::string blockedExplanation;
    bool showsDivider = false;
    /// Whether the loaded disk map holds the member.
    bool canRevealInDiskMap = false;

    friend bool operator==(const DuplicateReviewFileMemberRow&,
                           const DuplicateReviewFileMemberRow&) = default;
};

struct DuplicateReviewFileGroupCard {
    DuplicateReviewLabel workflow;
    std::vector<DuplicateReviewLabel> headerChips;
    std::string selectionExplanation;
    std::vector<DuplicateReviewFileMemberRow> members;
    /// Absent without hidden members.
    std::optional<DuplicateReviewLabel> hiddenNote;
    bool isAutoSelectEnabled = true;

    static DuplicateReviewFileGroupCard
    make(const DuplicateReviewGroupPreview& group, const DuplicateReviewGroupSelection& selection,
         const DuplicateReviewGroupSelectionPresentation& presentation,
         duplicateindex::DuplicateReviewQueueState queueState,
         DuplicateReviewGroupRiskLabel riskLabel, LocalizationLookup& lookup);
};

/// The Smart Review risk of a group as its chip and badge show it.
DuplicateReviewLabel duplicateReviewGroupRiskBadge(DuplicateReviewGroupRiskLabel label,
                                                   LocalizationLookup& lookup);
/// "To Trash" over "Keep" over "Available", else "Blocked".
DuplicateReviewLabel duplicateReviewDecisionBadge(bool remove, bool keep, bool available,
                                                  LocalizationLookup& lookup);
/// The source and risk chips, the first trait that holds, and "+n" for the further traits.
std::vector<DuplicateReviewLabel>
duplicateReviewMemberFlagChips(const DuplicateReviewGroupMemberPreview& member,
                               LocalizationLookup& lookup);
/// None without hidden members; the orange form when some hidden member is selected.
std::optional<DuplicateReviewLabel> duplicateReviewHiddenMembersNote(std::int64_t hiddenCount,
                                                                     std::int64_t hiddenSelected,
                                                                     const std::string& noun,
                                                                     LocalizationLookup& lookup);

} // namespace kelvane

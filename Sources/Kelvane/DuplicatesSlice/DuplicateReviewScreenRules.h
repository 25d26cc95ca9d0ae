#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewMode.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresetPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"

#include <string>
#include <variant>

// The decisions of the Duplicate Review screen's frame: which sections stand, when the scan setup
// opens and closes, when the mode selector and Start Scan may be used, and what the two
// confirmations say.
namespace kelvane {

class LocalizationLookup;

/// Both scan states as the screen reads them.
struct DuplicateReviewScanStates {
    const DuplicateReviewScanState& files;
    const DuplicateFolderReviewScanState& folders;

    bool isFileScanRunning() const;
    bool isFolderScanRunning() const;
    /// The scan of `mode` runs; the other mode's scan is not looked at.
    bool isActiveScanRunning(DuplicateReviewMode mode) const;
    bool eitherCarriesSnapshot() const;
    bool carriesSnapshot(DuplicateReviewMode mode) const;
    /// The progress section stands while the active scan runs or either mode holds a snapshot.
    bool showsProgressSection(DuplicateReviewMode mode) const;
    /// Switching the mode is refused while a scan of either mode runs.
    bool isModeSelectorEnabled() const { return !isFileScanRunning() && !isFolderScanRunning(); }
};

/// The open or collapsed scan setup: open when the screen is built, reopened on appearing with
/// nothing scanned, collapsed after a scan state changes once something was scanned and the
/// active scan has stopped, reopened by Scan settings and on switching to a mode that has not
/// scanned yet, whose Start Scan lies inside it.
class DuplicateReviewScanSetupDisclosure {
public:
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded) { expanded_ = expanded; }
    /// True when the state changed.
    bool screenAppeared(const DuplicateReviewScanStates& states, DuplicateReviewMode mode);
    bool scanStateChanged(const DuplicateReviewScanStates& states, DuplicateReviewMode mode);
    bool showScanSettings();
    bool modeSelected(const DuplicateReviewScanStates& states, DuplicateReviewMode mode);

private:
    bool expanded_ = true;
};

/// Cloud-only files chosen in the file mode without the acknowledgement.
bool isStartBlockedByCloudAcknowledgement(DuplicateReviewMode mode,
                                          const DuplicateReviewOptions& options, bool acknowledged);

/// The alert's line naming what moves: the first three names, then how many more; empty without
/// names.
std::string moveToTrashNamesLine(const std::vector<std::string>& names, LocalizationLookup& lookup);
/// The undo banner's line naming what moved, in the same form.
std::string movedToTrashNamesLine(const std::vector<std::string>& names,
                                  LocalizationLookup& lookup);
/// The message of the Move-to-Trash alert for the active mode's selection.
std::string moveToTrashConfirmationMessage(DuplicateReviewMode mode,
                                           const DuplicateReviewSelectionSummary& files,
                                           const DuplicateFolderReviewSelectionTotals& folders,
                                           LocalizationLookup& lookup);

/// The preset dialog's three lines; empty without a preview.
std::string presetPreviewMessage(const std::optional<DuplicateReviewPresetPreview>& preview,
                                 LocalizationLookup& lookup);

/// The compact card that stands for the groups a running scan of either mode has confirmed: its
/// count line, and the line for the groups past the live preview's limit (empty without them).
struct DuplicateReviewScanningGroupsNote {
    std::string text;
    std::string hiddenText;
};
DuplicateReviewScanningGroupsNote duplicateReviewScanningGroupsNote(std::int64_t confirmed,
                                                                    std::int64_t hidden,
                                                                    LocalizationLookup& lookup);
/// The note under a group list for the groups the preview leaves out; empty without them.
std::string duplicateReviewHiddenGroupsText(std::int64_t hidden, LocalizationLookup& lookup);
/// A finished scan's group list grows by this many groups per Show More.
inline constexpr std::int64_t duplicateReviewShowMoreGroupCount = 20;
/// Shows the next groups of a finished or cancelled scan in `state` (a file or a folder scan's
/// state); false, with nothing changed, when that scan hides none or has not ended.
template <typename ScanState>
bool showMoreDuplicateGroups(ScanState& state, LocalizationLookup& lookup) {
    const auto showMore = [&](auto& snapshot) {
        if (snapshot.hiddenGroups.empty())
            return false;
        snapshot.showMoreGroups(duplicateReviewShowMoreGroupCount, lookup);
        return true;
    };
    if (auto* completed = std::get_if<typename ScanState::Completed>(&state.value))
        return showMore(completed->snapshot);
    if (auto* cancelled = std::get_if<typename ScanState::Cancelled>(&state.value))
        return showMore(cancelled->snapshot);
    return false;
}
/// "Show %@ More" with the groups the next press shows; empty when none is hidden.
std::string duplicateReviewShowMoreGroupsText(std::int64_t hidden, LocalizationLookup& lookup);

/// A count grouped in the interface locale, and bytes in file style with a negative count as 0.
std::string reviewCountText(std::int64_t count, LocalizationLookup& lookup);
std::string reviewBytesText(std::int64_t bytes, LocalizationLookup& lookup);
/// The physical estimate in file style, else "Unknown".
std::string reviewPhysicalBytesText(const std::optional<std::int64_t>& bytes,
                                    LocalizationLookup& lookup);

} // namespace kelvane

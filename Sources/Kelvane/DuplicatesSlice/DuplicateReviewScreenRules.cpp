/*
 * Decides what the review screen shows from the two scan states, the active mode and the current
 * selection. The state queries feed the setup disclosure, whose event methods change one flag and
 * report whether it flipped. The remaining functions build the screen's texts through the lookup,
 * sharing the count and byte helpers so that numbers follow the interface locale.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

bool DuplicateReviewScanStates::isFileScanRunning() const {
    return std::holds_alternative<DuplicateReviewScanState::Scanning>(files.value);
}

bool DuplicateReviewScanStates::isFolderScanRunning() const {
    return std::holds_alternative<DuplicateFolderReviewScanState::Scanning>(folders.value);
}

bool DuplicateReviewScanStates::isActiveScanRunning(DuplicateReviewMode mode) const {
    return mode == DuplicateReviewMode::exactFiles ? isFileScanRunning() : isFolderScanRunning();
}

// The file state hands out a pointer and the folder state an optional, hence the two different
// tests for presence.
bool DuplicateReviewScanStates::eitherCarriesSnapshot() const {
    return files.snapshot() != nullptr || folders.snapshot().has_value();
}

bool DuplicateReviewScanStates::carriesSnapshot(DuplicateReviewMode mode) const {
    return mode == DuplicateReviewMode::exactFiles ? files.snapshot() != nullptr
                                                   : folders.snapshot().has_value();
}

// A snapshot of the other mode is enough, so the section stays when the user switches to a mode
// that has not scanned.
bool DuplicateReviewScanStates::showsProgressSection(DuplicateReviewMode mode) const {
    return isActiveScanRunning(mode) || eitherCarriesSnapshot();
}

// Reopens only a collapsed setup, when neither mode has a snapshot and the active scan is idle. As
// `expanded_` starts true, a first call on a fresh object returns false.
bool DuplicateReviewScanSetupDisclosure::screenAppeared(const DuplicateReviewScanStates& states,
                                                        DuplicateReviewMode mode) {
    if (states.eitherCarriesSnapshot() || states.isActiveScanRunning(mode) || expanded_)
        return false;
    expanded_ = true;
    return true;
}

// The snapshot may belong to either mode, but only a running scan of `mode` holds the setup open.
// A second call with unchanged states returns false, because the first has already cleared the
// flag.
bool DuplicateReviewScanSetupDisclosure::scanStateChanged(const DuplicateReviewScanStates& states,
                                                          DuplicateReviewMode mode) {
    if (!states.eitherCarriesSnapshot() || states.isActiveScanRunning(mode) || !expanded_)
        return false;
    expanded_ = false;
    return true;
}

bool DuplicateReviewScanSetupDisclosure::showScanSettings() {
    if (expanded_)
        return false;
    expanded_ = true;
    return true;
}

// Looks at the snapshot of `mode` alone: after a finished file scan, switching to folders without
// a folder snapshot opens the setup. Passing those same states to `scanStateChanged` afterwards
// would collapse it again, since that method accepts a snapshot of either mode.
bool DuplicateReviewScanSetupDisclosure::modeSelected(const DuplicateReviewScanStates& states,
                                                      DuplicateReviewMode mode) {
    if (states.carriesSnapshot(mode) || states.isActiveScanRunning(mode))
        return false;
    return showScanSettings();
}

// All three conditions must hold, so in folder mode neither the cloud option nor the missing
// acknowledgement blocks a start.
bool isStartBlockedByCloudAcknowledgement(DuplicateReviewMode mode,
                                          const DuplicateReviewOptions& options,
                                          bool acknowledged) {
    return mode == DuplicateReviewMode::exactFiles &&
           options.cloudHandling == DuplicateReviewCloudHandling::includeCloudOnlyWithWarning &&
           !acknowledged;
}

std::string reviewCountText(std::int64_t count, LocalizationLookup& lookup) {
    return groupedIntegerText(count, lookup.interfaceLocale());
}

std::string reviewBytesText(std::int64_t bytes, LocalizationLookup& lookup) {
    return fileByteCountFormatter(std::max<std::int64_t>(bytes, 0), lookup.interfaceLocale());
}

// A missing estimate and an estimate of zero read differently: only the missing one gives
// "Unknown". A negative estimate is clamped by `reviewBytesText` and shows as zero bytes.
std::string reviewPhysicalBytesText(const std::optional<std::int64_t>& bytes,
                                    LocalizationLookup& lookup) {
    return bytes ? reviewBytesText(*bytes, lookup)
                 : lookup.localizedString("duplicate_review.savings.physical_unknown", "Unknown");
}

namespace {

/// The first three names, then how many more.
std::string namesLine(const std::vector<std::string>& names, const KeyedText& few,
                      const KeyedText& more, LocalizationLookup& lookup) {
    constexpr std::size_t named = 3;
    if (names.empty())
        return {};
    std::string list;
    for (std::size_t index = 0; index < std::min(named, names.size()); ++index)
        list += (index == 0 ? "" : ", ") + names[index];
    const InterfaceLocale locale = lookup.interfaceLocale();
    // Exactly three names still use the short form. This return also keeps the unsigned
    // subtraction below from wrapping, as only sizes above three get past it.
    if (names.size() <= named)
        return formatString(few.in(lookup), locale, list);
    // Five names a to e give the list "a, b, c" and a rest of 5 - 3 = 2, so the Trash alert reads
    // "Moves a, b, c and 2 more." The numbered placeholders let a translation swap the list and
    // the count.
    return formatString(more.in(lookup), locale, list,
                        reviewCountText(static_cast<std::int64_t>(names.size() - named), lookup));
}

} // namespace

std::string moveToTrashNamesLine(const std::vector<std::string>& names,
                                 LocalizationLookup& lookup) {
    return namesLine(names, {"duplicate_review.apply.confirm.names", "Moves %@."},
                     {"duplicate_review.apply.confirm.names_more", "Moves %1$@ and %2$@ more."},
                     lookup);
}

std::string movedToTrashNamesLine(const std::vector<std::string>& names,
                                  LocalizationLookup& lookup) {
    return namesLine(names, {"duplicate_review.undo.names", "Moved %@."},
                     {"duplicate_review.undo.names_more", "Moved %1$@ and %2$@ more."}, lookup);
}

// Works in two passes: `pluralText` settles the counted nouns, then `formatString` fills the `%@`
// places left in its result with byte texts. Only the totals of the active mode are read; the
// other argument is ignored.
std::string moveToTrashConfirmationMessage(DuplicateReviewMode mode,
                                           const DuplicateReviewSelectionSummary& files,
                                           const DuplicateFolderReviewSelectionTotals& folders,
                                           LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    if (mode == DuplicateReviewMode::exactFolders)
        return formatString(
            pluralText(
                lookup, "duplicate_folder_review.apply.confirm.message",
                "{folders, plural, =1 {# selected folder} other {# selected folders}} from "
                "{groups, plural, =1 {# group} other {# groups}} will be moved to Trash "
                "after exact tree revalidation. Logical selected: %@.",
                {{"folders", folders.selectedFolderCount}, {"groups", folders.selectedGroupCount}}),
            locale, reviewBytesText(folders.selectedLogicalBytes, lookup));
    // The two `%@` places take the logical size first and the physical estimate second, so a
    // changed default text must keep that order.
    return formatString(
        pluralText(lookup, "duplicate_review.apply.confirm.message",
                   "{copies, plural, =1 {# selected copy} other {# selected copies}} from "
                   "{groups, plural, =1 {# group} other {# groups}} will be moved to Trash after "
                   "a final revalidation. Logical selected: %@. Estimated physical savings: %@. "
                   "Physical savings may be lower on copy-on-write copies (reflinks), hard "
                   "links, sparse files or cloud-managed files.",
                   {{"copies", files.selectedFileCount}, {"groups", files.selectedGroupCount}}),
        locale, reviewBytesText(files.logicalRemovableBytes, lookup),
        reviewPhysicalBytesText(files.savingsEstimate.estimatedPhysicalSavingsBytes, lookup));
}

// The count line is built even for zero confirmed groups, which take the "other" form.
// `hiddenText` stays empty unless at least one group is hidden.
DuplicateReviewScanningGroupsNote duplicateReviewScanningGroupsNote(std::int64_t confirmed,
                                                                    std::int64_t hidden,
                                                                    LocalizationLookup& lookup) {
    DuplicateReviewScanningGroupsNote note;
    note.text = pluralText(lookup, "duplicate_review.groups.scanning_compact",
                           "{count, plural, =1 {# duplicate group confirmed so far. Full review "
                           "opens when scanning finishes.} other {# duplicate groups confirmed so "
                           "far. Full review opens when scanning finishes.}}",
                           confirmed);
    if (hidden >= 1)
        note.hiddenText =
            pluralText(lookup, "duplicate_review.groups.scanning_hidden_count",
                       "{count, plural, =1 {# group is already outside the live preview limit.} "
                       "other {# groups are already outside the live preview limit.}}",
                       hidden);
    return note;
}

std::string duplicateReviewHiddenGroupsText(std::int64_t hidden, LocalizationLookup& lookup) {
    if (hidden < 1)
        return {};
    return pluralText(lookup, "duplicate_review.groups.hidden_count",
                      "{count, plural, =1 {# more group hidden in this preview.} other {# more "
                      "groups hidden in this preview.}}",
                      hidden);
}

// Names the smaller of the remaining groups and the step of 20: 45 hidden give "Show 20 More", 7
// give "Show 7 More". `showMoreDuplicateGroups` passes the same constant, which keeps label and
// action in step.
std::string duplicateReviewShowMoreGroupsText(std::int64_t hidden, LocalizationLookup& lookup) {
    if (hidden < 1)
        return {};
    return formatString(
        lookup.localizedString("duplicate_review.groups.show_more", "Show %@ More"),
        lookup.interfaceLocale(),
        reviewCountText(std::min(hidden, duplicateReviewShowMoreGroupCount), lookup));
}

std::string presetPreviewMessage(const std::optional<DuplicateReviewPresetPreview>& preview,
                                 LocalizationLookup& lookup) {
    if (!preview)
        return {};
    // The explanation looked up by `reasonID` wins, and the preview's own `reasonText` stands in
    // when there is none. Both line breaks are written regardless, so an empty part leaves a blank
    // line.
    return preview->summaryText(lookup) + "\n" +
           duplicateReviewSelectionExplanation(preview->reasonID, lookup)
               .value_or(preview->reasonText) +
           "\n" + preview->skippedSummaryText(lookup);
}

} // namespace kelvane

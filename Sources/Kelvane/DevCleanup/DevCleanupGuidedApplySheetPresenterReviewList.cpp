// The guided apply sheet's review list: its texts, selection buttons, keep preset, empty state.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetListTexts.h"
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

// ---- Review list

QString DevCleanupGuidedApplySheetPresenter::listTitle() const {
    if (!hasInputs() || !profile_)
        return {};
    // Folder and item list profiles have separate text tables, and everything that is not a folder
    // profile is looked up in the item list table. The folder test therefore has to come first,
    // here and in listMessage().
    if (isFolderProfile())
        return qText(guidedFolderListTexts(*profile_).title.in(localization_->lookup()));
    return qText(guidedItemListTexts(*profile_).title.in(localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::listMessage() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile())
        return qText(guidedFolderListTexts(*profile_).message.in(localization_->lookup()));
    return qText(guidedItemListTexts(*profile_).message.in(localization_->lookup()));
}

// The pattern receives the selected count and then the selected size, both from the slice. This is
// the slice's own count of selected items, while selectionSummaryText() counts items of one kind.
QString DevCleanupGuidedApplySheetPresenter::listStatusText() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    const GuidedItemListTexts& texts = guidedItemListTexts(*profile_);
    return qText(formatString(
        texts.status.in(localization_->lookup()), localization_->lookup().interfaceLocale(),
        count(devCleanup_->selectedGuidedReviewItemCount(*profile_)).toStdString(),
        bytes(devCleanup_->selectedGuidedReviewBytes(*profile_)).toStdString()));
}

bool DevCleanupGuidedApplySheetPresenter::hasReviewItems() const {
    return !reviewItems().empty();
}

// Folder profiles do not get selection buttons even when they have content, and an item list
// without items hides them as well.
bool DevCleanupGuidedApplySheetPresenter::showsSelectionControls() const {
    return isItemListProfile() && hasReviewItems();
}

QString DevCleanupGuidedApplySheetPresenter::selectAllTitle() const {
    static const KeyedText title{"dev_cleanup.guided_apply.select_all", "Select all"};
    return qText(title.in(localization_->lookup()));
}

bool DevCleanupGuidedApplySheetPresenter::canSelectAll() const {
    if (isBusy() || !hasInputs())
        return false;
    // With 3 of 5 items selected this is true, and with 5 of 5 it is false. An empty list compares
    // 0 with 0 and so also gives false. The cast keeps the comparison between signed numbers.
    return devCleanup_->selectedGuidedReviewItemCount(*profile_) !=
           static_cast<int>(reviewItems().size());
}

QString DevCleanupGuidedApplySheetPresenter::clearTitle() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    return qText(guidedItemListTexts(*profile_).clear.in(localization_->lookup()));
}

// The order of the tests matters: the slice and the profile are dereferenced only after
// hasInputs() has passed.
bool DevCleanupGuidedApplySheetPresenter::canClear() const {
    return !isBusy() && hasInputs() && devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0;
}

QString DevCleanupGuidedApplySheetPresenter::selectionSummaryText() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    const GuidedItemListTexts& texts = guidedItemListTexts(*profile_);
    // Only items of the profile's main kind are counted. With 2 selected items of that kind and 1
    // selected item of another, the summary says 2.
    const DevProfileGuidedReviewItem::Kind kind = guidedListMainKind(*profile_);
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    const auto selectedMain =
        std::count_if(items.begin(), items.end(), [&](const DevProfileGuidedReviewItem& item) {
            return item.kind == kind && devCleanup_->isGuidedReviewItemSelected(item, *profile_);
        });
    // Archives are worded by a function of their own, so the summary pattern in the text table is
    // not used for them.
    if (profile_ == DevProfileID::xcodeArchives)
        return qText(selectedArchivesSummary(selectedMain, localization_->lookup()));
    return qText(formatString(texts.summary.in(localization_->lookup()),
                              localization_->lookup().interfaceLocale(),
                              count(selectedMain).toStdString()));
}

// The archives of the last 14 days, or the newest support version of each device.
std::vector<DevProfileGuidedReviewItem> DevCleanupGuidedApplySheetPresenter::presetItems() const {
    // These are the items to keep, so the preset takes them out of the selection. Both helpers
    // start from the full review list, not from what is ticked, which is why callers that care
    // about the selection test it themselves.
    if (profile_ == DevProfileID::xcodeArchives)
        return recentArchiveItems(reviewItems());
    if (profile_ == DevProfileID::xcodeDeviceSupport)
        return latestDeviceSupportItems(reviewItems(),
                                        localization_->lookup().interfaceLocale().identifier());
    return {};
}

// Archives follow the rule in offersKeepRecentArchives(), so a non-empty presetItems() alone does
// not decide it for them. Device support offers the preset whenever it has a version to keep, and
// any other profile gets false.
bool DevCleanupGuidedApplySheetPresenter::showsKeepPreset() const {
    if (!hasInputs())
        return false;
    if (profile_ == DevProfileID::xcodeArchives)
        return offersKeepRecentArchives(reviewItems());
    return profile_ == DevProfileID::xcodeDeviceSupport && !presetItems().empty();
}

// Everything but archives gets the per-device wording, so the title has meaning only while
// showsKeepPreset() is true.
QString DevCleanupGuidedApplySheetPresenter::keepPresetTitle() const {
    return qText(
        (profile_ == DevProfileID::xcodeArchives
             ? KeyedText{"dev_cleanup.guided_apply.keep_recent_14_days", "Keep recent 14 days"}
             : KeyedText{"dev_cleanup.guided_apply.keep_latest_per_device",
                         "Keep latest per device"})
            .in(localization_->lookup()));
}

// Showing the preset and enabling it are separate. If the preset would keep 2 items and neither is
// ticked, the button can be visible but has nothing to untick, so this is false; one ticked item
// is enough to make it true.
bool DevCleanupGuidedApplySheetPresenter::canKeepPreset() const {
    if (!showsKeepPreset() || isBusy())
        return false;
    const std::vector<DevProfileGuidedReviewItem> kept = presetItems();
    return std::any_of(kept.begin(), kept.end(), [this](const DevProfileGuidedReviewItem& item) {
        return devCleanup_->isGuidedReviewItemSelected(item, *profile_);
    });
}

// What the preset keeps out of cleanup: "Quick action: leave the most recent 14 days unticked.
// That keeps 2 archive(s) and 1.2 GB out of cleanup."
QString DevCleanupGuidedApplySheetPresenter::keepPresetHint() const {
    if (!showsKeepPreset())
        return {};
    const std::vector<DevProfileGuidedReviewItem> kept = presetItems();
    // Device support has its own hint, which counts differently: it leaves out versions that are
    // not selected, while the archive sum below takes every kept item whether it is ticked or not.
    if (profile_ == DevProfileID::xcodeDeviceSupport)
        return latestSupportHint(kept);
    std::int64_t keptBytes = 0;
    for (const DevProfileGuidedReviewItem& item : kept)
        keptBytes += item.bytes;
    const InterfaceLocale locale = localization_->lookup().interfaceLocale();
    static const KeyedText hint{
        "dev_cleanup.guided_apply.quick_action_leave_the_most_recent",
        "Quick action: leave the most recent %1$@ days unticked. That keeps %2$@ archive(s) and "
        "%3$@ out of cleanup."};
    // The numbered placeholders stand for days, archive count and size in that order, so a
    // translation may move them around but the arguments must stay in this sequence. Two kept
    // archives of 700 MB and 500 MB fill in 2 and the text for their 1.2 GB total.
    return qText(formatString(hint.in(localization_->lookup()), locale,
                              count(recentArchiveDayCount).toStdString(),
                              count(static_cast<std::int64_t>(kept.size())).toStdString(),
                              bytes(keptBytes).toStdString()));
}

// What Keep latest per device leaves out of cleanup: the newest versions that are selected now.
QString DevCleanupGuidedApplySheetPresenter::latestSupportHint(
    const std::vector<DevProfileGuidedReviewItem>& latest) const {
    std::int64_t selectedCount = 0;
    std::int64_t selectedBytes = 0;
    for (const DevProfileGuidedReviewItem& item : latest) {
        // An unticked version is already outside the cleanup, so keeping it would change nothing.
        // Of 3 newest versions with 2 ticked, the hint speaks of 2 folders and the size of those
        // two.
        if (!devCleanup_->isGuidedReviewItemSelected(item, *profile_))
            continue;
        ++selectedCount;
        selectedBytes += item.bytes;
    }
    // With nothing selected the hint is empty instead of announcing 0 folders. canKeepPreset() is
    // false in that case too.
    if (selectedCount == 0)
        return {};
    static const KeyedText hint{
        "dev_cleanup.guided_apply.quick_action_keep_the_newest_support",
        "Quick action: keep the newest support version for each device model. This leaves "
        "{count, plural, =1 {# folder} other {# folders}} / %@ outside cleanup."};
    const InterfaceLocale& locale = localization_->lookup().interfaceLocale();
    const std::string pattern(hint.in(localization_->lookup()));
    // The pattern mixes two kinds of placeholder, so it is filled in two passes: first the plural
    // block by the count, then %@ by the size. A count of 1 gives "1 folder" and 2 gives "2
    // folders". If the plural pattern cannot be formatted, the raw pattern goes on to the second
    // pass, so the hint still appears, with its braces showing.
    const std::string counted =
        formattedPluralPattern(pattern, locale, {{"count", selectedCount}}).value_or(pattern);
    return qText(formatString(counted, locale, bytes(selectedBytes).toStdString()));
}

QString DevCleanupGuidedApplySheetPresenter::listEmptyTitle() const {
    if (!hasInputs() || !profile_)
        return {};
    // Folder profiles share this one title, while their message in listEmptyMessage() still comes
    // from the table for each profile.
    if (isFolderProfile()) {
        static const KeyedText title{"dev_cleanup.guided_apply.no_folders_detected",
                                     "No folders detected"};
        return qText(title.in(localization_->lookup()));
    }
    return qText(guidedItemListTexts(*profile_).emptyTitle.in(localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::listEmptyMessage() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile())
        return qText(guidedFolderListTexts(*profile_).emptyMessage.in(localization_->lookup()));
    return qText(guidedItemListTexts(*profile_).emptyMessage.in(localization_->lookup()));
}

// The change goes to the slice as a kind of change and not as a list of items, so the presenter
// holds no selection to update afterwards.
void DevCleanupGuidedApplySheetPresenter::selectAll() {
    if (canSelectAll())
        devCleanup_->performSelectionChange(*profile_,
                                            DevCleanupSlice::GuidedSelectionChange::selectAll);
}

// Gated by canClear(), so nothing is sent when no item is selected or while work is running.
void DevCleanupGuidedApplySheetPresenter::clearSelection() {
    if (canClear())
        devCleanup_->performSelectionChange(*profile_,
                                            DevCleanupSlice::GuidedSelectionChange::deselectAll);
}

// canKeepPreset() passes only if showsKeepPreset() does, and that leaves just archives and device
// support. This is why the choice below can treat everything that is not archives as device
// support; offering the preset for a third profile would need a branch here, in the title and in
// the hint.
void DevCleanupGuidedApplySheetPresenter::keepPreset() {
    if (!canKeepPreset())
        return;
    devCleanup_->performSelectionChange(
        *profile_, profile_ == DevProfileID::xcodeArchives
                       ? DevCleanupSlice::GuidedSelectionChange::keepRecentArchives
                       : DevCleanupSlice::GuidedSelectionChange::keepLatestPerDevice);
}

} // namespace kelvane

/*
 * Turns what the user does in a guided review into changes of a profile's selected paths, and
 * rebuilds the row list from the stored state. The row and batch actions change the selection and
 * then emit the signal that the earlier acknowledgement no longer holds. Profiles arrive from the
 * interface as raw ID strings, and a string that names no profile makes the action do nothing.
 * connectGuidedReview has to run before the rows follow changes of the preflight, the selection or
 * the reviewed profile.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"

namespace kelvane {

namespace {

std::optional<DevProfileID> profileOf(const QString& rawID) {
    return fromRawValue<DevProfileID>(rawID.toStdString());
}

QString rawIDOf(DevProfileID id) {
    // A string_view need not end in a null character, so the size is passed along with the
    // pointer.
    const std::string_view raw = rawValue(id);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

QStringList rawIDsOf(const std::set<DevProfileID>& ids) {
    QStringList list;
    // std::set walks its IDs in key order, so equal sets give equal lists whatever the order of
    // insertion.
    for (const DevProfileID id : ids)
        list.push_back(rawIDOf(id));
    return list;
}

} // namespace

void DevCleanupSlice::connectGuidedReview() {
    for (const auto changed : {&DevCleanupSlice::devProfileGuidedPreflightChanged,
                               &DevCleanupSlice::devProfileSelectedPathsChanged,
                               &DevCleanupSlice::guidedReviewProfileIDChanged})
        connect(this, changed, this, &DevCleanupSlice::refreshGuidedReviewItemRows);
    // An acknowledgement covers the Docker settings it was given for, so a change of one of these
    // three withdraws it, also when the change does not come through the guided review.
    for (const auto changed : {&DevCleanupSlice::dockerCleanupPresetChanged,
                               &DevCleanupSlice::dockerIncludeStoppedContainerPruneChanged,
                               &DevCleanupSlice::dockerIncludeVolumePruneChanged})
        connect(this, changed, this,
                [this] { invalidateGuidedAcknowledgement(DevProfileID::dockerData); });
}

void DevCleanupSlice::setGuidedReviewProfileID(const QString& rawID) {
    // Setting the same ID again emits nothing, so it does not rebuild the rows either.
    if (guidedReviewProfileID_ == rawID)
        return;
    guidedReviewProfileID_ = rawID;
    Q_EMIT guidedReviewProfileIDChanged();
}

std::optional<DevProfileID> DevCleanupSlice::guidedReviewProfile() const {
    return profileOf(guidedReviewProfileID_);
}

void DevCleanupSlice::refreshGuidedReviewItemRows() {
    std::vector<GuidedReviewItemRow> rows;
    // Without a known profile the list stays empty, and setRows then clears the rows of the
    // profile shown before.
    if (const std::optional<DevProfileID> id = guidedReviewProfile()) {
        for (DevProfileGuidedReviewItem& item : guidedReviewItems(*id)) {
            // The selection is read before the item is moved into its row; after the move the
            // item's paths could be gone.
            const bool selected = isGuidedReviewItemSelected(item, *id);
            rows.push_back({std::move(item), selected});
        }
    }
    guidedReviewItemRows_.setRows(std::move(rows));
}

QStringList DevCleanupSlice::applyInProgressProfileIDs() const {
    return rawIDsOf(devProfileApplyInProgress_);
}

QStringList DevCleanupSlice::dryRunInProgressProfileIDs() const {
    return rawIDsOf(devProfileDryRunInProgress_);
}

QStringList DevCleanupSlice::preflightInProgressProfileIDs() const {
    return rawIDsOf(devProfilePreflightInProgress_);
}

// Changes no state of its own: whoever holds the acknowledgement has to listen for the signal and
// drop it.
void DevCleanupSlice::invalidateGuidedAcknowledgement(DevProfileID id) {
    Q_EMIT guidedAcknowledgementInvalidated(rawIDOf(id));
}

void DevCleanupSlice::setGuidedReviewRowSelected(int row, bool selected) {
    const std::optional<DevProfileID> id = guidedReviewProfile();
    const DevProfileGuidedReviewItem* item = guidedReviewItemRows_.itemAt(row);
    // A row that has no item, or a review without a known profile, changes nothing and leaves the
    // acknowledgement standing.
    if (!id || item == nullptr)
        return;
    // The row's item goes away when the selection rewrites the rows.
    const DevProfileGuidedReviewItem chosen = *item;
    setGuidedReviewItemSelected(selected, chosen, *id);
    invalidateGuidedAcknowledgement(*id);
}

void DevCleanupSlice::revealGuidedReviewRow(int row) {
    const DevProfileGuidedReviewItem* item = guidedReviewItemRows_.itemAt(row);
    // The reveal function is an optional peer, so an empty one is skipped.
    if (item != nullptr && peers_.revealInFinder)
        peers_.revealInFinder(item->primaryPath);
}

void DevCleanupSlice::performSelectionChange(const QString& profileID,
                                             GuidedSelectionChange change) {
    if (const std::optional<DevProfileID> id = profileOf(profileID))
        performSelectionChange(*id, change);
}

void DevCleanupSlice::performSelectionChange(DevProfileID id, GuidedSelectionChange change) {
    switch (change) {
    case GuidedSelectionChange::selectAll:
        selectAllGuidedReviewItems(id);
        break;
    case GuidedSelectionChange::deselectAll:
        deselectAllGuidedReviewItems(id);
        break;
    // The items returned by recentArchiveItems are the ones to keep, so they are deselected and
    // the others stay as they were. If A is the recent one of A, B and C, only A leaves the
    // selection. Any other profile passes an empty list. The case returns because
    // setReviewItemsSelected withdraws the acknowledgement itself; going on to the end of the
    // method would emit the signal twice.
    case GuidedSelectionChange::keepRecentArchives:
        setReviewItemsSelected(id == DevProfileID::xcodeArchives
                                   ? recentArchiveItems(guidedReviewItems(id))
                                   : std::vector<DevProfileGuidedReviewItem>{},
                               false, id);
        return;
    case GuidedSelectionChange::keepLatestPerDevice:
        setReviewItemsSelected(
            id == DevProfileID::xcodeDeviceSupport
                ? latestDeviceSupportItems(guidedReviewItems(id),
                                           localization_.interfaceLocale().identifier())
                : std::vector<DevProfileGuidedReviewItem>{},
            false, id);
        return;
    }
    invalidateGuidedAcknowledgement(id);
}

// Emits the signal once after the whole batch, and also for an empty list.
void DevCleanupSlice::setReviewItemsSelected(const std::vector<DevProfileGuidedReviewItem>& items,
                                             bool selected, DevProfileID id) {
    for (const DevProfileGuidedReviewItem& item : items)
        setGuidedReviewItemSelected(selected, item, id);
    invalidateGuidedAcknowledgement(id);
}

void DevCleanupSlice::selectDockerPreset(DockerCleanupPreset preset) {
    setDockerCleanupPreset(preset);
    // The conservative preset also turns off the removal of stopped containers. Another preset
    // leaves that choice as it is, and volume removal is not touched by any preset here.
    if (preset == DockerCleanupPreset::conservative)
        setDockerIncludeStoppedContainerPrune(false);
    invalidateGuidedAcknowledgement(DevProfileID::dockerData);
}

void DevCleanupSlice::applyGuidedDevProfile(const QString& profileID) {
    if (const std::optional<DevProfileID> id = profileOf(profileID))
        applyDevProfile(*id, true);
}

} // namespace kelvane

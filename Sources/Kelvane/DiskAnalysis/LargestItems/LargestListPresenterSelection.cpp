// The Large Files selection bar and collector bridge, with the row toggles and cleanups.

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/ByteTotals.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Support/StringFormat.h"

namespace kelvane {

// ---- Selection and rows

void LargestListPresenter::selectVisible() {
    // Builds a new set from the listed rows and replaces the selection with it. A path selected
    // earlier but no longer listed is dropped, not kept alongside.
    std::unordered_set<std::string> all;
    for (const FileNode& node : listedNodes())
        all.insert(node.path);
    setSelectedPaths(std::move(all));
}

void LargestListPresenter::clearSelection() {
    setSelectedPaths({});
}

void LargestListPresenter::toggleSelection(int row) {
    const FileNode* node = nodeAt(row);
    if (node == nullptr)
        return;
    // Works on a copy, so selectedPaths_ still holds the old selection when setSelectedPaths()
    // receives the new one.
    std::unordered_set<std::string> paths = selectedPaths_;
    // erase() returns the number of elements removed. A result of 0 means the path was not
    // selected, so it is inserted; otherwise the erase was already the toggle.
    if (!paths.erase(node->path))
        paths.insert(node->path);
    setSelectedPaths(std::move(paths));
}

void LargestListPresenter::toggleCollector(int row) {
    // cleanup_ is used only once hasSlices() holds, and a row without a node is ignored.
    if (const FileNode* node = nodeAt(row); node != nullptr && hasSlices())
        cleanup_->toggleCollector(*node);
}

void LargestListPresenter::requestMoveToTrash(int row) {
    requestCleanup(CleanupActionKind::moveToTrash, row);
}

void LargestListPresenter::requestDeletion(int row) {
    requestCleanup(CleanupActionKind::deletePermanently, row);
}

// Shared by the trash and delete actions. It only passes the action and node to confirmation_ and
// removes nothing itself. While that confirmation is presented, coachMarkVariant() hides the tips.
void LargestListPresenter::requestCleanup(CleanupActionKind action, int row) {
    if (const FileNode* node = nodeAt(row))
        confirmation_.requestSingleCleanup(action, *node);
}

void LargestListPresenter::sendSelectedToCollector() {
    if (!hasSlices() || selectedPaths_.empty())
        return;
    CleanupSlice& cleanup = *cleanup_;
    // The nodes must be collected before the selection is cleared below, since selectedNodes()
    // filters by selectedPaths_.
    const qint64 added =
        cleanup.addNodesToCollector(selectedNodes(), QString::fromLatin1(bulkSelectionSourceTag));
    // The selection is cleared even when nothing was added, as the items are then already in the
    // collector. This also happens without localization, where just the status message is left
    // out.
    setSelectedPaths({});
    if (localization_ == nullptr)
        return;
    LocalizationLookup& lookup = localization_->lookup();
    // Passes a callable instead of finished text, so the wording is made when it is called. The
    // count is captured by value, but the lookup by reference, so the lookup must outlive every
    // call.
    cleanup.setCleanupStatusMessage([&lookup, added = std::int64_t{added}] {
        return added > 0
                   ? pluralText(lookup, "largest.selection.status.added_to_collector",
                                "Added {count, plural, =1 {# item} other {# items}} to Collector.",
                                added)
                   : lookup.localizedString("largest.selection.status.already_in_collector",
                                            "Selected items are already in Collector.");
    });
}

// Walks the listed nodes, not the set, so the result follows list order and leaves out selected
// paths that are not listed. The nodes are copies and stay valid if the list changes.
std::vector<FileNode> LargestListPresenter::selectedNodes() const {
    std::vector<FileNode> selected;
    for (const FileNode& node : listedNodes())
        if (selectedPaths_.contains(node.path))
            selected.push_back(node);
    return selected;
}

std::int64_t LargestListPresenter::selectedBytes() const {
    return nonNegativeByteTotal(selectedNodes(), &FileNode::sizeInBytes);
}

// The bridge gives way to the selection: it shows only when the collector holds something and no
// path is selected.
bool LargestListPresenter::showsCollectorBridge() const {
    return selectedPaths_.empty() && collectorCount() > 0;
}

QString LargestListPresenter::collectorBridgeTitle() const {
    return text("largest.collector_bridge.title", "Collector bridges analysis to cleanup");
}

// Fills %@ with the whole collector summary, so for two items the English text begins "2 items ·
// …" and goes on with "is already waiting in Collector".
QString LargestListPresenter::collectorBridgeMessage() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(
        lookup.localizedString("largest.collector_bridge.message",
                               "%@ is already waiting in Collector. Each item is treated as the "
                               "selected path itself, so review broad folders carefully before "
                               "you apply cleanup below."),
        lookup.interfaceLocale(), collectorSummaryText().toStdString()));
}

// The count comes from selectedPaths_ and the bytes from the listed nodes among them, so both
// describe the same items as long as each selected path is listed.
QString LargestListPresenter::selectionSummaryText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(
        formatString(pluralText(lookup, "largest.selection.summary",
                                "{count, plural, =1 {# item} other {# items}} selected · %@",
                                static_cast<std::int64_t>(selectedPaths_.size())),
                     lookup.interfaceLocale(), byteText(selectedBytes()).toStdString()));
}

QString LargestListPresenter::sendSelectedTitle() const {
    return text("largest.selection.add_to_collector", "Send Selected to Collector");
}

QString LargestListPresenter::clearSelectionTitle() const {
    return text("largest.selection.clear", "Clear Selection");
}

QColor LargestListPresenter::selectionBarFillColor() const {
    // The dark theme gets nearly twice the opacity for the same accent colour.
    // makeLargestNodeRow() ends up with the same 0.22 and 0.12 for selected rows, so bar and rows
    // match.
    return withOpacity(largestSystemColor(SystemColor::accent, dark_), dark_ ? 0.22 : 0.12);
}

QColor LargestListPresenter::selectionBarBorderColor() const {
    return withOpacity(largestSystemColor(SystemColor::accent, dark_), 0.26);
}

QColor LargestListPresenter::selectionPillFillColor() const {
    return withOpacity(QColor(Qt::white), dark_ ? 0.12 : 0.38);
}

// An exact fit counts as wide: an implicit width of 600 in 600 available gives true, 601 gives
// false.
bool LargestListPresenter::usesWideSelectionBar() const {
    return wideSelectionBarImplicitWidth_ <= availableWidth_;
}

} // namespace kelvane

/*
 * Supplies the details panel with the selected node's description, a preview of the hovered node
 * and the contents list of the current folder. The getters work out their values on each call from
 * the scan, the workspace and the localization; the one value cached between calls is a folder
 * date read from disk. followSlices and workspaceDidSet connect the change signals, which lead to
 * refresh(), or for a hover straight to contentChanged. refresh() passes new inputs to contents_
 * before it emits contentChanged. The button actions only call the scan, and its signals bring the
 * outcome back here.
 */
#include "Kelvane/DiskAnalysis/DiskMapDetailsPanelPresenter.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/ModificationDate.h"
#include "Support/StringFormat.h"

namespace kelvane {
namespace {

QString kindName(const Localizer* localization, FileNodeKind kind) {
    switch (kind) {
    case FileNodeKind::file:
        return localizedText(localization, "disk_map.kind.file", "File");
    case FileNodeKind::directory:
        return localizedText(localization, "disk_map.kind.directory", "Folder");
    case FileNodeKind::symlink:
        return localizedText(localization, "disk_map.kind.symlink", "Symlink");
    case FileNodeKind::other:
        return localizedText(localization, "disk_map.kind.other", "Other");
    }
    // The switch has no default, so a compiler can warn about a kind that is not handled; a value
    // outside the enum ends here with an empty text.
    return {};
}

} // namespace

DiskMapDetailsPanelPresenter::DiskMapDetailsPanelPresenter(QObject* parent) : QObject(parent) {
    // Both signals have the same member-pointer type, which is what allows one loop for them. They
    // belong to this object and stay connected for its lifetime, unlike the slice and workspace
    // connections below.
    for (auto inputChanged : {&DiskMapDetailsPanelPresenter::localizationChanged,
                              &DiskMapDetailsPanelPresenter::darkChanged})
        connect(this, inputChanged, this, &DiskMapDetailsPanelPresenter::refresh);
}

void DiskMapDetailsPanelPresenter::followSlices() {
    // Dropping the old connections first keeps a repeated call from refreshing several times per
    // change, and stops the previous slices from driving this panel.
    sliceConnections_.disconnectAll();
    // Each slice is followed on its own, so either may be null without losing the other's signals.
    if (scan_ != nullptr)
        for (auto changed :
             {&ScanSlice::diskMapRootNodeChanged, &ScanSlice::diskMapIndexByPathChanged,
              &ScanSlice::diskMapCurrentPathChanged, &ScanSlice::diskMapSelectedPathChanged,
              &ScanSlice::diskMapErrorMessageChanged, &ScanSlice::isScanPostProcessingChanged})
            sliceConnections_.add(
                connect(scan_, changed, this, &DiskMapDetailsPanelPresenter::refresh));
    // Collecting or removing an item alters the collected look of the rows and the collector
    // button, neither of which the scan signals above report.
    if (cleanup_ != nullptr)
        sliceConnections_.followModel(cleanup_->collectorNodes(), this, [this] { refresh(); });
    // Picks up whatever changed before the connections were made. It also runs when the slices are
    // null, which empties the contents list.
    refresh();
}

void DiskMapDetailsPanelPresenter::workspaceDidSet(DiskMapWorkspaceView* workspace) {
    // As with the slices, the previous workspace must be let go before the new one is followed.
    workspaceConnections_.disconnectAll();
    if (workspace != nullptr) {
        // The hover changes only the preview; the listed rows stay as they are.
        workspaceConnections_.add(connect(workspace, &DiskMapWorkspaceView::hoverChanged, this,
                                          &DiskMapDetailsPanelPresenter::contentChanged));
        // The rows hold copies of the workspace's colours, so they have to be rebuilt to show new
        // ones.
        workspaceConnections_.add(connect(workspace, &DiskMapWorkspaceView::layoutChanged, this,
                                          &DiskMapDetailsPanelPresenter::refresh));
        workspaceConnections_.add(connect(workspace,
                                          &DiskMapWorkspaceView::visualizationModeChanged, this,
                                          &DiskMapDetailsPanelPresenter::refresh));
    }
    // Needed for a null workspace as well: the hover preview has to go and the swatches lose their
    // colour table.
    refresh();
}

void DiskMapDetailsPanelPresenter::refresh() {
    // Forgetting the cached date here makes the next request read it from disk again, so a refresh
    // also brings a folder's date up to date. A hover does not pass through here and keeps it.
    readFolderDate_.reset();
    DiskMapContentsListModel::Inputs inputs;
    // Without the slices the scan stays null and update() lists no rows.
    inputs.scan = hasSlices() ? scan() : nullptr;
    inputs.workspace = workspace();
    inputs.localization = localization();
    inputs.dark = dark();
    if (hasSlices()) {
        const ScanSlice& scan = *scan_;
        const std::shared_ptr<const DiskMapNode>& root = scan.diskMapRootNode();
        const DiskMapNode* current = scan.currentDiskMapNode();
        // When the current path leads to no node, the root is listed instead; with no root either,
        // the folder stays null.
        const DiskMapNode* listed = current != nullptr ? current : root.get();
        if (listed != nullptr) {
            // The aliasing constructor points at `listed` but shares ownership of the root, so
            // holding the folder keeps the whole tree alive. A separate shared_ptr made from
            // `listed` would try to delete a node that the tree owns. This holds only while
            // `listed` is part of that root's tree.
            inputs.folder = std::shared_ptr<const DiskMapNode>(root, listed);
            // Loading needs all of these at once: post-processing still awaited, and a synthetic
            // node with no children. A real folder without children is shown as empty or not
            // loaded, not as loading.
            inputs.loading = workspace() != nullptr &&
                             workspace()->isAwaitingDiskMapPostProcessing() &&
                             listed->isSynthetic && listed->children.empty();
        }
    }
    // Comes before contentChanged so that whoever reads the panel on that signal finds the list
    // already rebuilt.
    contents_.update(inputs);
    Q_EMIT contentChanged();
}

// Null without slices or without a selected node. A non-null result also means that the scan is
// there, and callers use scan() unchecked on the strength of it. The pointer leads into the scan's
// tree, so it is fetched anew for each call and not stored.
const DiskMapNode* DiskMapDetailsPanelPresenter::describedNode() const {
    return hasSlices() ? scan()->selectedDiskMapNode() : nullptr;
}

bool DiskMapDetailsPanelPresenter::isDescribedNodeCollected() const {
    const DiskMapNode* node = describedNode();
    return node != nullptr && scan()->isCollected(node->path);
}

QString DiskMapDetailsPanelPresenter::title() const {
    return localizedText(localization(), "disk_map.details.title", "Details");
}

bool DiskMapDetailsPanelPresenter::showsHoverPreview() const {
    const DiskMapNode* hovered =
        workspace() != nullptr ? workspace()->hoveredDiskMapNode() : nullptr;
    // The slices are checked before scan() is used below, because a workspace may have a hovered
    // node on its own.
    if (hovered == nullptr || !hasSlices())
        return false;
    const std::optional<std::string>& selected = scan()->diskMapSelectedPath();
    // True when nothing is selected or another item is hovered. The selected item gets no preview,
    // as the panel already describes it.
    return !selected || *selected != hovered->path;
}

QString DiskMapDetailsPanelPresenter::hoverPreviewTitle() const {
    return localizedText(localization(), "disk_map.details.hover_preview", "Hover Preview");
}

QString DiskMapDetailsPanelPresenter::hoverPreviewText() const {
    const DiskMapNode* hovered =
        workspace() != nullptr ? workspace()->hoveredDiskMapNode() : nullptr;
    // The text needs both a node and the localization; with either missing it is empty.
    if (hovered == nullptr || localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    const InterfaceLocale locale = lookup.interfaceLocale();
    // The name fills the first placeholder and the size the second. The pattern itself goes
    // through the lookup, so a translation can change the separator.
    return QString::fromStdString(
        formatString(lookup.localizedString("%@ · %@", "%@ · %@"), locale,
                     diskMapDisplayName(DiskMapNodeSnapshot::of(*hovered), lookup),
                     fileByteCountFormatter(hovered->sizeInBytes, locale)));
}

QColor DiskMapDetailsPanelPresenter::hoverPreviewTint() const {
    return diskMapSystemColor(SystemColor::teal, dark());
}

QString DiskMapDetailsPanelPresenter::placeholderTitle() const {
    return localizedText(localization(), "disk_map.details.select_item.title", "Select an item");
}

QString DiskMapDetailsPanelPresenter::placeholderMessage() const {
    return localizedText(localization(), "disk_map.details.select_node.message",
                         "Click an item on the map to inspect details.");
}

QString DiskMapDetailsPanelPresenter::name() const {
    const DiskMapNode* node = describedNode();
    if (node == nullptr)
        return {};
    // Without localization the node's own name stands in for the display name, so the heading is
    // not left blank.
    return QString::fromStdString(
        localization() != nullptr
            ? diskMapDisplayName(DiskMapNodeSnapshot::of(*node), localization()->lookup())
            : node->name);
}

QColor DiskMapDetailsPanelPresenter::kindBadgeColor() const {
    return diskMapSystemColor(SystemColor::blue, dark());
}

QString DiskMapDetailsPanelPresenter::originBadgeText() const {
    const DiskMapNode* node = describedNode();
    if (node == nullptr)
        return {};
    // The badge, its colour and the grouped row all rest on isSynthetic, so they agree with one
    // another.
    return node->isSynthetic
               ? localizedText(localization(), "disk_map.details.synthetic", "Grouped")
               : localizedText(localization(), "disk_map.details.indexed", "Scanned");
}

QColor DiskMapDetailsPanelPresenter::originBadgeColor() const {
    const DiskMapNode* node = describedNode();
    // With no node the colour is the same green as for a scanned item; originBadgeText() is empty
    // in that case.
    return diskMapSystemColor(
        node != nullptr && node->isSynthetic ? SystemColor::orange : SystemColor::green, dark());
}

QString DiskMapDetailsPanelPresenter::contentsBadgeText() const {
    const DiskMapNode* node = describedNode();
    if (node == nullptr)
        return {};
    // The not-loaded text takes precedence over the choice below, which would judge the folder
    // only by the children it has in memory. Without localization that choice applies after all.
    if (isUnloadedDiskMapFolder(*node) && localization() != nullptr)
        return QString::fromStdString(diskMapNotLoadedText(localization()->lookup()));
    return node->hasChildren()
               ? localizedText(localization(), "disk_map.details.branch", "Has contents")
               : localizedText(localization(), "disk_map.details.leaf", "No contents");
}

QColor DiskMapDetailsPanelPresenter::contentsBadgeColor() const {
    return diskMapSystemColor(SystemColor::teal, dark());
}

QString DiskMapDetailsPanelPresenter::sizeLabel() const {
    return localizedText(localization(), "disk_map.details.row.size", "Size");
}

QString DiskMapDetailsPanelPresenter::sizeValue() const {
    const DiskMapNode* node = describedNode();
    return node != nullptr ? byteCountText(localization(), node->sizeInBytes) : QString();
}

QString DiskMapDetailsPanelPresenter::typeLabel() const {
    return localizedText(localization(), "disk_map.details.row.type", "Type");
}

QString DiskMapDetailsPanelPresenter::typeValue() const {
    const DiskMapNode* node = describedNode();
    return node != nullptr ? kindName(localization(), node->kind) : QString();
}

QString DiskMapDetailsPanelPresenter::modifiedLabel() const {
    return localizedText(localization(), "disk_map.details.row.modified", "Modified");
}

QString DiskMapDetailsPanelPresenter::modifiedValue() const {
    const DiskMapNode* node = describedNode();
    // A blank value means no node or no localization. A node whose date is unknown gets the "n/a"
    // text further down instead.
    if (node == nullptr || localization() == nullptr)
        return {};
    const std::optional<Date> date = modificationDate(*node);
    if (!date)
        return localizedText(localization(), "common.not_available_short", "n/a");
    return QString::fromStdString(
        abbreviatedDateShortTimeText(*date, localization()->lookup().interfaceLocale()));
}

// Prefers the date stored in the node and reads the disk only for an actionable directory without
// one. Although const, it updates readFolderDate_, a cache with room for one folder.
std::optional<Date> DiskMapDetailsPanelPresenter::modificationDate(const DiskMapNode& node) const {
    // The returned date may be empty here, for example for a file without a stored date, and
    // modifiedValue() then shows "n/a".
    if (node.modifiedAt || node.kind != FileNodeKind::directory ||
        !ScanSlice::isActionableDiskMapNode(node))
        return node.modifiedAt;
    // Hover changes emit contentChanged again and again, and each may ask for this date. The cache
    // keeps those requests off the disk as long as the path is the same; another path replaces the
    // entry, and refresh() clears it.
    if (!readFolderDate_ || readFolderDate_->path != node.path)
        readFolderDate_ = ReadFolderDate{node.path, modificationDateOf(node.path)};
    return readFolderDate_->date;
}

QString DiskMapDetailsPanelPresenter::itemsLabel() const {
    return localizedText(localization(), "disk_map.details.row.children", "Items");
}

QString DiskMapDetailsPanelPresenter::itemsValue() const {
    const DiskMapNode* node = describedNode();
    if (node == nullptr || localization() == nullptr)
        return {};
    // The count text comes from a helper that needs the lookup, hence the blank value without
    // localization.
    return QString::fromStdString(diskMapChildCountText(*node, localization()->lookup()));
}

QString DiskMapDetailsPanelPresenter::groupedLabel() const {
    return localizedText(localization(), "disk_map.details.row.synthetic", "Grouped");
}

QString DiskMapDetailsPanelPresenter::groupedValue() const {
    const DiskMapNode* node = describedNode();
    if (node == nullptr)
        return {};
    return node->isSynthetic ? localizedText(localization(), "common.yes", "yes")
                             : localizedText(localization(), "common.no", "no");
}

QString DiskMapDetailsPanelPresenter::pathLabel() const {
    return localizedText(localization(), "disk_map.details.path", "Path");
}

QString DiskMapDetailsPanelPresenter::pathText() const {
    const DiskMapNode* node = describedNode();
    // Uses the display form of the path, which is for reading; the actions below pass node->path
    // itself.
    return node != nullptr
               ? QString::fromStdString(diskMapDisplayPath(DiskMapNodeSnapshot::of(*node)))
               : QString();
}

QString DiskMapDetailsPanelPresenter::collectorButtonTitle() const {
    // Title, symbol and help ask the same question, so they switch together when the item is
    // collected or removed. With no node selected they show the "add" form.
    return isDescribedNodeCollected()
               ? localizedText(localization(), "disk_map.action.remove_from_cleanup_list",
                               "Remove from Cleanup List")
               : localizedText(localization(), "disk_map.action.add_to_cleanup_list",
                               "Add to Cleanup List");
}

QString DiskMapDetailsPanelPresenter::collectorButtonSymbol() const {
    return isDescribedNodeCollected() ? QStringLiteral("tray.full.fill")
                                      : QStringLiteral("tray.and.arrow.down.fill");
}

QString DiskMapDetailsPanelPresenter::collectorButtonHelp() const {
    return isDescribedNodeCollected()
               ? localizedText(localization(), "collector.remove", "Remove from Collector")
               : localizedText(localization(), "collector.add", "Add to Collector");
}

bool DiskMapDetailsPanelPresenter::collectorButtonEnabled() const {
    const DiskMapNode* node = describedNode();
    // Exactly opposite to showsCannotCollectNote() while a node is selected. With none selected
    // both are false, so the button is disabled without a note.
    return node != nullptr && ScanSlice::isActionableDiskMapNode(*node);
}

QString DiskMapDetailsPanelPresenter::finderButtonTitle() const {
    return localizedText(localization(), "disk_map.action.open_in_finder_short", "Show in Files");
}

QString DiskMapDetailsPanelPresenter::finderButtonHelp() const {
    return localizedText(localization(), "common.open_in_finder", "Show in the file manager");
}

QString DiskMapDetailsPanelPresenter::rootButtonTitle() const {
    return localizedText(localization(), "disk_map.action.focus_root", "Root");
}

bool DiskMapDetailsPanelPresenter::showsOpenFolderButton() const {
    const DiskMapNode* node = describedNode();
    // The same test decides the open button of each row in the contents list, so the panel and the
    // list offer opening for the same nodes.
    return node != nullptr && opensAsDiskMapFolder(*node);
}

QString DiskMapDetailsPanelPresenter::openFolderButtonTitle() const {
    return localizedText(localization(), "disk_map.action.drill_down", "Open Folder");
}

bool DiskMapDetailsPanelPresenter::showsCannotCollectNote() const {
    const DiskMapNode* node = describedNode();
    return node != nullptr && !ScanSlice::isActionableDiskMapNode(*node);
}

QString DiskMapDetailsPanelPresenter::cannotCollectNote() const {
    return localizedText(localization(), "disk_map.details.cannot_collect",
                         "This item cannot be added to the cleanup list");
}

bool DiskMapDetailsPanelPresenter::showsErrorText() const {
    // Judged by the text and not by the presence of a message, so an error message that is set but
    // empty shows nothing.
    return !errorText().isEmpty();
}

QString DiskMapDetailsPanelPresenter::errorText() const {
    if (!hasSlices())
        return {};
    return scan()->diskMapErrorMessage().value_or(QString());
}

bool DiskMapDetailsPanelPresenter::showsContents() const {
    // A root is enough: the section also appears while loading or for an empty folder, and
    // contents_ then supplies the matching body text.
    return hasSlices() && scan()->diskMapRootNode() != nullptr;
}

void DiskMapDetailsPanelPresenter::toggleCollector() {
    const DiskMapNode* node = describedNode();
    if (node == nullptr)
        return;
    // The collector's change refreshes this panel; the tree must outlive the call.
    const std::shared_ptr<const DiskMapNode> tree = scan()->diskMapRootNode();
    scan()->toggleDiskMapNodeInCollector(*node);
}

void DiskMapDetailsPanelPresenter::revealInFinder() {
    // Without a selected node the button press has no effect.
    if (const DiskMapNode* node = describedNode())
        scan()->revealDiskMapPathInFinder(node->path);
}

void DiskMapDetailsPanelPresenter::focusRoot() {
    // Needs the slices but no selection, unlike the other actions here.
    if (hasSlices())
        scan()->resetDiskMapNavigation();
}

void DiskMapDetailsPanelPresenter::openFolder() {
    // Leaves the navigation to the scan in one call, whereas open() in the contents list sets the
    // path chain and the selection itself.
    if (const DiskMapNode* node = describedNode())
        scan()->openDiskMapNode(node->path);
}

} // namespace kelvane

/*
 * Keeps the hover card's content in step with the pointer, the layout, the language and the canvas
 * size. A change to any of these leads to refresh(), which rebuilds the content and announces it
 * with a single contentChanged. The free functions compute share, hidden items and placement from
 * their arguments alone. The hovered node's pointer stays local to refresh(), and the getters
 * serve stored results.
 */
#include "Kelvane/DiskAnalysis/DiskMapHoverCardPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/ByteCountFormatter.h"

#include <algorithm>
#include <cmath>

namespace kelvane {
namespace {

// Half of cardWidth plus edgeInset: 286 / 2 + 10 = 153. It must change along with either of them.
constexpr double cardHalfWidth = 153;
constexpr double edgeInset = 10;

} // namespace

std::string hoverCardShareText(const DiskMapNode& reference, const DiskMapNode& node) {
    return sharePercentFigure(sunburstCentreShare(node.sizeInBytes, reference.sizeInBytes)) + "%";
}

// The pointers lead into node.children, so they hold only while that node and its child list stay
// unchanged.
std::vector<const DiskMapNode*> hoverCardHiddenItems(const DiskMapNode& node) {
    std::vector<const DiskMapNode*> items;
    if (isGroupedDiskMapNode(node))
        for (const DiskMapNode& child : node.children)
            items.push_back(&child);
    return items;
}

HoverCardPlacement hoverCardPlacement(double pointX, double pointY, double canvasWidth,
                                      double canvasHeight, std::int64_t hiddenItemCount) {
    HoverCardPlacement placement;
    // 20 points per item plus 10, at most 220: 3 items give 70, while 11 would give 230 and are
    // cut to 220. A negative count is treated as 0.
    placement.listHeight =
        std::min(20 * static_cast<double>(std::max<std::int64_t>(hiddenItemCount, 0)) + 10, 220.0);
    // With 3 items this is (70 + 152) / 2 = 111.
    placement.halfHeight = hiddenItemCount > 0 ? (placement.listHeight + 152) / 2 : 62;
    // The far edge is applied last and wins when the canvas is too small for both limits, a case
    // in which std::clamp would be undefined. For example, a pointer at x 500 on a canvas 600 wide
    // gives 664, pulled back to 447.
    placement.centreX =
        std::min(std::max(pointX + 164, cardHalfWidth), canvasWidth - cardHalfWidth);
    placement.centreY = std::min(std::max(pointY + 70, placement.halfHeight + edgeInset),
                                 canvasHeight - placement.halfHeight - edgeInset);
    return placement;
}

DiskMapHoverCardPresenter::DiskMapHoverCardPresenter(QObject* parent) : QObject(parent) {
    // The workspace is not in this list because workspaceDidSet calls refresh() itself.
    for (auto inputChanged : {&DiskMapHoverCardPresenter::localizationChanged,
                              &DiskMapHoverCardPresenter::canvasWidthChanged,
                              &DiskMapHoverCardPresenter::canvasHeightChanged})
        connect(this, inputChanged, this, &DiskMapHoverCardPresenter::refresh);
}

QString DiskMapHoverCardPresenter::sizeLabel() const {
    // The labels are looked up on each read, not stored. A language change reaches QML through the
    // contentChanged that refresh() emits.
    return localizedText(localization(), "disk_map.details.row.size", "Size");
}

QString DiskMapHoverCardPresenter::shareLabel() const {
    return localizedText(localization(), "disk_map.details.row.share", "Share");
}

QString DiskMapHoverCardPresenter::itemsLabel() const {
    return localizedText(localization(), "disk_map.details.row.children", "Items");
}

QString DiskMapHoverCardPresenter::hiddenItemsHeading() const {
    return localizedText(localization(), "disk_map.hidden_items_list", "Hidden items list");
}

void DiskMapHoverCardPresenter::workspaceDidSet(DiskMapWorkspaceView* workspace) {
    // The old workspace must be let go first, or its signals would keep triggering refreshes.
    // Disconnecting a connection that was never made does nothing.
    disconnect(hoverConnection_);
    disconnect(layoutConnection_);
    if (workspace != nullptr) {
        hoverConnection_ = connect(workspace, &DiskMapWorkspaceView::hoverChanged, this,
                                   &DiskMapHoverCardPresenter::refresh);
        layoutConnection_ = connect(workspace, &DiskMapWorkspaceView::layoutChanged, this,
                                    &DiskMapHoverCardPresenter::refresh);
    }
    refresh();
}

void DiskMapHoverCardPresenter::refresh() {
    const DiskMapNode* node = workspace() != nullptr ? workspace()->hoveredDiskMapNode() : nullptr;
    shown_ = node != nullptr && workspace()->hasHoverPoint() && localization() != nullptr;
    // Hiding clears only the list. The name, texts and placement keep their last values, so they
    // mean something only while shown is true.
    if (!shown_) {
        hiddenItems_.setItems({});
        Q_EMIT contentChanged();
        return;
    }
    const InterfaceLocale locale = localization()->lookup().interfaceLocale();
    std::vector<DiskMapHiddenItem> hidden;
    for (const DiskMapNode* child : hoverCardHiddenItems(*node))
        hidden.push_back(
            {child->path, QString::fromStdString(child->name),
             QString::fromStdString(fileByteCountFormatter(child->sizeInBytes, locale))});
    // The placement depends on the number of hidden items, so the list is built first.
    placement_ = hoverCardPlacement(workspace()->hoverX(), workspace()->hoverY(), canvasWidth(),
                                    canvasHeight(), static_cast<std::int64_t>(hidden.size()));
    const DiskMapNode* current = workspace()->currentNode();
    const DiskMapNodeSnapshot shown = DiskMapNodeSnapshot::of(*node);
    name_ = QString::fromStdString(diskMapDisplayName(shown, localization()->lookup()));
    sizeText_ = QString::fromStdString(fileByteCountFormatter(node->sizeInBytes, locale));
    // The share is measured against the workspace's current node, and without one it is shown as
    // zero.
    shareText_ = QString::fromStdString(current != nullptr ? hoverCardShareText(*current, *node)
                                                           : sharePercentFigure(0) + "%");
    showsItems_ = node->kind == FileNodeKind::directory;
    // The map's own group of small items holds none of them as children: the count it names is
    // what it stands for.
    itemsText_ = QString::fromStdString(
        isGroupedDiskMapNode(shown) ? groupedIntegerText(diskMapDisplayedItemCount(shown), locale)
                                    : diskMapChildCountText(*node, localization()->lookup()));
    path_ = QString::fromStdString(diskMapDisplayPath(shown));
    // Must be read before the next line moves the vector away.
    showsHiddenItems_ = !hidden.empty();
    hiddenItems_.setItems(std::move(hidden));
    // Emitted last, because bindings call the getters while the signal is delivered and must find
    // every value updated.
    Q_EMIT contentChanged();
}

} // namespace kelvane

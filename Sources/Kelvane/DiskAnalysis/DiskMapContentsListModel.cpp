/*
 * Turns the listed folder's children into ready-to-show rows and carries out the row actions on
 * the scan. update() stores the inputs, builds the count text and the rows, hands them to rows_
 * and then emits sectionChanged. After that data() reads only the stored rows, while the section's
 * texts are worked out from the stored inputs on request. The actions go from a row number back to
 * a tree node through childAt, which depends on row N being the folder's child N.
 */
#include "Kelvane/DiskAnalysis/DiskMapContentsListModel.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

QColor colorOf(const DiskMapRgb& rgb) {
    return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                            static_cast<float>(rgb.blue));
}

bool isIndexed(const ScanSlice& scan, const std::string& path) {
    // A missing or empty index counts as not containing the path, so select() and open() do
    // nothing until there is one.
    const std::shared_ptr<const DiskMapPathIndex>& index = scan.diskMapIndexByPath();
    return index != nullptr && !index->empty() && index->contains(path);
}

} // namespace

// The path member is the key by which rows_ recognises a record, so a row is matched by its path
// and not by its position.
DiskMapContentsListModel::DiskMapContentsListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &DiskMapContentsRow::path) {}

void DiskMapContentsListModel::update(const Inputs& inputs) {
    // The copy shares ownership of the new folder's tree and lets go of the previous one. Node
    // pointers obtained before this call may therefore dangle unless their holder keeps its own
    // reference.
    inputs_ = inputs;
    std::vector<DiskMapContentsRow> rows;
    // Cleared first, so that without a folder or localization the count is blank and the list
    // empty.
    countText_.clear();
    if (inputs_.localization != nullptr && inputs_.folder != nullptr) {
        const InterfaceLocale locale = inputs_.localization->lookup().interfaceLocale();
        const std::vector<DiskMapNode>& children = inputs_.folder->children;
        // Loading is tested first, so a folder still being filled never shows as "0 items" or as
        // not loaded.
        if (inputs_.loading) {
            countText_ = localizedText(inputs_.localization, "common.loading_short", "Loading…");
        } else if (isUnloadedDiskMapFolder(*inputs_.folder)) {
            countText_ =
                QString::fromStdString(diskMapNotLoadedText(inputs_.localization->lookup()));
        } else {
            LocalizationLookup& lookup = inputs_.localization->lookup();
            // Counts all children, not only the listed ones: a folder of 200 reads as 200 items
            // above 80 rows.
            countText_ = QString::fromStdString(pluralText(
                lookup, "format.item_count", "{count, plural, =1 {# item} other {# items}}",
                static_cast<std::int64_t>(children.size())));
        }
        // The rows need the scan for their selected and collected states; the count text above
        // does not.
        if (!inputs_.loading && inputs_.scan != nullptr) {
            const ScanSlice& scan = *inputs_.scan;
            const std::optional<std::string>& selectedPath = scan.diskMapSelectedPath();
            // Gives the reference below something to bind to when there is no workspace; the
            // swatches then come from the lookup in an empty table.
            static const DiskMapColorTable noColors;
            const DiskMapColorTable& colors =
                inputs_.workspace != nullptr ? inputs_.workspace->visibleColorsByPath() : noColors;
            const std::size_t listed = std::min(children.size(), rowLimit);
            // Each child passed adds exactly one row. Skipping or reordering children here would
            // make childAt() return the wrong node.
            for (std::size_t position = 0; position < listed; ++position) {
                const DiskMapNode& child = children[position];
                DiskMapContentsRow row;
                row.path = child.path;
                row.name = QString::fromStdString(child.name);
                row.sizeText =
                    QString::fromStdString(fileByteCountFormatter(child.sizeInBytes, locale));
                row.swatchColor = withOpacity(colorOf(diskMapFillColor(child.path, colors)), 0.9);
                row.selected = selectedPath && *selectedPath == child.path;
                row.collected = scan.isCollected(child.path);
                row.actionable = ScanSlice::isActionableDiskMapNode(child);
                row.showsOpenButton = opensAsDiskMapFolder(child);
                row.selectionSymbol = row.selected ? QStringLiteral("checkmark.circle.fill")
                                                   : QStringLiteral("circle");
                row.collectorSymbol = row.collected ? QStringLiteral("tray.full.fill")
                                                    : QStringLiteral("tray.and.arrow.down.fill");
                row.collectorTitle =
                    row.collected
                        ? localizedText(inputs_.localization, "collector.remove",
                                        "Remove from Collector")
                        : localizedText(inputs_.localization, "collector.add", "Add to Collector");
                // Colours are fixed into the row for the current scheme, so a switch between light
                // and dark takes effect only through another update().
                const QColor mint = diskMapMintColor(inputs_.dark);
                row.collectorTint =
                    row.collected ? mint
                                  : diskMapSystemColor(SystemColor::secondaryLabel, inputs_.dark);
                row.collectorBackground =
                    row.collected ? withOpacity(mint, 0.16) : QColor(Qt::transparent);
                const QColor white(Qt::white);
                // Selection outranks collection for the background and outline only. A row that is
                // both has the accent background but keeps the mint tint and full tray of a
                // collected one.
                if (row.selected) {
                    const QColor accent = diskMapSystemColor(SystemColor::accent, inputs_.dark);
                    row.backgroundColor = withOpacity(accent, 0.22);
                    row.outlineColor = withOpacity(accent, 0.58);
                } else if (row.collected) {
                    row.backgroundColor = withOpacity(mint, 0.10);
                    row.outlineColor = withOpacity(mint, 0.28);
                } else {
                    row.backgroundColor = withOpacity(white, inputs_.dark ? 0.10 : 0.20);
                    row.outlineColor = withOpacity(white, inputs_.dark ? 0.14 : 0.20);
                }
                row.payloadJson = QString::fromStdString(
                    collectorDragPayloadJson(makeCollectorDragPayload(child)));
                rows.push_back(std::move(row));
            }
        }
    }
    // The rows are replaced before the signal, so a listener that reads the model on
    // sectionChanged finds the new content.
    rows_.replace(std::move(rows));
    Q_EMIT sectionChanged();
}

int DiskMapContentsListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows, and a row itself has no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DiskMapContentsListModel::data(const QModelIndex& index, int role) const {
    const DiskMapContentsRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::path:
        // Converted to text for display and QML only. Bytes that are not valid UTF-8 do not
        // survive the conversion, whereas the actions take a row number and so reach the node's
        // original path.
        return QString::fromStdString(row->path);
    case Role::name:
        return row->name;
    case Role::sizeText:
        return row->sizeText;
    case Role::swatchColor:
        return row->swatchColor;
    case Role::selected:
        return row->selected;
    case Role::collected:
        return row->collected;
    case Role::actionable:
        return row->actionable;
    case Role::showsOpenButton:
        return row->showsOpenButton;
    case Role::selectionSymbol:
        return row->selectionSymbol;
    case Role::collectorSymbol:
        return row->collectorSymbol;
    case Role::collectorTitle:
        return row->collectorTitle;
    case Role::collectorTint:
        return row->collectorTint;
    case Role::collectorBackground:
        return row->collectorBackground;
    case Role::backgroundColor:
        return row->backgroundColor;
    case Role::outlineColor:
        return row->outlineColor;
    case Role::payloadJson:
        return row->payloadJson;
    }
    // Reached for roles outside the enum, such as Qt::DisplayRole.
    return {};
}

QString DiskMapContentsListModel::headerTitle() const {
    return localizedText(inputs_.localization, "disk_map.contents.title",
                         "Current Folder Contents");
}

bool DiskMapContentsListModel::isEmpty() const {
    // No folder counts as empty too, but loading does not, so isEmpty and isLoading are never true
    // together.
    return !inputs_.loading && (inputs_.folder == nullptr || inputs_.folder->children.empty());
}

QString DiskMapContentsListModel::loadingText() const {
    return localizedText(inputs_.localization, "disk_map.contents.loading",
                         "Loading folder contents…");
}

QString DiskMapContentsListModel::emptyText() const {
    // A folder whose contents were not loaded says so and adds its size, instead of claiming that
    // it holds no items.
    if (inputs_.folder != nullptr && inputs_.localization != nullptr &&
        isUnloadedDiskMapFolder(*inputs_.folder)) {
        LocalizationLookup& lookup = inputs_.localization->lookup();
        const InterfaceLocale locale = lookup.interfaceLocale();
        return QString::fromStdString(formatString(
            lookup.localizedString("%@ · %@", "%@ · %@"), locale, diskMapNotLoadedText(lookup),
            fileByteCountFormatter(inputs_.folder->sizeInBytes, locale)));
    }
    return localizedText(inputs_.localization, "disk_map.contents.empty",
                         "No items in this folder.");
}

QString DiskMapContentsListModel::openButtonTitle() const {
    return localizedText(inputs_.localization, "disk_map.contents.focus_button", "Open");
}

QString DiskMapContentsListModel::selectButtonTitle() const {
    return localizedText(inputs_.localization, "disk_map.contents.select_button", "Select");
}

// The pointer leads into the tree held by inputs_.folder and lasts only as long as that tree. A
// non-null result also means that inputs_.scan is set, which lets the actions dereference it
// unchecked.
const DiskMapNode* DiskMapContentsListModel::childAt(int row) const {
    // A row without a record is refused first, which also rules out children beyond the row limit:
    // row 80 gives null even in a folder of 200.
    if (rows_.at(row) == nullptr || inputs_.folder == nullptr || inputs_.scan == nullptr)
        return nullptr;
    const std::vector<DiskMapNode>& children = inputs_.folder->children;
    const std::size_t position = static_cast<std::size_t>(row);
    return position < children.size() ? &children[position] : nullptr;
}

void DiskMapContentsListModel::select(int row) {
    // Setting the selection makes the details panel call update(), which replaces inputs_.folder
    // during the call. This reference keeps `child` and its path alive until the end.
    const std::shared_ptr<const DiskMapNode> folder = inputs_.folder;
    const DiskMapNode* child = childAt(row);
    if (child == nullptr)
        return;
    ScanSlice& scan = *inputs_.scan;
    if (isIndexed(scan, child->path))
        scan.setDiskMapSelectedPath(child->path);
}

void DiskMapContentsListModel::open(int row) {
    const std::shared_ptr<const DiskMapNode> folder = inputs_.folder;
    const DiskMapNode* child = childAt(row);
    if (child == nullptr)
        return;
    ScanSlice& scan = *inputs_.scan;
    if (!isIndexed(scan, child->path))
        return;
    // Without a chain the current folder stays as it is and the child is only selected. Changing
    // the current path can already rebuild this list, so the line after it reads child->path
    // thanks to `folder` alone.
    if (std::optional<std::vector<std::string>> chain = scan.diskMapPathChain(child->path))
        scan.setDiskMapCurrentPath(*chain);
    scan.setDiskMapSelectedPath(child->path);
}

void DiskMapContentsListModel::toggleCollector(int row) {
    // The collector's change rebuilds the rows; the listed tree must outlive the call.
    const std::shared_ptr<const DiskMapNode> folder = inputs_.folder;
    if (const DiskMapNode* child = childAt(row))
        inputs_.scan->toggleDiskMapNodeInCollector(*child);
}

} // namespace kelvane

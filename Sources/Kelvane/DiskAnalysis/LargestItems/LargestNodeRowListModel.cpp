/*
 * Turns file nodes into display rows and serves them to a Qt view by role. Each update looks a
 * node up by path in a cache of formatted rows, builds the row only if the node is new or changed,
 * then applies the selected and collected flags to a copy and passes the full list to rows_.
 * Formatting therefore stays apart from flags, which change far more often. A theme change empties
 * the cache by itself, but a language change does not: forgetTexts() has to be called before the
 * next update.
 */
#include "Kelvane/DiskAnalysis/LargestItems/LargestNodeRowListModel.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/ScanPipeline/OwnScanData.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

namespace kelvane {
namespace {

// The look of one node kind. The pointers refer to string literals, so they need no freeing and
// stay valid after the struct is gone.
struct KindLook {
    const char* symbol;
    QColor color;
    const char* titleKey;
    const char* englishTitle;
};

KindLook kindLook(FileNodeKind kind, bool dark) {
    switch (kind) {
    case FileNodeKind::file:
        return {"doc", largestSystemColor(SystemColor::blue, dark), "largest.kind.file", "File"};
    case FileNodeKind::directory:
        return {"folder", largestSystemColor(SystemColor::teal, dark), "largest.kind.directory",
                "Directory"};
    case FileNodeKind::symlink:
        return {"arrow.triangle.2.circlepath", largestSystemColor(SystemColor::orange, dark),
                "largest.kind.symlink", "Symlink"};
    // With no default label, compilers can warn when a new kind lacks a case. Both other and any
    // unlisted value reach the return below the switch.
    case FileNodeKind::other:
        break;
    }
    return {"questionmark.folder", largestGrayColor(), "largest.kind.other", "Other"};
}

QString text(LocalizationLookup& lookup, const char* key, const char* english) {
    return QString::fromStdString(lookup.localizedString(key, english));
}

QString modifiedText(const FileNode& node, LocalizationLookup& lookup) {
    // The modification time is optional, and the dereference further down relies on this early
    // return.
    if (!node.modifiedAt)
        return text(lookup, "largest.row.modified.na", "Modified n/a");
    const InterfaceLocale locale = lookup.interfaceLocale();
    return QString::fromStdString(
        formatString(lookup.localizedString("largest.row.modified.value", "Modified %@"), locale,
                     abbreviatedDateShortTimeText(*node.modifiedAt, locale)));
}

void applySurface(LargestNodeRow& row, bool dark) {
    const QColor accent = largestSystemColor(SystemColor::accent, dark);
    const QColor mint = largestMintColor(dark);
    // Everything is reset first, because the row passed in may carry the colours of earlier flags.
    // Without this, a deselected row would keep its accent. A collected row sets no shadow, so it
    // also depends on the reset.
    row.surfaceFillColor = Qt::transparent;
    row.surfaceBorderColor = Qt::transparent;
    row.shadowColor = Qt::transparent;
    if (row.isSelected) {
        row.surfaceFillColor = withOpacity(accent, dark ? 0.22 : 0.12);
        row.surfaceBorderColor = withOpacity(accent, 0.4);
        row.shadowColor = withOpacity(accent, 0.1);
    } else if (row.isCollected) {
        row.surfaceFillColor = withOpacity(mint, dark ? 0.18 : 0.10);
        row.surfaceBorderColor = withOpacity(mint, 0.24);
    }
}

} // namespace

// Fills in what depends on the node, theme and language, then leaves all flag-dependent looks to
// withLargestRowFlags(). A new field belongs here only if the flags do not affect it, since
// update() reuses this part from its cache.
LargestNodeRow makeLargestNodeRow(const FileNode& node, bool isSelected, bool isCollected,
                                  bool dark, LocalizationLookup& lookup) {
    const KindLook kind = kindLook(node.kind, dark);
    LargestNodeRow row;
    row.path = node.path;
    row.name = QString::fromStdString(node.name);
    row.pathText = QString::fromStdString(node.path);
    row.modifiedText = modifiedText(node, lookup);
    row.sizeText =
        QString::fromStdString(fileByteCountFormatter(node.sizeInBytes, lookup.interfaceLocale()));
    row.kindTitle = text(lookup, kind.titleKey, kind.englishTitle);
    row.kindSymbol = QString::fromLatin1(kind.symbol);
    row.kindColor = kind.color;
    row.kindFillColor = withOpacity(kind.color, 0.15);
    row.payloadJson =
        QString::fromStdString(collectorDragPayloadJson(makeCollectorDragPayload(node)));
    return withLargestRowFlags(std::move(row), isSelected, isCollected, dark, lookup);
}

// Takes the row by value, so a cached row passed in stays unchanged. Each flag-dependent field is
// assigned for both states, which lets the function run again on a row that already has flags. A
// new field of this sort needs a value for the off state too.
LargestNodeRow withLargestRowFlags(LargestNodeRow row, bool isSelected, bool isCollected, bool dark,
                                   LocalizationLookup& lookup) {
    const QColor accent = largestSystemColor(SystemColor::accent, dark);
    const QColor secondary = largestSystemColor(SystemColor::secondaryLabel, dark);
    const QColor mint = largestMintColor(dark);
    row.isSelected = isSelected;
    row.isCollected = isCollected;
    row.selectionSymbol =
        isSelected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    row.selectionColor = isSelected ? accent : secondary;
    row.selectionFillColor = isSelected ? withOpacity(accent, 0.12) : QColor(Qt::transparent);
    row.menuSymbol =
        isCollected ? QStringLiteral("tray.full.fill") : QStringLiteral("ellipsis.circle");
    row.menuColor = isCollected ? mint : secondary;
    row.menuFillColor =
        isCollected ? withOpacity(mint, 0.14) : withOpacity(QColor(Qt::white), dark ? 0.06 : 0.22);
    row.collectorActionTitle =
        isCollected ? text(lookup, "largest.row.remove_from_collector", "Remove from Collector")
                    : text(lookup, "largest.row.add_to_collector", "Add to Collector");
    // Must follow the flag assignments above, as applySurface() reads isSelected and isCollected
    // from the row.
    applySurface(row, dark);
    return row;
}

// Builds the row that goes into the cache. Both flags are false as placeholders, because update()
// sets the real ones on a copy. inputs.lookup must not be null, which update() checks beforehand.
LargestNodeRow LargestNodeRowListModel::labelledRow(const FileNode& node, const Inputs& inputs) {
    LargestNodeRow row = makeLargestNodeRow(node, false, false, inputs.dark, *inputs.lookup);
    if (inputs.ownDataFolders != nullptr && isOwnScanData(node.path, *inputs.ownDataFolders))
        row.ownDataLabel = QString::fromStdString(ownScanDataLabel(*inputs.lookup));
    return row;
}

// Names path as the member that identifies a row, so paths should be unique within the list.
LargestNodeRowListModel::LargestNodeRowListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &LargestNodeRow::path) {}

void LargestNodeRowListModel::update(const Inputs& inputs) {
    std::vector<LargestNodeRow> rows;
    // Cached rows hold colours chosen for one theme, such as kindColor, so none can be reused
    // after a switch between light and dark.
    if (inputs.dark != textsAreDark_) {
        texts_.clear();
        textsAreDark_ = inputs.dark;
    }
    // Collects the entries for the next update. Nodes no longer listed are not carried over, so
    // the cache does not outgrow the list.
    std::unordered_map<std::string, CachedRow> kept;
    // Without nodes or a lookup, the model ends up with no rows and an empty cache. Missing path
    // sets merely mean that nothing is selected or collected.
    if (inputs.nodes != nullptr && inputs.lookup != nullptr) {
        rows.reserve(inputs.nodes->size());
        for (const FileNode& node : *inputs.nodes) {
            const bool selected =
                inputs.selectedPaths != nullptr && inputs.selectedPaths->contains(node.path);
            const bool collected =
                inputs.collectedPaths != nullptr && inputs.collectedPaths->contains(node.path);
            const auto cached = texts_.find(node.path);
            // An entry is reused only if the whole node compares equal, so a file with the same
            // path but a new size is formatted again. Moving out of texts_ is fine, as the map is
            // replaced after the loop.
            CachedRow entry = cached != texts_.end() && cached->second.node == node
                                  ? std::move(cached->second)
                                  : CachedRow{node, labelledRow(node, inputs)};
            // Passes entry.row as a copy, so the cache keeps the row without flags. This has to
            // happen before entry is moved into kept.
            rows.push_back(
                withLargestRowFlags(entry.row, selected, collected, inputs.dark, *inputs.lookup));
            kept.insert_or_assign(node.path, std::move(entry));
        }
    }
    texts_ = std::move(kept);
    // Hands over the complete list even for a single changed flag; rows_ matches old and new rows
    // by path.
    rows_.replace(std::move(rows));
}

int LargestNodeRowListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so any valid parent reports 0 rows, as Qt expects of list
    // models.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant LargestNodeRowListModel::data(const QModelIndex& index, int role) const {
    const LargestNodeRow* row = rows_.at(index.row());
    // An index with no matching record gives an empty variant instead of reading past the rows.
    if (row == nullptr)
        return {};
    // Roles start at Qt::UserRole + 1, so built-in ones such as Qt::DisplayRole match no case and
    // reach the empty variant at the end. A role added to the enum needs a case here as well, or
    // views will read it as empty.
    switch (static_cast<Role>(role)) {
    case Role::path:
        return QString::fromStdString(row->path);
    case Role::name:
        return row->name;
    case Role::pathText:
        return row->pathText;
    case Role::modifiedText:
        return row->modifiedText;
    case Role::sizeText:
        return row->sizeText;
    case Role::kindTitle:
        return row->kindTitle;
    case Role::kindSymbol:
        return row->kindSymbol;
    case Role::kindColor:
        return row->kindColor;
    case Role::kindFillColor:
        return row->kindFillColor;
    case Role::ownDataLabel:
        return row->ownDataLabel;
    case Role::isSelected:
        return row->isSelected;
    case Role::isCollected:
        return row->isCollected;
    case Role::selectionSymbol:
        return row->selectionSymbol;
    case Role::selectionColor:
        return row->selectionColor;
    case Role::selectionFillColor:
        return row->selectionFillColor;
    case Role::menuSymbol:
        return row->menuSymbol;
    case Role::menuColor:
        return row->menuColor;
    case Role::menuFillColor:
        return row->menuFillColor;
    case Role::collectorActionTitle:
        return row->collectorActionTitle;
    case Role::surfaceFillColor:
        return row->surfaceFillColor;
    case Role::surfaceBorderColor:
        return row->surfaceBorderColor;
    case Role::shadowColor:
        return row->shadowColor;
    case Role::payloadJson:
        return row->payloadJson;
    }
    return {};
}

} // namespace kelvane

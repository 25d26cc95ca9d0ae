#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/FileNode.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// One listed item of Large Files as its row shows it: texts, the kind's look, the selected and
/// collected flags and the surface they give, and the drag payload.
struct LargestNodeRow {
    /// The item's path as bytes: its identity and what the actions act on.
    std::string path;
    QString name;
    QString pathText;
    QString modifiedText;
    QString sizeText;
    QString kindTitle;
    QString kindSymbol;
    QColor kindColor;
    QColor kindFillColor;
    /// "Kelvane's own scan data" for an item in the application's own folders, else empty.
    QString ownDataLabel;
    bool isSelected = false;
    bool isCollected = false;
    QString selectionSymbol;
    QColor selectionColor;
    QColor selectionFillColor;
    QString menuSymbol;
    QColor menuColor;
    QColor menuFillColor;
    /// "Remove from Collector" or "Add to Collector".
    QString collectorActionTitle;
    /// Selection wins over collection; transparent where the state draws nothing.
    QColor surfaceFillColor;
    QColor surfaceBorderColor;
    QColor shadowColor;
    /// The collector drag payload as JSON.
    QString payloadJson;

    friend bool operator==(const LargestNodeRow&, const LargestNodeRow&) = default;
};

/// The rows of the Large Files list, identified by path, so a page appended or a flag changed
/// keeps the other rows' delegates. The collected and selected flags come from one set of paths
/// each.
class LargestNodeRowListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Large Files presenter")

public:
    enum class Role {
        path = Qt::UserRole + 1,
        name,
        pathText,
        modifiedText,
        sizeText,
        kindTitle,
        kindSymbol,
        kindColor,
        kindFillColor,
        ownDataLabel,
        isSelected,
        isCollected,
        selectionSymbol,
        selectionColor,
        selectionFillColor,
        menuSymbol,
        menuColor,
        menuFillColor,
        collectorActionTitle,
        surfaceFillColor,
        surfaceBorderColor,
        shadowColor,
        payloadJson,
    };
    Q_ENUM(Role)

    explicit LargestNodeRowListModel(QObject* parent = nullptr);

    struct Inputs {
        const std::vector<FileNode>* nodes = nullptr;
        const std::unordered_set<std::string>* collectedPaths = nullptr;
        const std::unordered_set<std::string>* selectedPaths = nullptr;
        /// The application's own folders, whose items are labelled.
        const std::vector<std::string>* ownDataFolders = nullptr;
        LocalizationLookup* lookup = nullptr;
        bool dark = false;
    };
    /// Rebuilds the rows; rows of unchanged items keep their place, and their formatted texts
    /// are reused, so a selection change only sets flags.
    void update(const Inputs& inputs);
    /// Drops the reused texts, for a change of the interface language.
    void forgetTexts() { texts_.clear(); }

    const std::vector<LargestNodeRow>& rows() const { return rows_.records(); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The row of a node without its flags, kept while the node is listed unchanged.
    struct CachedRow {
        FileNode node;
        LargestNodeRow row;
    };

    static LargestNodeRow labelledRow(const FileNode& node, const Inputs& inputs);

    RecordRows<LargestNodeRow, std::string LargestNodeRow::*> rows_;
    std::unordered_map<std::string, CachedRow> texts_;
    bool textsAreDark_ = false;
};

/// The row of one item for the given flags, in the interface locale of `lookup`.
LargestNodeRow makeLargestNodeRow(const FileNode& node, bool isSelected, bool isCollected,
                                  bool dark, LocalizationLookup& lookup);
/// `row` with the looks of the given flags.
LargestNodeRow withLargestRowFlags(LargestNodeRow row, bool isSelected, bool isCollected, bool dark,
                                   LocalizationLookup& lookup);

} // namespace kelvane

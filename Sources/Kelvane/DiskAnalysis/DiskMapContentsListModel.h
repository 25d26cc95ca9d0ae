#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QColor>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

struct DiskMapNode;

/// One child of the listed folder as its row shows it.
struct DiskMapContentsRow {
    /// The child's path as bytes: its identity and what the actions act on.
    std::string path;
    QString name;
    QString sizeText;
    /// The child's map colour at 90 % opacity.
    QColor swatchColor;
    bool selected = false;
    bool collected = false;
    /// The collector button is enabled.
    bool actionable = false;
    /// A real folder with contents of its own.
    bool showsOpenButton = false;
    QString selectionSymbol;
    QString collectorSymbol;
    /// What the collector button does, for a screen reader.
    QString collectorTitle;
    QColor collectorTint;
    QColor collectorBackground;
    /// Selection, then collection, then the plain look of the scheme.
    QColor backgroundColor;
    QColor outlineColor;
    /// The collector drag payload as JSON.
    QString payloadJson;

    friend bool operator==(const DiskMapContentsRow&, const DiskMapContentsRow&) = default;
};

/// The "Current Folder Contents" section of the details panel: the first 80 children of the
/// listed folder in their stored order, the header with the full count, the loading and empty
/// bodies, and the row actions. The details panel presenter sets its inputs.
class DiskMapContentsListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the details panel presenter")

    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY sectionChanged)
    /// "1,234 items", or "Loading…" while loading.
    Q_PROPERTY(QString countText READ countText NOTIFY sectionChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY sectionChanged)
    /// Not loading and the folder has no children.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY sectionChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY sectionChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY sectionChanged)
    Q_PROPERTY(QString openButtonTitle READ openButtonTitle NOTIFY sectionChanged)
    Q_PROPERTY(QString selectButtonTitle READ selectButtonTitle NOTIFY sectionChanged)
    Q_PROPERTY(QString openButtonSymbol READ openButtonSymbol CONSTANT)

public:
    enum class Role {
        path = Qt::UserRole + 1,
        name,
        sizeText,
        swatchColor,
        selected,
        collected,
        actionable,
        showsOpenButton,
        selectionSymbol,
        collectorSymbol,
        collectorTitle,
        collectorTint,
        collectorBackground,
        backgroundColor,
        outlineColor,
        payloadJson,
    };
    Q_ENUM(Role)

    static constexpr std::size_t rowLimit = 80;

    explicit DiskMapContentsListModel(QObject* parent = nullptr);

    /// What the rows are built from; `folder` is the listed folder (sharing the tree, which it
    /// keeps alive), null for none.
    struct Inputs {
        ScanSlice* scan = nullptr;
        DiskMapWorkspaceView* workspace = nullptr;
        Localizer* localization = nullptr;
        bool dark = false;
        std::shared_ptr<const DiskMapNode> folder;
        bool loading = false;
    };
    /// Rebuilds the section; rows of unchanged children keep their place.
    void update(const Inputs& inputs);

    const std::vector<DiskMapContentsRow>& rows() const { return rows_.records(); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString headerTitle() const;
    const QString& countText() const { return countText_; }
    bool isLoading() const { return inputs_.loading; }
    bool isEmpty() const;
    QString loadingText() const;
    QString emptyText() const;
    QString openButtonTitle() const;
    /// What a screen reader calls a row's selection button, before the item's name.
    QString selectButtonTitle() const;
    static QString openButtonSymbol() { return QStringLiteral("arrow.forward.circle"); }

    /// Selects the row's child when the map indexes it.
    Q_INVOKABLE void select(int row);
    /// Makes the row's child the breadcrumb's end (its chain) and selects it.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void toggleCollector(int row);

Q_SIGNALS:
    void sectionChanged();

private:
    const DiskMapNode* childAt(int row) const;

    Inputs inputs_;
    QString countText_;
    RecordRows<DiskMapContentsRow, std::string DiskMapContentsRow::*> rows_;
};

} // namespace kelvane

#pragma once

#include "Kelvane/DesignSystem/ChildLayoutItem.h"

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace kelvane {

/// Lays its visible children out side by side when their natural widths and the spacing fit
/// the layout's width, else one under the other; never a mix. With `equalWidths` the children
/// share a row's width equally and each takes the whole width in a column; without it every
/// child keeps its implicit size, centred vertically in a row and never wider than the layout
/// in a column (text that wraps then wraps to the layout). Without a width of its own the layout
/// is one row wide. Only the row's `spacing` decides between row and column, so that a column
/// spaced otherwise (`columnSpacing`) cannot make the children fit the row it turned them out of.
class FitsHorizontallyLayout : public ChildLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KLFitsHorizontally)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    /// The room between children one under another; `spacing` until set.
    Q_PROPERTY(
        qreal columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY columnSpacingChanged)
    Q_PROPERTY(bool equalWidths READ equalWidths WRITE setEqualWidths NOTIFY equalWidthsChanged)
    Q_PROPERTY(bool inRow READ inRow NOTIFY inRowChanged)

public:
    explicit FitsHorizontallyLayout(QQuickItem* parent = nullptr);

    /// Whether children of `naturalWidths` fit side by side, `spacing` apart, in `available`.
    static bool fitsInRow(const std::vector<qreal>& naturalWidths, qreal spacing, qreal available);

    struct Placement {
        QPointF origin;
        QSizeF size;
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    /// The room between children side by side and one under another.
    struct Spacings {
        qreal row = 0;
        qreal column = 0;
    };
    /// Where each child of `idealSizes` goes in a layout `width` wide, in the children's order.
    static std::vector<Placement> place(qreal width, const std::vector<QSizeF>& idealSizes,
                                        Spacings spacings, bool equalWidths);
    /// The size the children take in a layout `width` wide.
    static QSizeF sizeThatFits(qreal width, const std::vector<QSizeF>& idealSizes,
                               Spacings spacings);

    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    qreal columnSpacing() const { return columnSpacing_.value_or(spacing_); }
    void setColumnSpacing(qreal spacing);
    bool equalWidths() const { return equalWidths_; }
    void setEqualWidths(bool equalWidths);
    bool inRow() const { return inRow_; }

Q_SIGNALS:
    void spacingChanged();
    void columnSpacingChanged();
    void equalWidthsChanged();
    void inRowChanged();

protected:
    void updatePolish() override;

private:
    qreal spacing_ = 0;
    std::optional<qreal> columnSpacing_;
    bool equalWidths_ = false;
    bool inRow_ = true;
};

} // namespace kelvane

#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/Shell/RootShell/TitlebarPills.h"

namespace kelvane {

/// The capsule every titlebar pill sits in: its fixed height, side padding and colours.
class TitlebarPillContainerPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)

public:
    static constexpr qreal height = titlebarPill::height;
    static constexpr qreal horizontalPadding = titlebarPill::horizontalPadding;
    static constexpr qreal borderWidth = 1;

    explicit TitlebarPillContainerPresenter(QObject* parent = nullptr);

    QColor fillColor() const { return titlebarPillFillColor(colorScheme()); }
    QColor borderColor() const { return titlebarPillBorderColor(colorScheme()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane

#include "Kelvane/Shell/DesignSystem/SymbolIcon.h"

#include "Kelvane/Shell/DesignSystem/SymbolIcons.h"

#include <QPainter>
#include <QQuickWindow>

namespace kelvane {

namespace {

// Desktops without a theme of their own (and the offscreen platform) still find the
// symbolic icons of the Adwaita set, which the application depends on.
void useAdwaitaAsFallbackTheme() {
    static const bool once = [] {
        if (QIcon::fallbackThemeName().isEmpty() ||
            QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)once;
}

} // namespace

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    useAdwaitaAsFallbackTheme();
    setImplicitSize(size_, size_);
}

void SymbolIcon::setSymbol(const QString& symbol) {
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    icon_ = QIcon::fromTheme(iconName());
    Q_EMIT symbolChanged();
    update();
}

void SymbolIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void SymbolIcon::setSize(qreal size) {
    if (size == size_)
        return;
    size_ = size;
    setImplicitSize(size_, size_);
    Q_EMIT sizeChanged();
    update();
}

QString SymbolIcon::iconName() const {
    return themeIconName(symbol_);
}

void SymbolIcon::paint(QPainter* painter) {
    if (icon_.isNull())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int side = qMax(1, qRound(qMin(width(), height()) * ratio));
    QPixmap pixmap = icon_.pixmap(QSize(side, side));
    // Symbolic icons are one shape in one colour: keep their coverage, take our colour.
    {
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), color_);
    }
    const QSizeF drawn = QSizeF(pixmap.size()) / ratio;
    const QPointF origin((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    painter->drawPixmap(QRectF(origin, drawn), pixmap, QRectF(pixmap.rect()));
}

} // namespace kelvane

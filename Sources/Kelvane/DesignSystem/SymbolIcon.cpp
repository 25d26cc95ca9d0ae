#include "Kelvane/DesignSystem/SymbolIcon.h"

#include "Kelvane/DesignSystem/SymbolIcons.h"

#include <QPainter>
#include <QQuickWindow>
#include <QtMath>
#include <algorithm>

namespace kelvane {

namespace {

// The icon folders of the system's data folders, which a platform without a desktop theme
// plugin (the offscreen one, say) does not search.
void searchSystemIconFolders() {
    QStringList paths = QIcon::themeSearchPaths();
    QString dataFolders = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataFolders.isEmpty())
        dataFolders = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : dataFolders.split(u':', Qt::SkipEmptyParts)) {
        const QString icons = folder + QStringLiteral("/icons");
        if (!paths.contains(icons))
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
}

} // namespace

// Desktops without an icon theme of their own (and the offscreen platform) use the symbolic
// icons of the Adwaita set, which the application depends on; any other theme keeps it as its
// fallback.
void useDesktopIconTheme() {
    static const bool once = [] {
        searchSystemIconFolders();
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        else
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)once;
}

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    useDesktopIconTheme();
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
    const qreal side = std::max<qreal>(1, std::min(width(), height()));
    // The size is in the item's units and the ratio is explicit: the overload without a ratio
    // scales by the application's ratio on top, which at 150 % drew an icon half again too large.
    QPixmap pixmap = icon_.pixmap(QSize(qCeil(side), qCeil(side)), ratio);
    // Symbolic icons are one shape in one colour: keep their coverage, take our colour.
    {
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), color_);
    }
    const QSizeF drawn = pixmap.deviceIndependentSize().scaled(side, side, Qt::KeepAspectRatio);
    const QPointF origin((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    painter->drawPixmap(QRectF(origin, drawn), pixmap, QRectF(pixmap.rect()));
}

} // namespace kelvane

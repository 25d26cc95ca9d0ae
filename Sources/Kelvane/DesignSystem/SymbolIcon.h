#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QIcon>
#include <QQuickPaintedItem>

namespace kelvane {

/// Makes the desktop's icon theme, with Adwaita where the desktop has none (the offscreen
/// platform), the one QIcon::fromTheme draws from. Once per process, on the main thread, before
/// the first theme lookup.
void useDesktopIconTheme();

/// A symbol of the views drawn as its icon of the desktop's theme, in one colour, `size`
/// pixels square (its implicit size).
class SymbolIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QString iconName READ iconName NOTIFY symbolChanged)
    /// False when the theme has no icon of that name.
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY symbolChanged)

public:
    explicit SymbolIcon(QQuickItem* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    const QColor& color() const { return color_; }
    void setColor(const QColor& color);
    qreal size() const { return size_; }
    void setSize(qreal size);
    QString iconName() const;
    bool isAvailable() const { return !icon_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void symbolChanged();
    void colorChanged();
    void sizeChanged();

private:
    QString symbol_;
    QColor color_ = Qt::black;
    qreal size_ = 16;
    QIcon icon_;
};

} // namespace kelvane

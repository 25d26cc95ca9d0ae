#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <vector>

namespace kelvane {

/// The longest content length, in layout units, whose window with its frame lies inside
/// `available` (the screen's free length as the screen reports it, in layout units) at the given
/// device pixel ratio. At a fractional ratio the reported lengths are rounded to whole units (the
/// screen's by up to half a unit, each frame side's by up to half a unit) and the window's own
/// length is rounded to pixels again: two units less keep the window inside the screen whichever
/// way the roundings went. Never less than 0.
int largestFittingContentLength(int available, int frameLength, qreal devicePixelRatio);

/// Keeps a window inside its screen: the largest content size the window can take there with its
/// frame inside the screen's free area (`fitted`, 0 × 0 while there is no window), which the
/// window's minimum follows. The window starts at `preferredSize` or the fitted size where that
/// is smaller; when the fit changes (the desktop adds the frame only once the window is shown, a
/// panel appears, the scale changes) or the window reaches past the screen, a larger window is
/// shrunk to it. A size the user chooses inside the screen is kept.
class WindowScreenFit : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(
        QSize preferredSize READ preferredSize WRITE setPreferredSize NOTIFY preferredSizeChanged)
    Q_PROPERTY(int fittedWidth READ fittedWidth NOTIFY fitChanged)
    Q_PROPERTY(int fittedHeight READ fittedHeight NOTIFY fitChanged)

public:
    explicit WindowScreenFit(QObject* parent = nullptr) : QObject(parent) {}

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    QSize preferredSize() const { return preferredSize_; }
    void setPreferredSize(QSize size);
    int fittedWidth() const { return fitted_.width(); }
    int fittedHeight() const { return fitted_.height(); }

Q_SIGNALS:
    void windowChanged();
    void preferredSizeChanged();
    void fitChanged();

private:
    void followScreen();
    void refit();
    void startAtPreferredSize();
    /// The window with its frame reaches past the screen's free area (a desktop that placed it
    /// before it knew the frame).
    bool spillsOver() const;

    QPointer<QWindow> window_;
    std::vector<QMetaObject::Connection> screenConnections_;
    QSize preferredSize_;
    QSize fitted_{0, 0};
};

} // namespace kelvane

#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <optional>

namespace kelvane {

/// What the inset reader measures of a window.
struct WindowChromeMetrics {
    bool isFullScreen = false;
    /// The content reaches under the titlebar.
    bool hasFullSizeContentView = false;
    bool titlebarAppearsTransparent = false;
    double frameHeight = 0;
    double contentLayoutHeight = 0;
};

/// How far the titlebar reaches over the content: the frame's height above the content layout,
/// measured only outside full screen and while the content runs under the titlebar (full-size
/// content, or a transparent titlebar); 1 or less counts as none. No window measures none.
double measuredTopInset(const std::optional<WindowChromeMetrics>& window);

/// Whether a newly measured inset replaces the one held: only a move of more than half a point,
/// so repeated layout passes over the same titlebar change nothing.
bool shouldApplyTopInset(double currentInset, double measuredInset);

/// The metrics of a window that the desktop decorates: its titlebar lies outside the content.
WindowChromeMetrics desktopDecoratedWindowMetrics();

/// The top inset the shell keeps clear of the window's chrome. The desktop keeps its own
/// decorations above the content, so the window's chrome never overlaps it and the inset is 0.
class WindowChromeInsetReader : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal topInset READ topInset CONSTANT)

public:
    explicit WindowChromeInsetReader(QObject* parent = nullptr) : QObject(parent) {}

    static qreal topInset() { return measuredTopInset(desktopDecoratedWindowMetrics()); }
};

} // namespace kelvane

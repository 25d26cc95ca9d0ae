/*
 * Tracks the largest content size that fits the window's current screen and shrinks a visible
 * window that exceeds it. Signals from the window and its screen lead to refit, which recomputes
 * the size, announces a change and then resizes. A move to another screen goes through
 * followScreen first, which swaps the screen connections. A hidden window is sized only by
 * startAtPreferredSize, which relies on the fit already being current.
 */
#include "Kelvane/Shell/RootShell/WindowScreenFit.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

namespace kelvane {

int largestFittingContentLength(int available, int frameLength, qreal devicePixelRatio) {
    const bool fractional = devicePixelRatio != std::floor(devicePixelRatio);
    // With 1080 available and a frame of 30, a ratio of 2 gives 1050 and a ratio of 1.25 gives
    // 1048. A frame longer than the screen gives 0.
    return std::max(0, available - frameLength - (fractional ? 2 : 0));
}

void WindowScreenFit::setWindow(QWindow* window) {
    if (window_ == window)
        return;
    // Drops every connection from the old window to this object, so its later moves no longer
    // cause a refit here.
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    if (window_) {
        connect(window_, &QWindow::screenChanged, this, &WindowScreenFit::followScreen);
        // The desktop sets the frame round the window after it is shown, which moves the
        // window's content: its margins are read again whenever the window moves or resizes.
        for (const auto geometryChanged : {&QWindow::xChanged, &QWindow::yChanged,
                                           &QWindow::widthChanged, &QWindow::heightChanged})
            connect(window_, geometryChanged, this, &WindowScreenFit::refit);
        connect(window_, &QWindow::visibleChanged, this, &WindowScreenFit::refit);
    }
    // Must run before startAtPreferredSize, which bounds the size by the fit that this call
    // refreshes.
    followScreen();
    startAtPreferredSize();
    Q_EMIT windowChanged();
}

void WindowScreenFit::setPreferredSize(QSize size) {
    if (preferredSize_ == size)
        return;
    preferredSize_ = size;
    startAtPreferredSize();
    Q_EMIT preferredSizeChanged();
}

void WindowScreenFit::startAtPreferredSize() {
    // Only a hidden window is resized, so a later change of the preferred size leaves a window on
    // show alone. An unset preferred size is invalid and skipped. Width and height are bounded
    // separately: 1200 × 900 in a fit of 1000 × 950 becomes 1000 × 900.
    if (window_ && !window_->isVisible() && preferredSize_.isValid())
        window_->resize(preferredSize_.boundedTo(fitted_));
}

void WindowScreenFit::followScreen() {
    // The previous screen may live on, and its changes must no longer trigger a refit for this
    // window.
    for (const QMetaObject::Connection& connection : screenConnections_)
        disconnect(connection);
    screenConnections_.clear();
    if (QScreen* screen = window_ ? window_->screen() : nullptr) {
        screenConnections_.push_back(
            connect(screen, &QScreen::availableGeometryChanged, this, &WindowScreenFit::refit));
        screenConnections_.push_back(
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &WindowScreenFit::refit));
    }
    refit();
}

void WindowScreenFit::refit() {
    QSize fitted(0, 0);
    if (QScreen* screen = window_ ? window_->screen() : nullptr) {
        const QRect available = screen->availableGeometry();
        const QMargins frame = window_->frameMargins();
        const qreal ratio = screen->devicePixelRatio();
        fitted = QSize(
            largestFittingContentLength(available.width(), frame.left() + frame.right(), ratio),
            largestFittingContentLength(available.height(), frame.top() + frame.bottom(), ratio));
    }
    const bool changed = fitted != fitted_;
    if (changed) {
        fitted_ = fitted;
        // Sent after the new fit is stored, so listeners read the new values, and before the
        // resize, so a minimum size bound to the fit can drop first.
        Q_EMIT fitChanged();
    }
    // Bounding can only shrink, so a smaller window keeps its size. The resize may call refit
    // again through the size signals; that pass finds the fit unchanged.
    if (window_ && window_->isVisible() && (changed || spillsOver()))
        window_->resize(window_->size().boundedTo(fitted_));
}

// Needs a window, which refit checks first. Sizes are compared, not positions: on a screen 1920
// wide, a framed width of 1921 passes and 1922 spills over.
bool WindowScreenFit::spillsOver() const {
    // One unit of slack for the roundings, so a window the desktop maximises is left alone.
    const QSize framed = window_->frameGeometry().size() - QSize(1, 1);
    const QSize available = window_->screen()->availableGeometry().size();
    return framed.width() > available.width() || framed.height() > available.height();
}

} // namespace kelvane

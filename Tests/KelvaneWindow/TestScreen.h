#pragma once

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTest>
#include <QtGlobal>

namespace kelvane::testing {

/// The screen's size in pixels: KELVANE_TEST_SCREEN ("1600x1000"), else the offscreen platform's
/// own 800 × 600.
inline QSize testScreenPixels() {
    const QStringList parts = qEnvironmentVariable("KELVANE_TEST_SCREEN").split('x');
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return {parts[0].toInt(), parts[1].toInt()};
    return {800, 600};
}

/// Writes the offscreen platform's configuration, windows with frames: the first screen, where
/// windows open, of `pixels`, and beside it a 1920 × 1200 one, where a window of the usual
/// 1440 × 900 fits.
inline void writeOffscreenConfiguration(const QString& path, QSize pixels) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the offscreen configuration %s", qPrintable(path));
    file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [
        {"name": "test", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96,
         "logicalBaseDpi": 96},
        {"name": "large", "x": %1, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96,
         "logicalBaseDpi": 96}]})")
                   .arg(pixels.width())
                   .arg(pixels.height())
                   .toUtf8());
}

/// The 1920 × 1200 screen beside the first one.
inline QScreen* largeTestScreen() {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == "large")
            return screen;
    }
    return nullptr;
}

/// Puts `window` on the large screen at the usual size, which the first offscreen screen
/// (800 × 600) would scroll; false when that screen or size is not there.
inline bool showAtTheUsualSize(QQuickWindow& window) {
    QScreen* large = largeTestScreen();
    if (large == nullptr)
        return false;
    window.setScreen(large);
    window.setPosition(large->availableGeometry().topLeft() + QPoint(8, 8));
    window.resize(1440, 900);
    return QTest::qWaitFor([&] { return window.size() == QSize(1440, 900); });
}

} // namespace kelvane::testing

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/PinnedLocale.h"
#include "KelvaneQuick/CollectorBarFixture.h"
#include "KelvaneQuick/DiskAnalysisFixture.h"
#include "KelvaneQuick/DiskMapFixture.h"
#include "KelvaneQuick/HomeFirstRunFixture.h"
#include "KelvaneQuick/HomeFixture.h"
#include "KelvaneQuick/HomeReturningFixture.h"
#include "KelvaneQuick/LargestListFixture.h"
#include "KelvaneQuick/RootShellFixture.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <QDir>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

namespace {

// Where the tests leave what a person should look at (`TestFolders`, import KelvaneTesting).
class TestFolders : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotFolder MEMBER screenshotFolder CONSTANT)

public:
    QString screenshotFolder = QStringLiteral(KELVANE_SCREENSHOT_FOLDER);
};

// `TestFrames.render(item)` (import KelvaneTesting): draws a new frame of the item's window and
// waits until it is on screen. TestCase's waitForRendering waits for a frame that only a changed
// scene draws: on an unchanged one it gives up after five seconds without a word.
class TestFrames : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE bool render(QQuickItem* item) const {
        QQuickWindow* window = item != nullptr ? item->window() : nullptr;
        if (window == nullptr)
            return false;
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        // A render thread may swap before the wait begins.
        if (swapped.isEmpty())
            swapped.wait(5000);
        return !swapped.isEmpty();
    }

    // Saves the item's part of its window in device pixels. TestCase's grabImage cuts a window
    // drawn at a fractional scale to the item's size in layout units, its top-left part alone.
    Q_INVOKABLE bool saveWindow(QQuickItem* item, const QString& path) const {
        return windowPart(item).save(path);
    }

    // The bounds, in the item's units, of what is drawn darker than mid-grey in the item's part
    // of the window; empty when nothing is.
    Q_INVOKABLE QRectF inkBounds(QQuickItem* item) const {
        const QImage image = windowPart(item);
        const qreal ratio = image.devicePixelRatio();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink.isEmpty() ? QRectF()
                             : QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio,
                                      ink.height() / ratio);
    }

private:
    static QImage windowPart(QQuickItem* item) {
        QQuickWindow* window = item != nullptr ? item->window() : nullptr;
        if (window == nullptr)
            return {};
        const QImage image = window->grabWindow();
        // The offscreen platform leaves the grabbed image's own ratio at 1.
        const qreal ratio = window->effectiveDevicePixelRatio();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QImage part = image.copy(qRound(scene.x() * ratio), qRound(scene.y() * ratio),
                                 qRound(scene.width() * ratio), qRound(scene.height() * ratio));
        part.setDevicePixelRatio(ratio);
        return part;
    }
};

// Built before the application, so the locale is pinned before Qt reads it. The components'
// texts come from `TestLocalization` (import KelvaneTesting), a lookup in US English with the
// compiled-in tables.
class QuickTestSetup : public QObject {
    Q_OBJECT

public:
    QuickTestSetup() {
        kelvane::testing::pinLocaleToUSEnglish();
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestLocalization", &localizer_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestFolders", &folders_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestFrames", &frames_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "RootShellFixture", &rootShell_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DiskMapFixture", &diskMap_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DiskAnalysisFixture", &diskAnalysis_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeFixture", &home_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeFirstRunFixture", &homeFirstRun_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeReturningFixture",
                                     &homeReturning_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "LargestListFixture", &largestList_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "CollectorBarFixture", &collectorBar_);
        QDir().mkpath(folders_.screenshotFolder);
    }

public Q_SLOTS:
    // The theme reads the desktop's appearance over the session bus; the tests set it
    // themselves, so they see no desktop.
    void applicationAvailable() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvane-quick-tests");
    }

    // Qt 6.4 does not yet look for modules under the resource prefix of qt_add_qml_module.
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    kelvane::LocalizationLookup lookup_{"en_US"};
    kelvane::Localizer localizer_{lookup_};
    TestFolders folders_;
    TestFrames frames_;
    kelvane::testing::RootShellFixture rootShell_;
    kelvane::testing::DiskMapFixture diskMap_;
    kelvane::testing::DiskAnalysisFixture diskAnalysis_;
    kelvane::testing::HomeFixture home_;
    kelvane::testing::HomeFirstRunFixture homeFirstRun_;
    kelvane::testing::HomeReturningFixture homeReturning_;
    kelvane::testing::LargestListFixture largestList_;
    kelvane::testing::CollectorBarFixture collectorBar_;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(KelvaneQuick, QuickTestSetup)

#include "main.moc"

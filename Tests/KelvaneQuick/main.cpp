#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/InterfaceFont.h"
#include "Kelvane/PinnedLocale.h"
#include "KelvaneQuick/AccessibilityProbe.h"
#include "KelvaneQuick/AppUninstallPlanActionsFixture.h"
#include "KelvaneQuick/AppUninstallerFixture.h"
#include "KelvaneQuick/CollectorBarFixture.h"
#include "KelvaneQuick/DevCleanupFixture.h"
#include "KelvaneQuick/DiskAnalysisFixture.h"
#include "KelvaneQuick/DiskMapFixture.h"
#include "KelvaneQuick/DuplicateReviewFixture.h"
#include "KelvaneQuick/HomeFirstRunFixture.h"
#include "KelvaneQuick/HomeFixture.h"
#include "KelvaneQuick/HomeReturningFixture.h"
#include "KelvaneQuick/IntegrationsFixture.h"
#include "KelvaneQuick/LargestListFixture.h"
#include "KelvaneQuick/PermissionsFixture.h"
#include "KelvaneQuick/ReportsFixture.h"
#include "KelvaneQuick/RootShellFixture.h"
#include "KelvaneQuick/SettingsFixture.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

namespace {

// Warnings that no screen may log, whichever test provokes them: an enumeration case that QML
// registers twice under one type, a colour whose alpha lies outside 0 to 1, a layout or an item
// whose size follows what it sizes (a polish, anchor or binding loop), an item that would leave
// the Tab chain while it holds the focus, a list that cancels the building of a row it no longer
// has (one emptied while a row was built in the background). The run of a test file that logs one
// fails after its tests. While tests run, QtTest's logger takes every message and hands none on, so
// the run also writes its log to a file, read afterwards; messages logged before or after the tests
// (QML registers its types before the first test) come to the handler.
class ForbiddenWarnings {
public:
    static void watchMessages() {
        const QMutexLocker lock(&mutex());
        forwarded() = qInstallMessageHandler(&handle);
    }

    // Counts and prints the forbidden warnings of the handler and of the test log.
    static int report(const QString& testLogPath) {
        QFile testLog(testLogPath);
        QStringList lines;
        if (testLog.open(QIODevice::ReadOnly | QIODevice::Text))
            lines = QString::fromUtf8(testLog.readAll()).split(QLatin1Char('\n'));
        testLog.remove();
        const QMutexLocker lock(&mutex());
        QStringList found = seen();
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("QWARN")) && isForbidden(line))
                found.append(line);
        for (const QString& message : found)
            std::fprintf(stderr, "FAIL! : forbidden warning: %s\n", qPrintable(message));
        return static_cast<int>(found.size());
    }

private:
    static bool isForbidden(const QString& message) {
        static const QRegularExpression forbidden(
            QStringLiteral("name clash|Alpha parameter out of range|Polish loop detected|"
                           "polish\\(\\) loop|anchor loop detected|Binding loop detected|"
                           "Cannot set activeFocusOnTab to false|"
                           "DelegateModel::cancel: index out range"));
        return forbidden.match(message).hasMatch();
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        QtMessageHandler next = nullptr;
        {
            const QMutexLocker lock(&mutex());
            if (type == QtWarningMsg && isForbidden(message))
                seen().append(message);
            next = forwarded();
        }
        if (next != nullptr)
            next(type, context, message);
    }

    static QMutex& mutex() {
        static QMutex instance;
        return instance;
    }
    static QStringList& seen() {
        static QStringList messages;
        return messages;
    }
    static QtMessageHandler& forwarded() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

// Where the tests leave what a person should look at (`TestFolders`, import KelvaneTesting).
class TestFolders : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotFolder MEMBER screenshotFolder CONSTANT)

public:
    QString screenshotFolder = folderForThisScale();

private:
    // A run at another scale factor draws the same screens larger into pictures of the same
    // names: they go beside those at 100 % instead of over them.
    static QString folderForThisScale() {
        QString folder = QStringLiteral(KELVANE_SCREENSHOT_FOLDER);
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        if (!scale.isEmpty() && scale != "1")
            folder += QStringLiteral("/scale-") + QString::fromLatin1(scale);
        return folder;
    }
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

    // The frames the item's window draws within `milliseconds` while events are processed: a
    // settled scene draws none.
    Q_INVOKABLE int framesDrawnWithin(QQuickItem* item, int milliseconds) const {
        QQuickWindow* window = item != nullptr ? item->window() : nullptr;
        if (window == nullptr)
            return -1;
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        QTest::qWait(milliseconds);
        return static_cast<int>(swapped.count());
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

    // The colour drawn at the item's centre, read in device pixels at any scale.
    Q_INVOKABLE QColor centreColour(QQuickItem* item) const {
        const QImage image = windowPart(item);
        if (image.isNull())
            return {};
        return image.pixelColor(image.width() / 2, image.height() / 2);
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
// built catalogues.
class QuickTestSetup : public QObject {
    Q_OBJECT

public:
    QuickTestSetup() {
        kelvane::testing::pinLocaleToUSEnglish();
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestLocalization", &localizer_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestFolders", &folders_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "TestFrames", &frames_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "RootShellFixture", &rootShell_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DevCleanupFixture", &devCleanup_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DiskMapFixture", &diskMap_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DuplicateReviewFixture",
                                     &duplicateReview_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "DiskAnalysisFixture", &diskAnalysis_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeFixture", &home_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeFirstRunFixture", &homeFirstRun_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "HomeReturningFixture",
                                     &homeReturning_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "IntegrationsFixture", &integrations_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "LargestListFixture", &largestList_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "PermissionsFixture", &permissions_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "ReportsFixture", &reports_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "SettingsFixture", &settings_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "CollectorBarFixture", &collectorBar_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "AccessibilityProbe", &accessibility_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "AppUninstallerFixture",
                                     &appUninstaller_);
        qmlRegisterSingletonInstance("KelvaneTesting", 1, 0, "AppUninstallPlanActionsFixture",
                                     &appUninstallPlanActions_);
        rootShell_.setComponentsLocalization(&lookup_);
        QDir().mkpath(folders_.screenshotFolder);
    }

public Q_SLOTS:
    // The theme reads the desktop's appearance over the session bus; the tests set it
    // themselves, so they see no desktop.
    void applicationAvailable() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvane-quick-tests");
        // The screens in Japanese or German are drawn in the fonts the application gives them.
        interfaceFont_ = std::make_unique<kelvane::InterfaceFontFollower>(lookup_);
    }

    // Qt 6.4 does not yet look for modules under the resource prefix of qt_add_qml_module.
    // The uninstaller's rows draw their icons through the application's provider.
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->addImageProvider(QStringLiteral("appicon"), new kelvane::AppIconImageProvider);
    }

private:
    kelvane::LocalizationLookup lookup_{"en_US"};
    kelvane::Localizer localizer_{lookup_};
    std::unique_ptr<kelvane::InterfaceFontFollower> interfaceFont_;
    TestFolders folders_;
    TestFrames frames_;
    kelvane::testing::RootShellFixture rootShell_;
    kelvane::testing::DevCleanupFixture devCleanup_;
    kelvane::testing::DiskMapFixture diskMap_;
    kelvane::testing::DuplicateReviewFixture duplicateReview_;
    kelvane::testing::DiskAnalysisFixture diskAnalysis_;
    kelvane::testing::HomeFixture home_;
    kelvane::testing::PermissionsFixture permissions_;
    kelvane::testing::ReportsFixture reports_;
    kelvane::testing::SettingsFixture settings_;
    kelvane::testing::HomeFirstRunFixture homeFirstRun_;
    kelvane::testing::HomeReturningFixture homeReturning_;
    kelvane::testing::IntegrationsFixture integrations_;
    kelvane::testing::LargestListFixture largestList_;
    kelvane::testing::CollectorBarFixture collectorBar_;
    kelvane::testing::AppUninstallerFixture appUninstaller_;
    kelvane::testing::AppUninstallPlanActionsFixture appUninstallPlanActions_;
    kelvane::testing::AccessibilityProbe accessibility_;
};

} // namespace

int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    ForbiddenWarnings::watchMessages();
    // The log goes to the terminal as always, and to a file for ForbiddenWarnings.
    const QString testLogPath = QDir::temp().filePath(
        QStringLiteral("kelvane-quick-log-%1.txt").arg(QCoreApplication::applicationPid()));
    QByteArray fileLogger = (testLogPath + QStringLiteral(",txt")).toLocal8Bit();
    QByteArray terminalLogger("-,txt");
    QByteArray output("-o");
    std::vector<char*> arguments(argv, argv + argc);
    for (QByteArray* logger : {&fileLogger, &terminalLogger})
        arguments.insert(arguments.end(), {output.data(), logger->data()});
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QuickTestSetup setup;
    const int failures =
        quick_test_main_with_setup(count, arguments.data(), "KelvaneQuick", nullptr, &setup);
    return failures + ForbiddenWarnings::report(testLogPath);
}

#include "main.moc"

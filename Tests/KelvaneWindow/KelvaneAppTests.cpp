#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/DesignSystem/DesignTheme.h"
#include "Kelvane/DesignSystem/SymbolIcon.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/Shell/RootShell/ApplicationIcon.h"
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"
#include "KelvaneWindow/FixtureApplication.h"
#include "KelvaneWindow/TestScreen.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <latch>

namespace kelvane {
namespace {

// Delegates of a view have no QObject parent: the search follows the visual tree.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

class KelvaneAppTests : public ::testing::Test {
protected:
    KelvaneApp::Configuration configuration() {
        return testing::fixtureApplication(home.path(), settings, localization);
    }

    testing::TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
};

TEST_F(KelvaneAppTests, ShowsItsWindowBootstrapsOnceAndQuitsWithNoTaskLeft) {
    std::shared_ptr<TaskPool> pool;
    {
        KelvaneApp app(configuration());
        pool = app.viewModel().container().taskPool;
        ASSERT_TRUE(app.launch());
        QQuickWindow* window = app.window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title(), "Kelvane");
        // The offscreen screen is smaller than 1440 × 900: the window takes the screen.
        EXPECT_EQ(window->size(),
                  QSize(1440, 900).boundedTo(window->screen()->availableGeometry().size()));
        EXPECT_TRUE(window->isVisible());

        // A forced appearance reaches the theme the window draws with.
        app.viewModel().settings()->setAppAppearancePreference(AppAppearancePreference::dark);
        EXPECT_TRUE(app.theme()->isDark());
        app.viewModel().settings()->setAppAppearancePreference(AppAppearancePreference::light);
        EXPECT_FALSE(app.theme()->isDark());

        ScanSlice& scan = *app.viewModel().scan();
        EXPECT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return app.viewModel().frame()->systemDiskSpaceStatus().has_value(); }));

        // A language change rebuilds the root view; its appearance does not run the start-up
        // again, which would clear this flag.
        scan.setIsDockProgressTrackingActive(true);
        auto* rootShell = window->findChild<QObject*>("rootShellLoader");
        ASSERT_NE(rootShell, nullptr);
        QSignalSpy rebuilt(rootShell, SIGNAL(loaded()));
        app.viewModel().settings()->setAppLanguagePreference(AppLanguagePreference::de);
        ASSERT_TRUE(rebuilt.count() == 1 || rebuilt.wait());
        EXPECT_TRUE(scan.isDockProgressTrackingActive());

        QSignalSpy checked(&app.updater(), &UpdaterController::checkFinished);
        app.updater().checkForUpdates();
        EXPECT_EQ(checked.count(), 1);
        EXPECT_EQ(app.updater().lastCheckMessage(),
                  "Kelvane is installed and updated by your system's package manager.");
    }
    EXPECT_EQ(pool->workerCount(), 0u);
}

// An icon theme of the given folder that holds the application icon when `withIcon`, as an
// installation puts it there.
QString writeIconTheme(const std::string& folder, bool withIcon) {
    const QString theme = QString::fromStdString(folder) + QStringLiteral("/hicolor");
    std::filesystem::create_directories((theme + QStringLiteral("/256x256/apps")).toStdString());
    QFile index(theme + QStringLiteral("/index.theme"));
    EXPECT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=256x256/apps\n\n"
                "[256x256/apps]\nSize=256\nContext=Applications\nType=Fixed\n");
    index.close();
    if (withIcon) {
        QImage picture(256, 256, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(theme + QStringLiteral("/256x256/apps/com.kelvane.app.png")));
    }
    return QString::fromStdString(folder);
}

TEST_F(KelvaneAppTests, TheWindowCarriesTheInstalledApplicationIconElseTheBuiltInOne) {
    useDesktopIconTheme();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    testing::TemporaryFolder installed;
    QIcon::setThemeSearchPaths(QStringList{writeIconTheme(installed.path(), true)} + searchPaths);
    {
        KelvaneApp app(configuration());
        ASSERT_TRUE(app.launch());
        const QIcon icon = app.window()->icon();
        EXPECT_EQ(icon.name(), "com.kelvane.app");
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    testing::TemporaryFolder notInstalled;
    QIcon::setThemeSearchPaths({writeIconTheme(notInstalled.path(), false)});
    const QIcon builtIn = applicationIcon();
    QIcon::setThemeSearchPaths(searchPaths);
    EXPECT_TRUE(builtIn.name().isEmpty());
    EXPECT_EQ(builtIn.availableSizes(), QList<QSize>{QSize(256, 256)});
    EXPECT_EQ(builtIn.pixmap(QSize(256, 256)).toImage(),
              QIcon(QString::fromLatin1(appIconResourcePath)).pixmap(QSize(256, 256)).toImage());
}

// The token is made at the first launch and kept by the session's credential store (here, with
// no session bus, the data folder's secrets), never only in memory: the next launch uses it.
TEST_F(KelvaneAppTests, TheMCPTokenOutlivesARestart) {
    QString firstMask;
    {
        KelvaneApp app(configuration());
        ASSERT_TRUE(app.launch());
        McpSlice& mcp = *app.viewModel().mcp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mcp.mcpToken().empty(); }));
        firstMask = mcp.maskedMCPToken();
    }
    EXPECT_TRUE(
        std::filesystem::exists(home.path() + "/data/Kelvane/secrets/kelvane.mcp.token.v1"));
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    McpSlice& mcp = *app.viewModel().mcp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mcp.mcpToken().empty(); }));
    EXPECT_EQ(mcp.maskedMCPToken(), firstMask);
}

// The update check's answer takes the keyboard: its OK button has the focus, Escape closes it and
// the focus goes back to the item that held it, showing its ring as after Tab.
TEST_F(KelvaneAppTests, EscapeClosesTheUpdateCheckDialogAndTheFocusGoesBack) {
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    QQuickWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    window->requestActivate();
    auto* dialog = window->findChild<QObject*>("updateCheckDialog");
    ASSERT_NE(dialog, nullptr);
    QQuickItem* holder = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (holder = itemNamed(window->contentItem(), "sidebarRow_settings")); }));
    holder->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(window->activeFocusItem(), holder);

    app.updater().checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->inherits("QQuickAbstractButton")) << focused->metaObject()->className();

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(window->activeFocusItem(), holder);
    EXPECT_TRUE(holder->property("visualFocus").toBool());
}

// Controls the design system does not draw, such as the update check's dialog, take the theme's
// colours from the window: in the dark scheme its surface is the theme's, not a white box.
TEST_F(KelvaneAppTests, APlainDialogDrawsInTheDarkScheme) {
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    QQuickWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    app.viewModel().settings()->setAppAppearancePreference(AppAppearancePreference::dark);
    auto* dialog = window->findChild<QObject*>("updateCheckDialog");
    ASSERT_NE(dialog, nullptr);
    app.updater().checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    const auto* surface = dialog->property("background").value<QQuickItem*>();
    ASSERT_NE(surface, nullptr);
    const QPointF inside = surface->mapToScene(QPointF(6, surface->height() / 2));
    const QImage drawn = window->grabWindow();
    const qreal ratio = drawn.devicePixelRatio();
    EXPECT_EQ(drawn.pixelColor((inside * ratio).toPoint()).rgb(),
              app.theme()->controlBackground().rgb());
}

// The window and its frame in the screen's pixels.
QSizeF framedPixels(const QQuickWindow& window, QSize size) {
    const QMargins frame = window.frameMargins();
    return QSizeF(size.width() + frame.left() + frame.right(),
                  size.height() + frame.top() + frame.bottom()) *
           window.devicePixelRatio();
}

bool fitsIn(QSizeF size, QSize screen) {
    return size.width() <= screen.width() && size.height() <= screen.height();
}

// Run on the offscreen platform's 800 × 600, and by ctest on a 1600 × 1000 screen at 150 % text
// and a 1280 × 800 one at 125 %: every one is smaller than the layout in layout units. The window
// opens inside the screen, frame included. At its minimum, which fits too, the layout takes the
// window's width and height, so the header and the sidebar stay in place while each workspace
// scrolls in its own area, and every workspace's right and bottom edges are inside the window.
// Made narrower still (a window manager that ignores the minimum), the layout scrolls across
// with Shift and the wheel.
TEST_F(KelvaneAppTests, TheWindowFitsItsScreenAndScrollsOverTheLayoutOnEveryWorkspace) {
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    QQuickWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSize screen = testing::testScreenPixels();
    SCOPED_TRACE(QString("%1x%2 at %3")
                     .arg(screen.width())
                     .arg(screen.height())
                     .arg(window->devicePixelRatio())
                     .toStdString());
    EXPECT_TRUE(fitsIn(framedPixels(*window, window->size()), screen));
    EXPECT_TRUE(fitsIn(framedPixels(*window, window->minimumSize()), screen));
    ASSERT_LT(window->minimumWidth(), 1120);
    ASSERT_LT(window->minimumHeight(), 720);

    window->resize(window->minimumSize());
    auto* scroller = window->findChild<QQuickItem*>("rootShellScroller");
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return scroller->width() == window->width() &&
               scroller->property("contentHeight").toReal() == scroller->height();
    }));
    const auto* menuBar = window->property("menuBar").value<QQuickItem*>();
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(scroller->property("contentWidth").toReal(), window->width());
    const auto* acrossBar = window->findChild<QQuickItem*>("rootShellHorizontalScrollBar");
    const auto* downBar = window->findChild<QQuickItem*>("rootShellVerticalScrollBar");
    ASSERT_NE(acrossBar, nullptr);
    ASSERT_NE(downBar, nullptr);
    EXPECT_FALSE(acrossBar->isVisible() && acrossBar->opacity() > 0);
    EXPECT_FALSE(downBar->isVisible() && downBar->opacity() > 0);

    // The wheel over the title strip, which scrolls nothing of its own, leaves the layout where
    // it is while it fits, and scrolls it across with Shift once the window is narrower than its
    // minimum.
    const QPointF overStrip(window->width() / 2.0, menuBar->height() + 12);
    const auto turnWheel = [&](Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(overStrip, window->mapToGlobal(overStrip), QPoint(), QPoint(0, -120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
    };
    turnWheel(Qt::NoModifier);
    EXPECT_EQ(scroller->property("contentY").toReal(), 0);
    const QSize minimum = window->minimumSize();
    window->setMinimumSize(QSize(minimum.width() - 80, minimum.height()));
    window->resize(window->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroller->width() == window->width(); }));
    turnWheel(Qt::ShiftModifier);
    EXPECT_GT(scroller->property("contentX").toReal(), 0);
    scroller->setProperty("contentX", 0);
    scroller->setProperty("contentY", 0);
    window->setMinimumSize(minimum);
    window->resize(minimum);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroller->width() == window->width(); }));

    for (const SidebarDestination destination : allSidebarDestinations) {
        SCOPED_TRACE(rawValue(destination));
        app.viewModel().frame()->setSelectedDestination(destination);
        QQuickItem* workspace = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (workspace = itemNamed(window->contentItem(), "workspaceLoader")); }));
        scroller->setProperty("contentX",
                              scroller->property("contentWidth").toReal() - scroller->width());
        scroller->setProperty("contentY",
                              scroller->property("contentHeight").toReal() - scroller->height());
        // A page taller than the window (its fixed rows above a list) scrolls in its own area.
        auto* page = window->findChild<QQuickItem*>("workspacePageScroller");
        ASSERT_NE(page, nullptr);
        page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        // Scrolled to the end, the workspace's trailing margin and the free-space pill at the
        // header's trailing end are inside the window.
        const QRectF shown = workspace->mapRectToItem(
            window->contentItem(), QRectF(0, 0, workspace->width(), workspace->height()));
        EXPECT_NEAR(shown.right() + 24, window->width(), 0.5);
        EXPECT_LE(shown.bottom(), window->contentItem()->height());
        const QQuickItem* pill = itemNamed(window->contentItem(), "systemDiskSpacePill");
        ASSERT_NE(pill, nullptr);
        const QRectF pillShown =
            pill->mapRectToItem(window->contentItem(), QRectF(0, 0, pill->width(), pill->height()));
        EXPECT_GE(pillShown.left(), 0);
        EXPECT_LE(pillShown.right(), window->width());
        scroller->setProperty("contentX", 0);
        scroller->setProperty("contentY", 0);
        page->setProperty("contentY", 0);
    }
}

// The row of the plan a stop lies in, by its number; -1 outside the rows.
int planRowOf(const QQuickItem* item) {
    for (; item != nullptr; item = item->parentItem())
        if (item->objectName().startsWith(QLatin1String("planRow_")))
            return item->property("index").toInt();
    return -1;
}

bool lies(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item != nullptr; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

// A removed application's leftovers as a user's home holds them, walked by the keyboard: from
// Show Additional Files Tab reaches every check box of the plan top-down, then the plan's actions,
// never leaving the plan; pressing the button from the keyboard keeps the focus on it, and the
// walk after it, with the extra files listed, and after a click on a box holds the same. The QML
// engine warns of nothing meanwhile (a binding loop of the focus ring among them).
TEST_F(KelvaneAppTests, TheRemovedAppPlanIsWalkedByTabTopDown) {
    const std::string library = home.path() + "/Library";
    for (const char* file : {"/Caches/net.oldvendor.photostudio/cache.bin",
                             "/Application Support/net.oldvendor.photostudio/store.db",
                             "/Application Support/PhotoStudio/settings.json",
                             "/Containers/net.oldvendor.photostudio/Data/state.bin",
                             "/Preferences/net.oldvendor.photostudio.plist"}) {
        std::filesystem::create_directories(std::filesystem::path(library + file).parent_path());
        std::ofstream(library + file) << std::string(4096, 'k');
    }
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    QQuickWindow& window = *app.window();
    ASSERT_TRUE(testing::showAtTheUsualSize(window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    app.viewModel().onboarding()->setTipsEnabled(false);
    app.viewModel().frame()->setSelectedDestination(SidebarDestination::appUninstaller);
    app.viewModel().uninstaller()->setAppUninstallTargetMode(
        AppUninstallTargetMode::removedAppLeftovers);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            button = itemNamed(window.contentItem(), "additionalFilesButton");
            return button != nullptr && button->isVisible();
        },
        10'000));
    QQuickItem* list = itemNamed(window.contentItem(), "planList");
    ASSERT_NE(list, nullptr);
    QTest::qWait(100);

    const auto walkFromTheButton = [&] {
        button->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasActiveFocus());
        const auto* footer = list->property("footerItem").value<QQuickItem*>();
        std::vector<int> boxes;
        QStringList stops;
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(&window, Qt::Key_Tab);
            QTest::qWait(20);
            const QQuickItem* focused = window.activeFocusItem();
            stops << (focused != nullptr ? focused->objectName() : QStringLiteral("nothing"));
            ASSERT_TRUE(focused != nullptr && lies(focused, list))
                << stops.join(" > ").toStdString();
            if (lies(focused, footer))
                break;
            if (focused->objectName() == QLatin1String("includeToggle"))
                boxes.push_back(planRowOf(focused));
        }
        ASSERT_TRUE(lies(window.activeFocusItem(), footer)) << stops.join(" > ").toStdString();
        EXPECT_GE(boxes.size(), 3u) << stops.join(" > ").toStdString();
        EXPECT_TRUE(std::is_sorted(boxes.begin(), boxes.end()) &&
                    std::adjacent_find(boxes.begin(), boxes.end()) == boxes.end())
            << stops.join(" > ").toStdString();
    };
    walkFromTheButton();
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::qWait(200);
    button = itemNamed(window.contentItem(), "additionalFilesButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasActiveFocus()) << window.activeFocusItem();
    walkFromTheButton();

    // A click on a box leaves the order as it was.
    QQuickItem* box = itemNamed(window.contentItem(), "includeToggle");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {},
                      box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
    QTest::qWait(300);
    walkFromTheButton();
}

TEST_F(KelvaneAppTests, ATerminationSignalQuitsAsClosingTheWindowDoesWithNoTaskLeft) {
    for (const int signalNumber : TerminationSignalWatcher::watchedSignals) {
        SCOPED_TRACE(sigabbrev_np(signalNumber));
        std::shared_ptr<TaskPool> pool;
        std::optional<TaskHandle<>> task;
        {
            KelvaneApp app(configuration());
            ASSERT_TRUE(app.launch());
            pool = app.viewModel().container().taskPool;
            std::latch started(1);
            task = pool->submit([&started](std::stop_token stopToken) {
                started.count_down();
                std::latch stopped(1);
                const std::stop_callback onStop(stopToken, [&] { stopped.count_down(); });
                stopped.wait();
            });
            started.wait();
            QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
            // A loop that does not end on the signal fails here instead of hanging.
            QTimer::singleShot(10'000, [] { QCoreApplication::exit(1); });
            EXPECT_EQ(QGuiApplication::exec(), 0);
        }
        EXPECT_TRUE(task->isFinished());
        EXPECT_EQ(pool->workerCount(), 0u);
        struct sigaction action {};
        ::sigaction(signalNumber, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL);
    }
}

} // namespace
} // namespace kelvane

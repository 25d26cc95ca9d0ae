/*
 * Checks what the presenter tells the shell about the workspace of the chosen destination: the
 * view's name, the settings it binds, its starting properties, and whether its QML file exists.
 * Each test sets a destination and then reads the answers, which follow the latest destination
 * set. The tests on built views put empty QML files into a temporary folder, since a view counts
 * as built when a file with its name is found there.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/Shell/RootShell/WorkspaceBuilderPresenter.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <utility>

namespace kelvane {
namespace {

using testing::englishLocalizer;
using Destination = SidebarDestination;

// Spells out one expected binding in the presenter's own map form, so that whole lists can be
// compared with one equality check. A wrong key, a wrong default or a different order of bindings
// all fail it.
QVariantMap binding(const char* property, const char* key, const QVariant& defaultValue) {
    return {{"property", property}, {"key", key}, {"defaultValue", defaultValue}};
}

TEST(WorkspaceBuilder, EachDestinationBindsItsSettingsWithTheirDefaults) {
    struct Case {
        Destination destination;
        const char* view;
        QVariantList settings;
    };
    // An empty list is an expectation too: a destination that starts to bind a setting fails here
    // until its row is extended.
    const std::array cases{
        Case{
            Destination::home,
            "HomeDashboardView",
            {binding("selectedScanSourceRawValue", "kelvane.home.launcher.selected.source.v1",
                     "home"),
             binding("hasDismissedFirstRunWelcome", "kelvane.home.first_run.dismissed.v1", false)}},
        Case{Destination::storageCleanup,
             "StorageCleanupWorkspaceView",
             {binding("selectedTabRawValue", "kelvane.storageCleanup.activeWorkspaceTab.v1",
                      "scan")}},
        Case{Destination::duplicates, "DuplicateReviewWorkspaceView", {}},
        Case{Destination::appUninstaller,
             "AppUninstallerWorkspaceView",
             {binding("isAppUninstallerIntroDismissed", "kelvane.appuninstaller.intro.dismissed.v1",
                      false)}},
        Case{Destination::devCleanup, "DevCleanupWorkspaceView", {}},
        Case{Destination::reports, "ReportsWorkspaceView", {}},
        Case{Destination::permissions, "PermissionsWorkspaceView", {}},
        Case{Destination::integrations, "IntegrationsView", {}},
        Case{Destination::settings,
             "SettingsView",
             {binding("minimumVisibleSharePercent", "kelvane.diskmap.minimumVisibleSharePercent.v1",
                      0.2),
              binding("topLevelCutStyle", "kelvane.diskmap.topLevelCutStyle.v1", "thin"),
              binding("treemapGapScale", "kelvane.diskmap.treemapGapScale.v1", 10.0)}},
    };
    // One presenter serves all the rows, so bindings left over from the previous destination would
    // show up in the next row, above all in those that expect an empty list.
    WorkspaceBuilderPresenter builder;
    for (const Case& expected : cases) {
        builder.setDestination(expected.destination);
        EXPECT_EQ(builder.viewName(), expected.view);
        EXPECT_EQ(builder.settingBindings(), expected.settings) << expected.view;
    }
}

TEST(WorkspaceBuilder, ViewsStartFromTheirInitialStateAndFurtherInputs) {
    WorkspaceBuilderPresenter builder;
    builder.setDestination(Destination::duplicates);
    EXPECT_EQ(builder.initialProperties().value("isScanSetupExpanded"), true);
    EXPECT_EQ(builder.initialProperties().value("isMoveToTrashConfirmationPresented"), false);
    builder.setDestination(Destination::integrations);
    // The whole map is compared here, so any additional starting property of this view fails the
    // test. The checks of single values elsewhere in this test allow further properties.
    EXPECT_EQ(builder.initialProperties(), (QVariantMap{{"refreshRuntimeOnAppear", true}}));
    builder.setDestination(Destination::appUninstaller);
    EXPECT_EQ(builder.initialProperties().value("isPreviewIssuesExpanded"), false);
    builder.setDestination(Destination::devCleanup);
    EXPECT_EQ(builder.initialProperties().value("ecosystemFilter"), "all");
    builder.setDestination(Destination::settings);
    EXPECT_EQ(builder.initialProperties().value("feedbackMessageLimit"), 2000.0);
    EXPECT_EQ(builder.initialProperties().value("isAdvancedSettingsExpanded"), false);
    builder.setDestination(Destination::permissions);
    // A view without starting properties yields an empty map, and nothing of the settings view
    // chosen before it remains.
    EXPECT_TRUE(builder.initialProperties().isEmpty());
}

TEST(WorkspaceBuilder, AWorkspaceNotYetBuiltShowsOnlyTheTitleBlock) {
    testing::TemporaryFolder folder;
    // The file name is the view's name plus ".qml". Opening it for writing creates it, and it can
    // stay empty because the presenter is asked only for its address here and nothing loads it.
    QFile view(QString::fromStdString(folder.path() + "/ReportsWorkspaceView.qml"));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.close();

    WorkspaceBuilderPresenter builder;
    builder.setLocalization(&englishLocalizer);
    builder.setComponentFolder(QString::fromStdString(folder.path()));
    // No file for this view was put into the folder, so there is no component to load, yet the
    // title and summary still come through the localizer.
    builder.setDestination(Destination::permissions);
    EXPECT_FALSE(builder.isBuilt());
    EXPECT_TRUE(builder.componentUrl().isEmpty());
    EXPECT_EQ(builder.title(), "Permissions");
    EXPECT_EQ(builder.summary(), "Diagnose blocked paths and recover required access.");

    // The same presenter now finds the one file that exists, so the built state follows the
    // destination and needs no new presenter.
    builder.setDestination(Destination::reports);
    EXPECT_TRUE(builder.isBuilt());
    EXPECT_EQ(builder.componentUrl(), QUrl::fromLocalFile(view.fileName()));
}

// Disk Analysis, whose view holds no starting state, is resumed where it was left; a view that
// starts from a state of its own is given that state again, and one not yet built is neither.
TEST(WorkspaceBuilder, OnlyAViewWithoutAStartingStateIsResumedWhereLeft) {
    testing::TemporaryFolder folder;
    for (const char* name : {"StorageCleanupWorkspaceView", "DuplicateReviewWorkspaceView"}) {
        QFile view(QString::fromStdString(folder.path() + "/" + name + ".qml"));
        // Creates the empty file; the QFile closes it when it goes out of scope at the end of each
        // round.
        ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    }
    WorkspaceBuilderPresenter builder;
    builder.setComponentFolder(QString::fromStdString(folder.path()));
    // The three rows separate the two conditions: the first view has a file and no starting state,
    // the second has a file but starts from its own state, and the third has no file at all.
    const std::pair<Destination, bool> cases[] = {
        {Destination::storageCleanup, true},
        {Destination::duplicates, false},
        {Destination::home, false},
    };
    for (const auto& [destination, resumed] : cases) {
        builder.setDestination(destination);
        EXPECT_EQ(builder.resumesWhereLeft(), resumed) << builder.viewName().toStdString();
    }
}

} // namespace
} // namespace kelvane

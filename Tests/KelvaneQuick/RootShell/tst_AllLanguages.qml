import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/TestHelpers.js" as Helpers

// Every workspace, the collector bar, the guided apply sheet and a confirmation sheet in each of
// the ten interface languages, at the smallest and the usual window size: no text may be cut,
// elided or clipped in any of them. A fault names the text, the language and the screen; each
// screen is saved as languages-<screen>-<size>-<language>.png.
TestCase {
    id: testCase
    name: "AllLanguages"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property var languages: ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru",
                                      "zh-Hans"]
    property bool reduceMotionBefore

    Component {
        id: shellComponent

        RootShellView {}
    }

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function open(shell, viewModel, name) {
        mouseClick(child(shell, "sidebarRow_" + name));
        wait(50);
    }

    // Brings `screen` up in `shell`; returns the item whose texts are judged (the window, or
    // the sheet over it).
    function arrange(shell, screen) {
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        HomeReturningFixture.setSystemDiskSpace(viewModel, 120e9, 500e9);
        ReportsFixture.hideTips(viewModel);
        switch (screen) {
        case "home-first-run":
            return shell;
        case "home-returning":
            DiskAnalysisFixture.setIdleWithSession(viewModel, 37);
            RootShellFixture.showDevCleanupEstimate(viewModel, 4.2e9, 3);
            DevCleanupFixture.showProfiles(viewModel);
            return shell;
        case "overview":
            DiskAnalysisFixture.setIdleWithSession(viewModel, 37);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "scan");
            return shell;
        case "disk-map":
            DiskMapFixture.publishHomeTree(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "diskMap");
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount
                            > 0, 5000);
            return shell;
        case "large-files":
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
            return shell;
        case "collector-bar": {
            const paths = [];
            for (let index = 0; index < 3; ++index)
                paths.push("/home/user/Downloads/collected-" + index + ".bin");
            CollectorBarFixture.collect(viewModel, paths, 250e6);
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
            tryVerify(() => shell.collectorBar !== null && shell.collectorBar.height > 0, 5000);
            return shell;
        }
        case "duplicates":
            DuplicateReviewFixture.showCompleted(viewModel);
            open(shell, viewModel, "duplicates");
            return shell;
        case "app-uninstaller":
            AppUninstallerFixture.hideTips(viewModel);
            AppUninstallerFixture.showInstalledApps(viewModel);
            AppUninstallerFixture.openWorkspace(viewModel);
            return shell;
        case "dev-cleanup":
            DevCleanupFixture.showProfiles(viewModel);
            DevCleanupFixture.hideTips(viewModel);
            DevCleanupFixture.openDevCleanup(viewModel);
            return shell;
        case "guided-sheet": {
            DevCleanupFixture.showProfiles(viewModel);
            DevCleanupFixture.showGuidedReviews(viewModel);
            DevCleanupFixture.hideTips(viewModel);
            DevCleanupFixture.openDevCleanup(viewModel);
            tryVerify(() => Helpers.findChild(shell, "devCleanupWorkspaceView") !== null);
            const view = child(shell, "devCleanupWorkspaceView");
            view.openGuidedApply("androidEmulatorArtifacts");
            tryCompare(view.guidedSheet, "opened", true);
            return view.guidedSheet.contentItem;
        }
        case "reports":
            ReportsFixture.showLatestScan(viewModel);
            ReportsFixture.storeSnapshots(viewModel, 2);
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
            open(shell, viewModel, "reports");
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
            return shell;
        case "permissions":
            tryVerify(() => !viewModel.settings.isPermissionsRefreshing, 5000);
            PermissionsFixture.hideTips(viewModel);
            PermissionsFixture.showState(viewModel, "blocked");
            PermissionsFixture.openPermissions(viewModel);
            return shell;
        case "integrations":
            IntegrationsFixture.showEndpoint(viewModel, true, true, 47213, "", "success");
            open(shell, viewModel, "integrations");
            return shell;
        case "settings":
            open(shell, viewModel, "settings");
            return shell;
        }
        fail("no screen " + screen);
    }

    function test_noTextIsCut_data() {
        const screens = ["home-first-run", "home-returning", "overview", "disk-map",
                         "large-files", "collector-bar", "duplicates", "app-uninstaller",
                         "dev-cleanup", "guided-sheet", "reports", "permissions", "integrations",
                         "settings"];
        const rows = [];
        for (const screen of screens)
            for (const size of [[1120, 720], [1440, 900]])
                rows.push({tag: screen + "-" + size[0] + "x" + size[1], screen: screen,
                           width: size[0], height: size[1]});
        return rows;
    }

    // Each language in a window of its own, as a user who starts in it meets the screen.
    function test_noTextIsCut(row) {
        const faults = [];
        for (const code of languages) {
            // The window's menu bar (28 high) takes its part of the window's height.
            const shell = shellComponent.createObject(testCase, {
                viewModel: RootShellFixture.makeViewModel(),
                width: row.width,
                height: row.height - 28
            });
            verify(shell);
            try {
                RootShellFixture.showInLanguage(shell.viewModel, code);
                const judged = arrange(shell, row.screen);
                // A text that grows re-lays its row on a later frame, once its font is in.
                let cut = [];
                for (let frame = 0; frame < 12; ++frame) {
                    wait(50);
                    verify(TestFrames.render(shell), row.screen + " draws in " + code);
                    cut = LayoutChecks.cutTexts(judged);
                    if (cut.length === 0)
                        break;
                }
                TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/languages-"
                                      + row.tag + "-" + code + ".png");
                for (const text of cut)
                    faults.push(code + ", " + row.screen + ": " + text);
            } finally {
                RootShellFixture.showInLanguage(shell.viewModel, "en");
                shell.destroy();
            }
        }
        verify(faults.length === 0, "\n" + faults.join("\n"));
    }

    Component {
        id: cutLabels

        Item {
            width: 300
            height: 200

            Text {
                objectName: "elided"
                width: 60
                elide: Text.ElideRight
                text: "A label far wider than its box"
            }
            Text {
                objectName: "aPath"
                y: 30
                width: 60
                elide: Text.ElideMiddle
                text: "/home/user/a/folder/far/down/file.txt"
            }
            Text {
                objectName: "stopped"
                y: 60
                width: 80
                wrapMode: Text.Wrap
                maximumLineCount: 1
                text: "Two lines of text that stop after the first"
            }
            Item {
                y: 100
                width: 300
                height: 10
                clip: true

                Text {
                    objectName: "clipped"
                    text: "Taller than the view around it"
                }
            }
            Text {
                objectName: "whole"
                y: 140
                text: "Fits"
            }
        }
    }

    // The check sees an elided, a line-limited and a clipped text, and leaves a path elided on
    // purpose and a whole text alone.
    function test_theCheckSeesEveryKindOfCut() {
        const labels = createTemporaryObject(cutLabels, testCase);
        TestFrames.render(labels);
        const cut = LayoutChecks.cutTexts(labels);
        compare(cut.length, 3, cut.join("\n"));
        verify(cut.some(text => text.includes("(elided) is elided")), cut.join("\n"));
        verify(cut.some(text => text.includes("(stopped) is elided")), cut.join("\n"));
        verify(cut.some(text => text.includes("(clipped) is clipped")), cut.join("\n"));
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/TestHelpers.js" as Helpers

// Every workspace, the collector bar, the guided apply sheet and the confirmation dialogs that ask
// before a removal in each of the ten interface languages, at the smallest and the usual window
// size: no text may be cut, elided or clipped in any of them. A fault names the text, the language and the screen; each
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
    // The dialog the screen opened, closed before its window goes: a modal dialog left open
    // would take the next window's clicks.
    property var openDialog: null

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

    // The dialog named `name` under `owner`, once opened; its texts are judged on the popup's own
    // item, where its title, message and buttons are laid out.
    function openedDialog(owner, name) {
        const dialog = findChild(owner, name);
        verify(dialog, "no dialog named " + name);
        tryCompare(dialog, "opened", true);
        openDialog = dialog;
        return dialog.contentItem.parent;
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
        case "large-files-confirmation": {
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
            const list = child(shell, "largestListView");
            list.presenter.requestMoveToTrash(0);
            return openedDialog(list, "cleanupConfirmationDialog");
        }
        case "collector-confirmation": {
            CollectorBarFixture.collect(viewModel, ["/home/user/Downloads/collected.bin"], 250e6);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
            tryVerify(() => shell.collectorBar !== null && shell.collectorBar.height > 0, 5000);
            shell.collectorBar.presenter.confirmation.requestCollectorDeletion();
            return openedDialog(shell.collectorBar, "cleanupConfirmationDialog");
        }
        case "duplicates":
            DuplicateReviewFixture.showCompleted(viewModel);
            open(shell, viewModel, "duplicates");
            return shell;
        case "duplicates-confirmation": {
            DuplicateReviewFixture.showCompleted(viewModel);
            open(shell, viewModel, "duplicates");
            tryVerify(() => findChild(shell, "duplicateReviewWorkspaceView") !== null, 5000);
            const view = findChild(shell, "duplicateReviewWorkspaceView");
            view.isMoveToTrashConfirmationPresented = true;
            return openedDialog(view, "moveToTrashAlert");
        }
        case "uninstall-confirmation":
            AppUninstallerFixture.hideTips(viewModel);
            AppUninstallerFixture.showRemovalPlan(viewModel, true, "com.example.languages.tool");
            AppUninstallerFixture.openWorkspace(viewModel);
            tryVerify(() => findChild(shell, "appUninstallConfirmationSheet") !== null, 5000);
            viewModel.uninstaller.requestAppUninstallConfirmation("deletePermanently");
            return openedDialog(shell, "appUninstallConfirmationSheet");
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
        case "reports-delete":
            ReportsFixture.showLatestScan(viewModel);
            ReportsFixture.storeSnapshots(viewModel, 2);
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
            open(shell, viewModel, "reports");
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
            child(shell, "deleteSnapshotButton").clicked();
            return openedDialog(shell, "reportsDeleteDialog");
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
                         "large-files", "large-files-confirmation", "collector-bar",
                         "collector-confirmation", "duplicates", "duplicates-confirmation",
                         "app-uninstaller", "uninstall-confirmation", "dev-cleanup",
                         "guided-sheet", "reports", "reports-delete", "permissions",
                         "integrations", "settings"];
        const rows = [];
        for (const screen of screens)
            for (const size of [[1120, 720], [1440, 900]])
                rows.push({tag: screen + "-" + size[0] + "x" + size[1], screen: screen,
                           width: size[0], height: size[1]});
        return rows;
    }

    function closeWindow(shell) {
        RootShellFixture.showInLanguage(shell.viewModel, "en");
        if (openDialog !== null) {
            openDialog.close();
            tryCompare(openDialog, "visible", false);
            openDialog = null;
        }
        shell.destroy();
        wait(0);
    }

    // The window is the shell's size, so that a sheet or dialog centred in its overlay is laid
    // out for the window size of the row.
    function sizeWindow(width, height) {
        testCase.Window.window.width = width;
        testCase.Window.window.height = height;
        testCase.width = width;
        testCase.height = height;
    }

    function cleanup() {
        sizeWindow(1440, 900);
    }

    function makeShell(row) {
        // The window's menu bar (28 high) takes its part of the window's height.
        sizeWindow(row.width, row.height - 28);
        const shell = shellComponent.createObject(testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: row.width,
            height: row.height - 28
        });
        verify(shell);
        return shell;
    }

    // The texts under `judged` that are cut in `code`, each named with its language and screen;
    // the window is saved as `name` when one is given.
    function cutTextsIn(shell, judged, row, code, name) {
        // A text that grows re-lays its row on a later frame, once its font is in.
        let cut = [];
        for (let frame = 0; frame < 12; ++frame) {
            wait(50);
            verify(TestFrames.render(shell), row.screen + " draws in " + code);
            cut = LayoutChecks.cutTexts(judged);
            if (cut.length === 0)
                break;
        }
        if (name)
            TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/" + name + ".png");
        cut = cut.concat(cutTextsBelowTheFold(shell, judged, code, row.screen));
        return cut.filter((text, index) => cut.indexOf(text) === index)
                  .map(text => code + ", " + row.screen + ": " + text);
    }

    // What a user who scrolls each scrolling view of the screen page by page sees cut; each view
    // is scrolled back to where it was.
    function cutTextsBelowTheFold(shell, judged, code, screen) {
        let cut = [];
        for (const scroller of LayoutChecks.verticalScrollers(judged)) {
            const start = scroller.contentY;
            const end = scroller.originY + scroller.contentHeight - scroller.height;
            // A page leaves a fifth of the one before in view; at most eight pages are judged.
            const step = Math.max(1, scroller.height * 0.8);
            for (let page = 1; page <= 8 && scroller.originY + (page - 1) * step < end; ++page) {
                scroller.contentY = Math.min(end, scroller.originY + page * step);
                verify(TestFrames.render(shell), screen + " draws scrolled in " + code);
                cut = cut.concat(LayoutChecks.cutTexts(judged));
            }
            scroller.contentY = start;
        }
        return cut;
    }

    // Each language in a window of its own, as a user who starts in it meets the screen.
    function test_noTextIsCut(row) {
        let faults = [];
        for (const code of languages) {
            const shell = makeShell(row);
            try {
                RootShellFixture.showInLanguage(shell.viewModel, code);
                const judged = arrange(shell, row.screen);
                faults = faults.concat(cutTextsIn(shell, judged, row, code,
                                                  "languages-" + row.tag + "-" + code));
            } finally {
                closeWindow(shell);
            }
        }
        verify(faults.length === 0, "\n" + faults.join("\n"));
    }

    function test_noTextIsCutAfterASwitch_data() {
        return test_noTextIsCut_data();
    }

    // Each language chosen in turn while the screen is shown, laid out in English first: what
    // was laid out for the words before must make room for the new ones.
    function test_noTextIsCutAfterASwitch(row) {
        const shell = makeShell(row);
        let faults = [];
        try {
            const judged = arrange(shell, row.screen);
            faults = cutTextsIn(shell, judged, row, "en", "");
            for (const code of languages.slice(1).concat(["en"])) {
                RootShellFixture.showInLanguage(shell.viewModel, code);
                // Two are kept to look at: a long Cyrillic and a long Latin one.
                const name = ["ru", "es"].includes(code)
                             ? "languages-switched-" + row.tag + "-" + code : "";
                faults = faults.concat(cutTextsIn(shell, judged, row, code, name));
            }
        } finally {
            closeWindow(shell);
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

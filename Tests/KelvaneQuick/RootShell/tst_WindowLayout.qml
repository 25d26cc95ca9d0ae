import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages
import "../DesignSystem/TestHelpers.js" as Helpers
import "ScreenWindows.js" as ScreenWindows

// The whole window as a user meets it: the shell with Home (first run, first scan, returning)
// and Disk Analysis (Overview idle, running and with a result, the Disk Map in both modes, Large
// Files) and Reports (no snapshots, a compared pair, a comparison drilled one level, duplicate
// evidence), at the smallest, the usual and a large window size, light and dark. Nothing may overlap or leave
// the window; each state is saved as window-<state>-<size>-<scheme>-<scale>.png. ctest runs this
// file at 100 % and at 150 % text scale.
TestCase {
    id: testCase
    name: "WindowLayout"
    when: windowShown
    visible: true
    // The largest window the rows ask for, so that none is cut by the test's own.
    width: 1600
    height: 1000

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

    Component {
        id: faultyLayout

        Item {
            width: 200
            height: 100

            Row {
                spacing: -10

                Rectangle {
                    objectName: "first"
                    width: 50
                    height: 20
                }
                Rectangle {
                    objectName: "second"
                    width: 50
                    height: 20
                }
            }
            Text {
                objectName: "squeezed"
                y: 40
                width: 30
                text: "A label far wider than its box"
            }
            Rectangle {
                objectName: "escaping"
                x: 180
                y: 60
                width: 40
                height: 20
            }
        }
    }

    // The checks can fail: each kind of fault of a small fixture is reported, and only those.
    function test_theChecksSeeOverlapsOverflowAndEscapes() {
        const faults = LayoutChecks.layoutFaults(createTemporaryObject(faultyLayout, testCase));
        compare(faults.length, 3, faults.join("\n"));
        verify(faults.some(fault => fault.startsWith("first overlaps second")));
        verify(faults.some(fault => fault.startsWith("escaping leaves the window")));
        verify(faults.some(fault => fault.includes("does not fit its box")));
    }

    Component {
        id: iconHolder

        Rectangle {
            width: 40
            height: 40
            color: "white"

            // At whole device pixels at 100 % and at 150 %.
            SymbolIcon {
                x: 12
                y: 12
                symbol: "house.fill"
                size: 14
                color: "black"
            }
        }
    }

    // The house keeps a sixteenth of its height free above and below: drawn at its size, its ink
    // starts inside the icon's square. An icon drawn too large at a text scale is cut at the top.
    function test_symbolIconsAreDrawnAtTheirSizeAtAnyScale() {
        const holder = createTemporaryObject(iconHolder, testCase);
        TestFrames.render(holder);
        const ink = TestFrames.inkBounds(holder);
        verify(ink.width > 0, "the icon drew nothing");
        verify(ink.y > 12.4, "ink from " + ink.y);
        verify(ink.y + ink.height < 26 - 0.4, "ink to " + (ink.y + ink.height));
    }

    function arrange(shell, state) {
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        HomeReturningFixture.setSystemDiskSpace(viewModel, 120e9, 500e9);
        if (state === "home-first-scan")
            HomeFirstRunFixture.startScanWithoutRuntime(viewModel);
        if (state === "home-returning" || state === "overview-result")
            DiskAnalysisFixture.setIdleWithSession(viewModel, 37);
        if (state === "overview-running")
            DiskAnalysisFixture.setScanning(viewModel, 12000, 48000, 3200000000);
        if (state.startsWith("disk-map"))
            DiskMapFixture.publishHomeTree(viewModel);
        if (state === "large-files")
            LargestListFixture.showListedItems(viewModel);
        const tab = state.startsWith("disk-map") ? "diskMap"
                                                 : state === "large-files" ? "largest" : "scan";
        if (!state.startsWith("home"))
            CollectorBarFixture.showDiskAnalysisTab(viewModel, tab);
        if (state === "disk-map-treemap")
            mouseClick(child(shell, "treemapOption"));
        if (state.startsWith("disk-map"))
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount > 0,
                      5000);
    }

    function arrangeReports(shell, state) {
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        ReportsFixture.hideTips(viewModel);
        ReportsFixture.showLatestScan(viewModel);
        if (state !== "reports-empty")
            ReportsFixture.storeSnapshots(viewModel, 2);
        if (state === "reports-duplicates")
            ReportsFixture.showDuplicateReport(viewModel);
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        mouseClick(child(shell, "sidebarRow_reports"));
        const view = child(shell, "reportsWorkspaceView");
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        if (state === "reports-drilled") {
            const row = child(view, "diffRow_1");
            verify(row.canDrillInto);
            child(row, "showInsideButton").clicked();
            tryCompare(view.presenter.breadcrumb, "count", 2);
        }
    }

    function test_nothingOverlapsOrLeavesTheWindow_data() {
        const states = ["shell", "home-first-run", "home-first-scan", "home-returning",
                        "overview-idle", "overview-running", "overview-result", "disk-map-sunburst",
                        "disk-map-treemap", "large-files", "reports-empty", "reports-pair",
                        "reports-drilled", "reports-duplicates"];
        const rows = [];
        for (const state of states)
            for (const size of [[1120, 720], [1440, 900], [1600, 1000]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_nothingOverlapsOrLeavesTheWindow(row) {
        // The window's menu bar (28 high) takes its part of the window's height.
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: row.width,
            height: row.height - 28
        });
        verify(shell);
        // The shell binds the theme to the stored preference.
        shell.viewModel.settings.appAppearancePreference = row.scheme;
        compare(Theme.isDark, row.scheme === "dark");
        if (row.state.startsWith("reports"))
            arrangeReports(shell, row.state);
        else if (row.state !== "shell")
            arrange(shell, row.state);
        else
            shell.viewModel.frame.isHybridProbeRunning = true;
        wait(50);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/window-" + row.tag
                                     + "-" + scale + ".png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
        // The sidebar's last destination is in view, not scrolled under its foot.
        const sidebar = child(shell, "sidebar");
        const last = child(shell, "sidebarRow_settings");
        verify(last.mapToItem(sidebar, 0, 0).y + last.height <= sidebar.height + 0.5,
               "the last row ends at " + (last.mapToItem(sidebar, 0, 0).y + last.height) + " of "
               + sidebar.height);
        if (row.width === 1120 && row.scheme === "light" && Screen.devicePixelRatio === 1)
            Languages.verifyInLanguages(testCase, shell, shell.viewModel,
                                        "window-" + row.state + "-1120x720", RootShellFixture,
                                        TestFrames, TestFolders);
        shell.viewModel.frame.isHybridProbeRunning = false;
    }

    readonly property var destinations: ["home", "storageCleanup", "duplicates", "appUninstaller",
                                         "devCleanup", "reports", "permissions", "integrations",
                                         "settings"]

    // Every scrolling view of the workspace that is not at its start, by name and offset.
    function scrolledViews(item) {
        const found = [];
        if (item.contentY !== undefined && item.originY !== undefined && item.visible
            && item.contentHeight > item.height + 0.5 && item.contentY > item.originY + 0.5)
            found.push(LayoutChecks.describe(item) + " at " + (item.contentY - item.originY));
        for (const next of LayoutChecks.childrenOf(item))
            found.push(...scrolledViews(next));
        return found;
    }

    // 1120 × 720 at 150 %, 1600 × 1000 at 150 % and 1280 × 800 at 125 % leave the window about
    // 744 × 478, 1063 × 649 and 1020 × 610 layout units; the smallest and the usual window
    // besides. The layout takes the window's size, so nothing of any workspace reaches past the
    // window's right edge, and every workspace opens at the top of its page, tips on and with an
    // app plan and developer profiles to show.
    function test_everyWorkspaceFitsTheWindowAndOpensAtItsTop_data() {
        const rows = [];
        for (const size of [[744, 478], [1063, 649], [1020, 610], [1120, 720], [1440, 900]])
            for (const destination of destinations)
                rows.push({tag: destination + "-" + size[0] + "x" + size[1], width: size[0],
                           height: size[1], destination: destination});
        return rows;
    }

    function test_everyWorkspaceFitsTheWindowAndOpensAtItsTop(row) {
        const shell = makeShellForScreen(row);
        compare(shell.width, row.width, "the content scrolls sideways");
        compare(shell.height, row.height - 28, "the content scrolls up and down");
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        if (row.destination === "appUninstaller") {
            AppUninstallerFixture.showInstalledApps(viewModel);
            AppUninstallerFixture.showPlan(viewModel, "groups");
        } else if (row.destination === "devCleanup") {
            DevCleanupFixture.showProfiles(viewModel);
        }
        mouseClick(child(shell, "sidebarRow_" + row.destination));
        // The workspace built, its lists loaded and any tip placed.
        wait(500);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/window-opened-"
                                     + row.tag + "-" + scale + ".png"));
        compare(scrolledViews(child(shell, "workspaceHost")).join("\n"), "");
        const right = LayoutChecks.layoutFaults(shell).filter(fault => {
            const rect = JSON.parse(fault.substring(fault.lastIndexOf("{")) || "{}");
            return fault.indexOf(" leaves the window: ") >= 0 && rect.x + rect.width > shell.width + 0.5;
        });
        compare(right.join("\n"), "");
    }

    // In the window a 1120 × 720 screen at 150 % text leaves, the rows above the Large Files tab
    // and above the developer profiles no longer leave their lists a sliver: the page scrolls
    // over those rows instead.
    function test_aShortWindowLeavesTheListsTheirRoom_data() {
        const rows = [];
        for (const size of [[744, 478], [1440, 900]])
            for (const page of [["storageCleanup", "largestListView", 360],
                                ["devCleanup", "devCleanupList", 320]])
                rows.push({tag: page[0] + "-" + size[0] + "x" + size[1], width: size[0],
                           height: size[1], destination: page[0], list: page[1],
                           room: page[2]});
        return rows;
    }

    function test_aShortWindowLeavesTheListsTheirRoom(row) {
        const shell = makeShellForScreen(row);
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        if (row.destination === "devCleanup") {
            DevCleanupFixture.showProfiles(viewModel);
        } else {
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
        }
        mouseClick(child(shell, "sidebarRow_" + row.destination));
        tryVerify(() => Helpers.findChild(shell, row.list) !== null, 5000);
        wait(300);
        const list = child(shell, row.list);
        verify(list.height >= row.room, row.list + " is " + list.height + " tall");
    }

    // The figures above the Large Files list and the developer profiles' filter chips wrap into
    // rows in a narrow window instead of running past their panel's edge, where they were cut.
    function test_rowsOfCardsAndChipsWrapInASmallWindow_data() {
        const rows = [];
        for (const page of ["storageCleanup", "devCleanup"])
            for (const size of [[744, 478], [1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: page + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               page: page, width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_rowsOfCardsAndChipsWrapInASmallWindow(row) {
        const shell = makeShellForScreen(row);
        const viewModel = shell.viewModel;
        viewModel.settings.appAppearancePreference = row.scheme;
        HomeFirstRunFixture.setRestored(viewModel, true);
        const largest = row.page === "storageCleanup";
        if (largest) {
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
        } else {
            DevCleanupFixture.showProfiles(viewModel);
        }
        mouseClick(child(shell, "sidebarRow_" + row.page));
        const rowName = largest ? "largestMetricsStrip" : "devCleanupFilterChips";
        tryVerify(() => Helpers.findChild(shell, rowName) !== null, 5000);
        wait(300);
        const panel = child(shell, largest ? "largestSections" : "devCleanupFilterPanel");
        const cards = child(shell, rowName);
        if (largest)
            ScrollReveal.reveal(cards, child(shell, "largestScroller"));
        ScrollReveal.reveal(cards, child(shell, "workspacePageScroller"));
        wait(50);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/window-wrapped-"
                                     + row.tag + "-" + scale + ".png"));
        const names = largest ? ["largestLoadedMetric", "largestLatencyMetric",
                                 "largestCandidatesMetric", "largestCollectorMetric"]
                              : [0, 1, 2, 3, 4, 5].map(index => "devCleanupFilterChip" + index);
        for (const name of names) {
            const card = Helpers.findChild(cards, name);
            // The profiles' ecosystems set how many chips there are; the first two at least.
            if (card === null && names.indexOf(name) >= 2)
                continue;
            verify(card, name);
            const rect = LayoutChecks.rectOf(card, panel);
            verify(rect.x >= 0 && rect.x + rect.width <= panel.width + 0.5,
                   name + " reaches past its panel: " + JSON.stringify(rect) + " of "
                   + panel.width);
        }
    }

    function makeShellForScreen(row) {
        return ScreenWindows.makeShell(testCase, shellComponent,
                                       {viewModel: RootShellFixture.makeViewModel()}, row.width,
                                       row.height);
    }

    // How far `item` reaches past the part of `view` that is in sight (0 where it is whole).
    function reachPast(item, view) {
        const rect = LayoutChecks.rectOf(item, view);
        return Math.max(0, -rect.y, rect.y + rect.height - view.height);
    }

    // Near the end at once (a long page), the last stretch with the wheel.
    function wheelToTheEnd(item, view) {
        const end = view.originY + view.contentHeight - view.height;
        view.contentY = Math.max(view.originY, end - 200);
        for (let turn = 0; turn < 40 && view.contentY < end - 0.5; ++turn) {
            mouseWheel(item, item.width / 2, item.height / 2, 0, -120);
            wait(30);
        }
        tryCompare(view, "contentY", end, 2000, LayoutChecks.describe(view)
                   + " stops short of its end");
    }

    // A 1120 × 720 screen at 150 % text leaves the window 744 × 478 layout units. The shell fits
    // that window: the header strip and the sidebar stay in place, the Duplicates page scrolls
    // with the wheel in its own area to its last buttons, which stand inside their section, the
    // sidebar scrolls on its own to its last line, and Tab scrolls the control it reaches into
    // view in either of them. In English, light, and in German, whose button texts are longer,
    // dark.
    function test_aSmallWindowScrollsEachAreaToItsEnd_data() {
        const rows = [];
        for (const size of [[744, 478], [1063, 649], [1120, 720], [1440, 900]])
            for (const scheme of ["light", "dark"])
                rows.push({tag: size[0] + "x" + size[1] + "-" + scheme, width: size[0],
                           height: size[1], scheme: scheme,
                           language: scheme === "light" ? "en" : "de"});
        return rows;
    }

    function test_aSmallWindowScrollsEachAreaToItsEnd(row) {
        const shell = makeShellForScreen(row);
        compare(shell.height, row.height - 28, "the window's content scrolls as a whole");
        const viewModel = shell.viewModel;
        viewModel.settings.appAppearancePreference = row.scheme;
        HomeFirstRunFixture.setRestored(viewModel, true);
        DuplicateReviewFixture.showCompleted(viewModel);
        RootShellFixture.showInLanguage(viewModel, row.language);
        mouseClick(child(shell, "sidebarRow_duplicates"));
        tryVerify(() => Helpers.findChild(shell, "duplicateReviewWorkspaceView") !== null, 5000);
        const view = child(shell, "duplicateReviewWorkspaceView");
        const page = view.scroller;
        wait(100);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        const shot = TestFolders.screenshotFolder + "/window-small-" + row.tag + "-" + scale;
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, shot + "-top.png"));

        wheelToTheEnd(view, page);
        const sidebar = child(shell, "sidebar");
        const sidebarScroller = child(shell, "sidebarScroller");
        wheelToTheEnd(sidebar, sidebarScroller);
        wait(50);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, shot + "-end.png"));
        compare(LayoutChecks.rectOf(child(shell, "headerStrip"), shell).y, 0);
        compare(LayoutChecks.rectOf(sidebar, shell).y + sidebar.height, shell.height);
        const pageBottom = LayoutChecks.rectOf(page, shell).y + page.height;
        verify(pageBottom <= shell.height + 0.5, "the page ends at " + pageBottom);
        const section = child(view, "duplicateReviewFileSelectionSection");
        for (const name of ["previewRemovalButton", "moveSelectedButton"]) {
            const button = child(view, name);
            compare(reachPast(button, page), 0, name + " is out of the page's view");
            const rect = LayoutChecks.rectOf(button, section);
            verify(rect.x >= 0 && rect.x + rect.width <= section.width + 0.5,
                   name + " reaches past its section: " + JSON.stringify(rect));
        }
        compare(reachPast(child(shell, "appearanceControl"), sidebar), 0,
                "the sidebar's last line is cut");

        const firstRow = child(shell, "sidebarRow_home");
        firstRow.forceActiveFocus(Qt.TabFocusReason);
        tryVerify(() => reachPast(firstRow, sidebar) === 0, 1000, "Tab left the row out of view");
        page.contentY = 0;
        const preview = child(view, "previewRemovalButton");
        preview.forceActiveFocus(Qt.TabFocusReason);
        tryVerify(() => reachPast(preview, page) === 0, 1000, "Tab left the button out of view");
        RootShellFixture.showInLanguage(viewModel, "en");
    }

    function test_theDiskAnalysisCoachMarkCoversNoControl_data() {
        return [[1120, 720], [1440, 900]].map(size => ({tag: size[0] + "x" + size[1],
                                                        width: size[0], height: size[1]}));
    }

    // The first visit's tip points at the tabs from beside or below them: it covers none of the
    // screen's controls, the tabs included, and stays inside the window.
    function test_theDiskAnalysisCoachMarkCoversNoControl(row) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: row.width,
            height: row.height - 28
        });
        HomeFirstRunFixture.setRestored(shell.viewModel, true);
        DiskAnalysisFixture.setTipsEnabled(shell.viewModel, true);
        CollectorBarFixture.showDiskAnalysisTab(shell.viewModel, "scan");
        // The frame's own card, not that of the Overview's overlay inside it.
        const overlay = child(shell, "diskAnalysisCoachMarkOverlay");
        const layer = Array.from(overlay.children).find(item => item.objectName === "coachMarkLayer");
        const card = child(layer, "coachMarkCard");
        tryVerify(() => card.shown, 5000);
        // Its fade-in.
        wait(300);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/window-coach-mark-" + row.tag + "-" + scale + ".png"));
        const rect = LayoutChecks.rectOf(card, shell);
        verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= shell.width
               && rect.y + rect.height <= shell.height, "the card is at " + JSON.stringify(rect));
        compare(LayoutChecks.coveredControls(shell, rect, card).join(", "), "");
    }

    function test_theAppUninstallerCoachMarkCoversNoText_data() {
        return [[1120, 720], [1440, 900]].map(size => ({tag: size[0] + "x" + size[1],
                                                        width: size[0], height: size[1]}));
    }

    // The first visit's review-plan tip points at the plan column from room made above it,
    // whichever layout class the window leaves the workspace: it covers no text or control (the
    // header's subtitle included) and stays inside the window.
    function test_theAppUninstallerCoachMarkCoversNoText(row) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: row.width,
            height: row.height - 28
        });
        HomeFirstRunFixture.setRestored(shell.viewModel, true);
        AppUninstallerFixture.showInstalledApps(shell.viewModel);
        AppUninstallerFixture.openWorkspace(shell.viewModel);
        const overlay = child(shell, "appUninstallerCoachMarkOverlay");
        const layer = Array.from(overlay.children).find(item => item.objectName === "coachMarkLayer");
        const card = child(layer, "coachMarkCard");
        // Where the plan scrolls with the page, the page opens at its top and the card shows
        // once the plan is scrolled to.
        const page = findChild(shell, "appUninstallerStackedPage");
        if (page !== null) {
            tryVerify(() => page.roomAbovePlan > 0, 5000);
            wait(300);
            verify(!card.shown, "the tip shows before its plan is in view");
            page.scrollPlanIntoView(page.roomAbovePlan);
        }
        tryVerify(() => card.shown, 5000);
        // Its fade-in.
        wait(300);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/window-uninstaller-tip-" + row.tag + "-" + scale + ".png"));
        const rect = LayoutChecks.rectOf(card, shell);
        verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= shell.width
               && rect.y + rect.height <= shell.height, "the card is at " + JSON.stringify(rect));
        const subtitle = LayoutChecks.rectOf(child(shell, "appUninstallerSubtitle"), shell);
        verify(!LayoutChecks.overlaps(rect, subtitle), "the card covers the subtitle");
        compare(LayoutChecks.coveredControls(shell, rect, card).join(", "), "");
        compare(LayoutChecks.coveredTexts(shell, rect, card).join(", "), "");
    }

    function test_theCollectorBarLeavesThePageInView_data() {
        const rows = [];
        for (const state of ["large-files", "disk-map-sunburst", "disk-map-treemap"])
            for (const scheme of ["light", "dark"])
                rows.push({tag: state + "-" + scheme, state: state, scheme: scheme});
        return rows;
    }

    // The part of `item` that is shown above the bar, inside every clipping view around it.
    function shownAboveBar(item, shell, barTop) {
        let rect = LayoutChecks.rectOf(item, shell);
        for (let next = item.parent; next !== null && next !== shell; next = next.parent) {
            if (next.clip)
                rect = LayoutChecks.intersection(rect, LayoutChecks.rectOf(next, shell));
        }
        return LayoutChecks.intersection(rect, {x: 0, y: 0, width: shell.width, height: barTop});
    }

    function isWhollyShown(item, shell, barTop) {
        const shown = shownAboveBar(item, shell, barTop);
        return shown.width >= item.width - 0.5 && shown.height >= item.height - 0.5;
    }

    // With ten items collected at the usual window size, the page keeps its height and scrolls
    // above the bar by the bar's height: scrolled down, Large Files shows five whole rows above
    // the bar and the Disk Map its whole map and rows of the folder's contents.
    function test_theCollectorBarLeavesThePageInView(row) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: 1440,
            height: 900 - 28
        });
        const viewModel = shell.viewModel;
        viewModel.settings.appAppearancePreference = row.scheme;
        ReportsFixture.hideTips(viewModel);
        const paths = [];
        for (let index = 0; index < 10; ++index)
            paths.push("/home/user/Downloads/collected-" + index + ".bin");
        CollectorBarFixture.collect(viewModel, paths, 250e6);
        arrange(shell, row.state);
        tryVerify(() => shell.collectorBar !== null && shell.collectorBar.height > 0, 5000);
        const barTop = LayoutChecks.rectOf(shell.collectorBar, shell).y;
        const page = child(shell, "workspacePageScroller");
        verify(page.interactive, "the page does not scroll above the bar");
        verify(child(shell, "workspacePageScrollBar").visible);
        page.contentY = page.contentHeight - page.height;
        if (row.state === "large-files") {
            const list = child(shell, "largestList");
            const scroller = child(shell, "largestScroller");
            tryVerify(() => findChild(list, "largestRow_4") !== null);
            scroller.contentY = Math.min(list.y, scroller.contentHeight - scroller.height);
            for (let index = 0; index < 5; ++index)
                verify(isWhollyShown(child(list, "largestRow_" + index), shell, barTop),
                       "row " + index + " is not in view above the bar");
        } else {
            verify(isWhollyShown(child(shell, "diskMapCanvasArea"), shell, barTop),
                   "the map is cut: " + JSON.stringify(shownAboveBar(
                       child(shell, "diskMapCanvasArea"), shell, barTop)));
            for (let index = 0; index < 2; ++index)
                verify(shownAboveBar(child(shell, "contentsRow_" + index), shell, barTop).height
                       > 0, "contents row " + index + " is not in view");
        }
        wait(50);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/window-collector-open-"
                                     + row.tag + "-" + scale + ".png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
    }

    // The first result replaces the first scan's screen in whatever window: Home opens it at its
    // top, with the headline in view, though the guided start was scrolled down to its start
    // button and the focus went on to the result's first button. A keyboard user, whose ring is
    // on that button, sees the button instead. In English, light, and in Japanese, dark.
    function test_theFirstResultOpensAtItsHeadline_data() {
        const rows = [];
        for (const size of [[744, 478], [1120, 720], [1440, 900]])
            for (const scheme of ["light", "dark"])
                for (const keyboard of [false, true])
                    rows.push({tag: size[0] + "x" + size[1] + "-" + scheme
                                    + (keyboard ? "-keyboard" : "-pointer"),
                               width: size[0], height: size[1], scheme: scheme,
                               keyboard: keyboard});
        return rows;
    }

    function test_theFirstResultOpensAtItsHeadline(row) {
        const shell = makeShellForScreen(row);
        const viewModel = shell.viewModel;
        viewModel.settings.appAppearancePreference = row.scheme;
        RootShellFixture.showInLanguage(viewModel, row.scheme === "dark" ? "ja" : "en");
        DiskAnalysisFixture.setTipsEnabled(viewModel, false);
        HomeFirstRunFixture.setRestored(viewModel, true);
        const view = child(shell, "homeDashboardView");
        tryCompare(view, "loadedMode", "firstRun");
        const start = child(view.screen, "primaryStartButton");
        start.forceActiveFocus(row.keyboard ? Qt.TabFocusReason : Qt.MouseFocusReason);
        wait(50);
        const page = view.scroller;
        page.contentY = Math.max(page.originY, Math.min(
            start.mapToItem(page.contentItem, 0, 0).y - 40, page.contentHeight - page.height));
        DiskAnalysisFixture.setScanning(viewModel, 12345, 40000, 2500000000);
        tryCompare(view, "loadedMode", "firstScanRunning");
        DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
        tryCompare(view, "loadedMode", "firstResultReveal");
        // The focus moved and the workspace revealed it.
        wait(100);
        TestFrames.render(shell);
        const scale = Math.round(Screen.devicePixelRatio * 100);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/window-first-result-"
                                     + row.tag + "-" + scale + ".png"));
        const openMap = child(view.screen, "openDiskMapButton");
        verify(openMap.activeFocus);
        if (!row.keyboard)
            compare(page.contentY, page.originY, "the first result opens scrolled");
        const shown = row.keyboard ? openMap : child(view.screen, "resultTitle");
        compare(reachPast(shown, page), 0, shown.objectName + " is out of the page's view");
        // The ring's button is scrolled to only as far as it needs from the top (with the
        // reveal's margin), so as much of the headline stays in view as the button leaves.
        const buttonEndFromTop = openMap.mapToItem(page.contentItem, 0, 0).y + openMap.height
                                 - page.originY;
        if (row.keyboard)
            compare(page.contentY, page.originY + Math.max(0, buttonEndFromTop + 8 - page.height),
                    "the page scrolled further than the focused button needs");
        RootShellFixture.showInLanguage(viewModel, "en");
    }
}

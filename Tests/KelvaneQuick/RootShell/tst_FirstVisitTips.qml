import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/TestHelpers.js" as Helpers
import "ScreenWindows.js" as ScreenWindows

// The tip a screen shows on its first visit, in the whole window at the smallest and the usual
// size, light and dark: the card stays inside the window, meets no control or text of the screen
// (its anchor included) and lies next to its anchor, in the room the screen keeps for it. A tip
// of a scrolled page moves with its anchor. Each is saved as first-visit-tip-<screen>-<size>-
// <scheme>.png.
TestCase {
    id: testCase
    name: "FirstVisitTips"
    when: windowShown
    visible: true
    width: 1440
    height: 900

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

    // The screen's own overlay: the one whose tip has `anchorID`.
    function overlayWithTip(shell, anchorID) {
        const found = [];
        function visit(item) {
            if (item.anchorID === anchorID && item.tip !== undefined)
                found.push(item);
            for (const next of Array.from(item.children))
                visit(next);
        }
        visit(shell);
        verify(found.length === 1, found.length + " overlays point at " + anchorID);
        return found[0];
    }

    function cardOf(overlay) {
        const layer = Array.from(overlay.children).find(item => item.objectName === "coachMarkLayer");
        return child(layer, "coachMarkCard");
    }

    function openScreen(shell, screen) {
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        DiskAnalysisFixture.setTipsEnabled(viewModel, true);
        if (screen === "reports") {
            ReportsFixture.showLatestScan(viewModel);
            ReportsFixture.storeSnapshots(viewModel, 2);
            ReportsFixture.showDuplicateReport(viewModel);
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
            mouseClick(child(shell, "sidebarRow_reports"));
            tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        } else if (screen === "disk-map") {
            DiskMapFixture.publishHomeTree(viewModel);
            DiskMapFixture.activateInspectTip(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "diskMap");
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount > 0,
                      5000);
        } else if (screen === "disk-analysis-map") {
            // The workspace's own first tip once a result exists, shown on the map it points at.
            DiskAnalysisFixture.completeScan(viewModel, DiskMapFixture.homePath());
            DiskMapFixture.publishHomeTree(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "diskMap");
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount > 0,
                      5000);
        } else if (["largest-filters", "largest-selection", "collector"].includes(screen)) {
            // The Large Files tips follow the workspace's own, each beside the panel it explains;
            // the collector bar's tip follows them once items are collected.
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
            if (screen === "largest-selection")
                DiskAnalysisFixture.setActiveCoachMark(viewModel, "largestSelection");
            LargestListFixture.showListedItems(viewModel);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "largest");
            if (screen === "collector") {
                DiskAnalysisFixture.markStepSeen(viewModel, "largest");
                const home = CollectorBarFixture.homePath(viewModel);
                CollectorBarFixture.collect(viewModel, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map(
                                                index => home + "/Downloads/archive-" + index
                                                         + ".zip"),
                                            40000000);
                CollectorBarFixture.handOverCollectorTip(viewModel);
            }
        } else if (screen === "permissions") {
            // The launch's own check first, so that the fixture's results stay.
            tryVerify(() => !viewModel.settings.isPermissionsRefreshing, 5000);
            PermissionsFixture.showState(viewModel, "blocked");
            PermissionsFixture.openPermissions(viewModel);
            PermissionsFixture.clearActiveTip(viewModel);
        } else if (screen === "app-uninstaller") {
            // A plan with its rows, which fill the page below the plan's overview.
            AppUninstallerFixture.showInstalledApps(viewModel);
            AppUninstallerFixture.showPlan(viewModel, "groups");
            AppUninstallerFixture.openWorkspace(viewModel);
        } else if (screen === "dev-cleanup") {
            DevCleanupFixture.showProfiles(viewModel);
            DevCleanupFixture.openDevCleanup(viewModel);
        } else if (screen.startsWith("overview-")) {
            // No result yet: the Overview's own two tips follow the workspace's.
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
            if (screen === "overview-start")
                DiskAnalysisFixture.setActiveCoachMark(viewModel, "scanStart");
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "scan");
        }
    }

    readonly property var tipAnchors: ({
        "reports": "reportsSnapshot",
        "disk-map": "diskMapInspect",
        "disk-analysis-map": "diskMapInspect",
        "largest-filters": "largestFilters",
        "largest-selection": "largestSelection",
        "collector": "collectorBridge",
        "permissions": "permissionsGrantAccess",
        "app-uninstaller": "appUninstallerReviewPlan",
        "dev-cleanup": "devCleanupRiskReview",
        "overview-source": "scanSource",
        "overview-start": "scanStart"
    })

    function makeShell(width, height, scheme) {
        // The window's menu bar (28 high) takes its part of the window's height.
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: width,
            height: height - 28
        });
        shell.viewModel.settings.appAppearancePreference = scheme;
        return shell;
    }

    function makeShellForScreen(width, height, scheme) {
        const shell = ScreenWindows.makeShell(testCase, shellComponent,
                                              {viewModel: RootShellFixture.makeViewModel()},
                                              width, height);
        shell.viewModel.settings.appAppearancePreference = scheme;
        return shell;
    }

    function shownCard(shell, screen) {
        // The uninstaller's page opens at its top; where its plan scrolls with the page, its
        // card shows once the user scrolls to the room kept above the plan.
        const page = screen === "app-uninstaller" ? findChild(shell, "appUninstallerStackedPage")
                                                  : null;
        if (page !== null) {
            tryVerify(() => page.roomAbovePlan > 0, 5000);
            // Its inventory loaded, as a user sees it before scrolling.
            wait(300);
            compare(page.list.contentY, page.list.originY, "the page does not open at its top");
            page.scrollPlanIntoView(page.roomAbovePlan);
        }
        const overlay = overlayWithTip(shell, tipAnchors[screen]);
        const card = cardOf(overlay);
        tryVerify(() => card.shown, 5000);
        // Its fade-in, and any scroll that brings the anchor into view.
        wait(300);
        return card;
    }

    // In English, and in Japanese, whose texts stand taller, in the window a 1120 × 720 screen
    // leaves at 150 % text, dark. The Overview's tips also in the window a 1440 × 900 screen
    // leaves at 150 % text, and in Spanish, whose texts run longest, at every size.
    function test_theTipCoversNothing_data() {
        const rows = [];
        const add = (screen, size, scheme, language) =>
            rows.push({tag: screen + "-" + size[0] + "x" + size[1] + "-" + scheme
                            + (language === "en" ? "" : "-" + language),
                       screen: screen, width: size[0], height: size[1], scheme: scheme,
                       language: language});
        for (const screen of Object.keys(tipAnchors)) {
            const overview = screen.startsWith("overview-");
            const sizes = overview ? [[744, 478], [960, 600], [1120, 720], [1440, 900]]
                                   : [[744, 478], [1120, 720], [1440, 900]];
            for (const size of sizes) {
                for (const scheme of ["light", "dark"])
                    add(screen, size, scheme, size[0] < 1120 && scheme === "dark" ? "ja" : "en");
                if (overview)
                    add(screen, size, "light", "es");
            }
        }
        return rows;
    }

    // The pages round `item`, innermost first.
    function scrollersRound(item, shell) {
        const found = [];
        for (let within = item.parent; within !== null && within !== shell; within = within.parent)
            if (within.contentY !== undefined && within.contentItem !== undefined)
                found.push(within);
        return found;
    }

    // As a user scrolls a page with its tip below the window's edge: each page round the anchor
    // moves until the card is in its view.
    function scrollCardIntoView(shell, card, anchor) {
        for (const page of scrollersRound(anchor, shell)) {
            const view = LayoutChecks.rectOf(page, shell);
            const rect = LayoutChecks.rectOf(card, shell);
            const below = rect.y + rect.height - (view.y + view.height);
            const above = view.y - rect.y;
            const shift = below > 0 ? below : above > 0 ? -above : 0;
            const lowest = page.originY + Math.max(0, page.contentHeight - page.height);
            page.contentY = Math.max(page.originY, Math.min(lowest, page.contentY + shift));
            wait(100);
        }
    }

    // As a user scrolls a page whose tip points below the window's edge: each page round the
    // anchor moves until the anchor's top and the card's room above or below it are in view.
    function scrollAnchorIntoView(shell, overlay, anchorID) {
        const anchor = overlay.anchorItem(anchorID);
        const room = overlay.roomForTip(anchorID);
        for (const page of scrollersRound(anchor, shell)) {
            const view = LayoutChecks.rectOf(page, shell);
            const rect = LayoutChecks.rectOf(anchor, shell);
            const shift = rect.y - room - view.y;
            const lowest = page.originY + Math.max(0, page.contentHeight - page.height);
            page.contentY = Math.max(page.originY, Math.min(lowest, page.contentY + shift));
            wait(100);
        }
    }

    // The card inside the window, meeting no control or text (its anchor's included), with its
    // whole text in sight and the gap between it and its anchor.
    function verifyCardCoversNothing(shell, overlay, card, screen) {
        const rect = LayoutChecks.rectOf(card, shell);
        verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= shell.width
               && rect.y + rect.height <= shell.height, "the card is at " + JSON.stringify(rect));
        compare(LayoutChecks.coveredControls(shell, rect, card).join(", "), "");
        compare(LayoutChecks.coveredTexts(shell, rect, card).join(", "), "");
        // Not squeezed into a scrolling card, where the page can make room for it (the collector
        // bar stays at the window's foot: in a short window the card above it scrolls its text).
        if (screen !== "collector")
            verify(card.height >= card.contentHeight - 0.5,
                   "the card is " + card.height + " of " + card.contentHeight + " high");
        // Beside its anchor, not somewhere in the page.
        verify(overlay.hasAnchorFrame, "the anchor is not in view");
        const anchor = LayoutChecks.rectOf(overlay.anchorItem(tipAnchors[screen]), shell);
        const gap = Math.max(anchor.y - (rect.y + rect.height), rect.y - (anchor.y + anchor.height),
                             anchor.x - (rect.x + rect.width), rect.x - (anchor.x + anchor.width));
        verify(gap >= overlay.anchorGap - 0.5 && gap <= overlay.anchorGap + 0.5,
               "the card is " + gap + " from its anchor " + JSON.stringify(anchor));
    }

    // In a window a screen leaves at 150 % text, a tip whose anchor lies below the edge shows
    // once the page is scrolled to it; so does the Overview's start tip, below the cards, when
    // the page opens with it (a tour left at its second step).
    function test_theTipCoversNothing(row) {
        const small = row.width < 1120;
        const scrolled = small || row.screen === "overview-start";
        const shell = small ? makeShellForScreen(row.width, row.height, row.scheme)
                            : makeShell(row.width, row.height, row.scheme);
        RootShellFixture.showInLanguage(shell.viewModel, row.language);
        try {
            openScreen(shell, row.screen);
            // (The uninstaller's plan is scrolled to as its page does.)
            const overlay = overlayWithTip(shell, tipAnchors[row.screen]);
            if (small && row.screen !== "app-uninstaller") {
                tryVerify(() => overlay.tip !== null, 5000);
                wait(300);
                if (!cardOf(overlay).shown)
                    scrollAnchorIntoView(shell, overlay, tipAnchors[row.screen]);
            }
            const card = shownCard(shell, row.screen);
            if (scrolled)
                scrollCardIntoView(shell, card, overlay.anchorItem(tipAnchors[row.screen]));
            TestFrames.render(shell);
            verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/first-visit-tip-"
                                         + row.tag + ".png"));
            verifyCardCoversNothing(shell, overlay, card, row.screen);
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // Next on the Overview's source tip brings the start tip into view beside the start button,
    // the page scrolled to it as far as needed, with nothing else for the user to do.
    function test_nextOnTheOverviewSourceTipShowsTheStartTip_data() {
        return [{tag: "744x478-es", width: 744, height: 478, language: "es"},
                {tag: "960x600-ja", width: 960, height: 600, language: "ja"},
                {tag: "1120x720-es", width: 1120, height: 720, language: "es"},
                {tag: "1440x900-en", width: 1440, height: 900, language: "en"}];
    }

    function test_nextOnTheOverviewSourceTipShowsTheStartTip(row) {
        const shell = row.width < 1120 ? makeShellForScreen(row.width, row.height, "light")
                                       : makeShell(row.width, row.height, "light");
        RootShellFixture.showInLanguage(shell.viewModel, row.language);
        try {
            openScreen(shell, "overview-source");
            const overlay = overlayWithTip(shell, "scanSource");
            const card = cardOf(overlay);
            tryVerify(() => card.shown, 5000);
            wait(300);
            scrollCardIntoView(shell, card, overlay.anchorItem("scanSource"));
            mouseClick(child(card, "coachMarkNext"));
            tryCompare(overlay, "anchorID", "scanStart");
            tryVerify(() => card.shown, 5000);
            wait(500);
            TestFrames.render(shell);
            verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                         + "/first-visit-tip-overview-next-" + row.tag + ".png"));
            verifyCardCoversNothing(shell, overlay, card, "overview-start");
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // Next on the Disk Analysis tip, the tour's first, brings the Overview's source tip into view
    // beside the source cards, though the cards lie below the window's edge at 150 % text.
    function test_nextOnTheDiskAnalysisTipShowsTheSourceTip_data() {
        return [{tag: "744x478-ja", width: 744, height: 478, language: "ja"},
                {tag: "960x600-es", width: 960, height: 600, language: "es"}];
    }

    function test_nextOnTheDiskAnalysisTipShowsTheSourceTip(row) {
        const shell = makeShellForScreen(row.width, row.height, "light");
        RootShellFixture.showInLanguage(shell.viewModel, row.language);
        try {
            const viewModel = shell.viewModel;
            HomeFirstRunFixture.setRestored(viewModel, true);
            DiskAnalysisFixture.setTipsEnabled(viewModel, true);
            CollectorBarFixture.showDiskAnalysisTab(viewModel, "scan");
            const workspaceTip = cardOf(child(shell, "diskAnalysisCoachMarkOverlay"));
            tryVerify(() => workspaceTip.shown, 5000);
            wait(300);
            mouseClick(child(workspaceTip, "coachMarkNext"));
            const overlay = overlayWithTip(shell, "scanSource");
            const card = cardOf(overlay);
            tryVerify(() => card.shown, 5000);
            wait(500);
            TestFrames.render(shell);
            verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                         + "/first-visit-tip-disk-analysis-next-" + row.tag
                                         + ".png"));
            verifyCardCoversNothing(shell, overlay, card, "overview-source");
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // As a user scrolls on past a tip until the filters lie at the top of the tab, with no room
    // above them in view (at 150 % text, in Japanese, whose texts stand tallest): the card covers
    // none of the filters, their heading included; scrolled back to the room above them, it
    // shows there with its whole text, covering nothing.
    function test_aTipWithNoRoomOnItsSideWaitsForIt() {
        const shell = makeShellForScreen(744, 478, "dark");
        RootShellFixture.showInLanguage(shell.viewModel, "ja");
        openScreen(shell, "largest-filters");
        const overlay = overlayWithTip(shell, "largestFilters");
        tryVerify(() => overlay.tip !== null, 5000);
        const anchor = overlay.anchorItem("largestFilters");
        const card = cardOf(overlay);
        // Twice: the room the page opens for the card moves the filters down again.
        for (let pass = 0; pass < 2; ++pass)
            for (const page of scrollersRound(anchor, shell)) {
                const view = LayoutChecks.rectOf(page, shell);
                const shift = LayoutChecks.rectOf(anchor, shell).y - view.y;
                const lowest = page.originY + Math.max(0, page.contentHeight - page.height);
                page.contentY = Math.max(page.originY, Math.min(lowest, page.contentY + shift));
                wait(200);
            }
        wait(300);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/first-visit-tip-largest-filters-scrolled-744x478-dark.png"));
        const covering = card.shown ? LayoutChecks.rectOf(card, shell) : null;
        verify(covering === null, "the card covers "
               + (covering ? LayoutChecks.coveredTexts(shell, covering, card).join(", ") : ""));

        scrollAnchorIntoView(shell, overlay, "largestFilters");
        tryVerify(() => card.shown, 5000);
        wait(300);
        TestFrames.render(shell);
        const rect = LayoutChecks.rectOf(card, shell);
        verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= shell.width
               && rect.y + rect.height <= shell.height, "the card is at " + JSON.stringify(rect));
        verify(card.height >= card.contentHeight - 0.5,
               "the card is " + card.height + " of " + card.contentHeight + " high");
        compare(LayoutChecks.coveredControls(shell, rect, card).join(", "), "");
        compare(LayoutChecks.coveredTexts(shell, rect, card).join(", "), "");
    }

    // The map's room: while a tip shows, the card sits in room opened above the map, which
    // takes the rest of the panel down to its root line; once the tips are done, after a tab
    // change too, the map begins right under the figures again. The room is added to the page,
    // so the map is as tall with the tip as without it, and each time the drawn map is the size
    // of its canvas.
    function test_theMapTakesTheWholeRemainingPanelAfterEveryStep_data() {
        const rows = [];
        for (const size of [[1120, 720], [1440, 900]])
            for (const language of ["en", "de"])
                rows.push({tag: size[0] + "x" + size[1] + "-" + language, width: size[0],
                           height: size[1], language: language});
        return rows;
    }

    function test_theMapTakesTheWholeRemainingPanelAfterEveryStep(row) {
        const shell = makeShell(row.width, row.height, "light");
        RootShellFixture.showInLanguage(shell.viewModel, row.language);
        try {
            openScreen(shell, "disk-analysis-map");
            const overlay = overlayWithTip(shell, "diskMapInspect");
            const card = cardOf(overlay);
            const mapHeights = {};
            const verifyMap = (step, tipShown) => {
                const view = child(shell, "diskMapWorkspaceView");
                const map = () => child(view, "diskMapContainer");
                const compact = view.tab.isCompact;
                const mapRect = LayoutChecks.rectOf(map(), shell);
                const metrics = LayoutChecks.rectOf(child(view, "diskMapMetricsRow"), shell);
                const cardRect = tipShown ? LayoutChecks.rectOf(card, shell) : null;
                const above = tipShown ? cardRect.y + cardRect.height + overlay.anchorGap
                                       : metrics.y + metrics.height + 12;
                verify(Math.abs(mapRect.y - above) <= 1,
                       step + ": the map begins at " + mapRect.y + ", not at " + above);
                if (tipShown)
                    verify(cardRect.y >= metrics.y + metrics.height, step + ": the card at "
                           + cardRect.y + " covers the figures, which end at "
                           + (metrics.y + metrics.height));
                mapHeights[step] = map().height;
                if (compact) {
                    compare(map().height, view.tab.mapHeight, step);
                } else {
                    const rootLine = LayoutChecks.rectOf(child(view, "diskMapRootLine"), shell);
                    verify(Math.abs(mapRect.y + mapRect.height + 12 - rootLine.y) <= 1,
                           step + ": the map ends at " + (mapRect.y + mapRect.height)
                           + ", the root line begins at " + rootLine.y);
                }
                const canvas = child(view, "diskMapCanvasArea");
                tryVerify(() => Math.abs(view.workspace.mapCanvasWidth - canvas.width) <= 1
                          && Math.abs(view.workspace.mapCanvasHeight - canvas.height) <= 1,
                          2000, step + ": the map is drawn " + view.workspace.mapCanvasWidth
                          + " × " + view.workspace.mapCanvasHeight + " in a canvas of "
                          + canvas.width + " × " + canvas.height);
            };
            tryVerify(() => card.shown, 5000);
            wait(300);
            verifyMap("shown", true);
            // The workspace's tip, then the map's own, each closed with Done.
            for (let tip = 0; tip < 2 && card.shown; ++tip) {
                mouseClick(child(card, "coachMarkDone"));
                wait(400);
                verifyMap("done " + (tip + 1), card.shown);
            }
            verify(!card.shown, "a tip is still shown");
            CollectorBarFixture.showDiskAnalysisTab(shell.viewModel, "scan");
            CollectorBarFixture.showDiskAnalysisTab(shell.viewModel, "diskMap");
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount > 0,
                      5000);
            wait(300);
            verifyMap("entered again", false);
            for (const step in mapHeights)
                verify(Math.abs(mapHeights[step] - mapHeights["entered again"]) <= 1,
                       step + ": the map is " + mapHeights[step] + " tall, without the tip "
                       + mapHeights["entered again"]);
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // Scrolling the page moves the card with the anchor; scrolled away, both are out of view.
    function test_theTipFollowsItsAnchorWhenThePageScrolls() {
        const shell = makeShell(1120, 720, "light");
        openScreen(shell, "permissions");
        const card = shownCard(shell, "permissions");
        const overlay = overlayWithTip(shell, tipAnchors["permissions"]);
        const anchor = overlay.anchorItem(tipAnchors["permissions"]);
        const scroller = child(shell, "permissionsScroller");
        const offset = () => card.mapToItem(shell, 0, 0).y - anchor.mapToItem(shell, 0, 0).y;
        const before = offset();
        scroller.contentY = 120;
        wait(50);
        compare(offset(), before);
        scroller.contentY = scroller.contentHeight - scroller.height;
        wait(50);
        compare(offset(), before);
        const viewport = LayoutChecks.rectOf(scroller, shell);
        const shownPart = item => LayoutChecks.intersection(LayoutChecks.rectOf(item, shell),
                                                            viewport).height;
        compare(shownPart(anchor), 0);
        compare(shownPart(card), 0);
    }

    // The keyboard finds the uninstaller's tip as the wheel does: the page opens at its top, and
    // Tab on from the app list into the plan brings the room above the plan and the card into
    // view.
    function test_tabIntoTheUninstallerPlanShowsItsTip() {
        const shell = makeShell(1120, 720, "light");
        openScreen(shell, "app-uninstaller");
        const page = child(shell, "appUninstallerStackedPage");
        tryVerify(() => page.roomAbovePlan > 0, 5000);
        wait(300);
        const card = cardOf(overlayWithTip(shell, tipAnchors["app-uninstaller"]));
        verify(!card.shown, "the tip shows before its plan is in view");
        child(shell, "installedSortPicker").forceActiveFocus(Qt.TabFocusReason);
        for (let step = 0; step < 12 && !page.isInPlanPart(shell.Window.activeFocusItem); ++step)
            keyClick(Qt.Key_Tab);
        verify(page.isInPlanPart(shell.Window.activeFocusItem), "Tab never reached the plan");
        tryVerify(() => card.shown, 2000, "the tip stays hidden");
        const rect = LayoutChecks.rectOf(card, shell);
        verify(rect.y >= 0 && rect.y + rect.height <= shell.height, JSON.stringify(rect));
    }

    // Where the uninstaller's plan scrolls with the page, the card sits in room opened above the
    // plan; skipped, the room closes again and the plan follows the inventory.
    function test_theUninstallerClosesTheTipsRoomOnceSkipped() {
        const shell = makeShell(1120, 720, "light");
        openScreen(shell, "app-uninstaller");
        const card = shownCard(shell, "app-uninstaller");
        const overlay = overlayWithTip(shell, tipAnchors["app-uninstaller"]);
        const plan = overlay.anchorItem(tipAnchors["app-uninstaller"]);
        const inventory = child(shell, "appUninstallerInventoryColumn");
        const gapAbovePlan = () => plan.mapToItem(shell, 0, 0).y
                                   - inventory.mapToItem(shell, 0, inventory.height).y;
        verify(gapAbovePlan() >= card.height, "the card's room is " + gapAbovePlan());
        mouseClick(child(card, "coachMarkSkip"));
        tryVerify(() => !card.shown);
        tryVerify(() => gapAbovePlan() < 20, 2000, "the plan stays " + gapAbovePlan() + " below");
    }
}

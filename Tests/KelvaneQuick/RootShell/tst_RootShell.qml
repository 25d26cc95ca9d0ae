import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/TestHelpers.js" as Helpers

// The root shell on a fixture view model: its geometry at the window's usual and smallest
// sizes, navigation, the theme button, the status pill, the operation strip, the footer and the
// review and feedback requests; PNGs of each state for a person to look at.
TestCase {
    id: testCase
    name: "RootShell"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    property bool reduceMotionBefore

    Component {
        id: shellComponent

        RootShellView {}
    }

    Component {
        id: fixtureFooter

        Rectangle {
            objectName: "fixtureFooter"
            implicitHeight: 64
            radius: 16
            color: Theme.isDark ? "#2a2f3a" : "#ffffff"
            border.color: Theme.separator

            Text {
                anchors.centerIn: parent
                text: "Collector"
                color: Theme.primaryLabel
            }
        }
    }

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    function makeShell(width, height) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: width,
            height: height,
            footerContent: fixtureFooter
        });
        verify(shell);
        TestFrames.render(shell);
        return shell;
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function leftOf(item, root) {
        return item.mapToItem(root, 0, 0).x;
    }

    function topOf(item, root) {
        return item.mapToItem(root, 0, 0).y;
    }

    function test_layout_data() {
        return [
            {tag: "1440x900 expanded", width: 1440, height: 900, collapsed: false, sidebar: 264},
            {tag: "1440x900 collapsed", width: 1440, height: 900, collapsed: true, sidebar: 80},
            {tag: "1120x720 expanded", width: 1120, height: 720, collapsed: false, sidebar: 264},
            {tag: "1120x720 collapsed", width: 1120, height: 720, collapsed: true, sidebar: 80}
        ];
    }

    function test_layout(row) {
        const shell = makeShell(row.width, row.height);
        shell.isSidebarCollapsed = row.collapsed;
        TestFrames.render(shell);

        const strip = shell.headerStrip;
        compare(strip.height, 40);
        compare(strip.width, row.width);
        const sidebar = child(shell, "sidebar");
        compare(sidebar.width, row.sidebar);
        compare(topOf(sidebar, shell), 40);
        compare(sidebar.height, row.height - 40);
        compare(leftOf(child(shell, "sidebarHairline"), shell), row.sidebar);
        const host = child(shell, "workspaceHost");
        compare(leftOf(host, shell), row.sidebar + 1);
        compare(host.width, row.width - row.sidebar - 1);

        const workspace = child(shell, "workspace");
        compare(leftOf(workspace, shell), row.sidebar + 1 + 24);
        compare(topOf(workspace, shell), 40 + 12);
        compare(workspace.width, host.width - 48);
        compare(workspace.height, host.height - 12 - 24);

        compare(child(shell, "brandName").visible, !row.collapsed);
        compare(child(shell, "navigationLabel").visible, !row.collapsed);
        compare(child(shell, "brandIcon").visible, true);
        compare(child(child(shell, "sidebarRow_home"), "rowTitle").visible, !row.collapsed);

        compare(shell.minimumWidth, 1120);
        compare(shell.minimumHeight, 720);
    }

    function test_collapseToggleNarrowsTheSidebarAndWidensTheHost() {
        const shell = makeShell(1440, 900);
        TestFrames.render(shell);
        const toggle = child(shell, "sidebarToggle");
        const sidebar = child(shell, "sidebar");
        compare(sidebar.presenter.toggleTooltip, "Collapse Sidebar");
        mouseClick(toggle);
        compare(shell.isSidebarCollapsed, true);
        tryCompare(sidebar, "width", 80);
        tryCompare(child(shell, "workspaceHost"), "width", 1440 - 81);
        compare(sidebar.presenter.toggleTooltip, "Expand Sidebar");
        verify(leftOf(toggle, shell) + toggle.width <= 80);
        mouseClick(toggle);
        tryCompare(sidebar, "width", 264);
    }

    function test_eachDestinationShowsItsWorkspace() {
        const shell = makeShell(1440, 900);
        const viewModel = shell.viewModel;
        const names = ["storageCleanup", "duplicates", "appUninstaller", "devCleanup", "reports",
                       "permissions", "integrations", "settings", "home"];
        for (const name of names) {
            const row = child(shell, "sidebarRow_" + name);
            mouseClick(row);
            compare(viewModel.frame.selectedDestination, row.presenter.destination, name);
            compare(row.selected, true, name);
            // Home, the App Uninstaller and Dev Cleanup open on their own screens, which carry
            // no workspace title of the sidebar's name.
            const builtViews = {
                home: "homeDashboardView",
                appUninstaller: "appUninstallerWorkspaceView",
                devCleanup: "devCleanupWorkspaceView"
            };
            if (builtViews[name] !== undefined)
                compare(child(shell, "workspaceLoader").item.objectName, builtViews[name]);
            else
                compare(child(child(shell, "workspaceLoader"), "workspaceTitle").text,
                        row.presenter.title, name);
            verify(row.presenter.title.length > 0, name);
            compare(child(row, "rowSummary").visible, true, name);
        }
        compare(child(child(shell, "sidebarRow_reports"), "rowSummary").visible, false);
        const homeWorkspace = child(shell, "workspaceLoader").item;
        mouseClick(child(shell, "sidebarRow_duplicates"));
        mouseClick(child(shell, "sidebarRow_home"));
        verify(child(shell, "workspaceLoader").item === homeWorkspace,
               "coming back shows the view built before");
    }

    // Built ahead while the window is idle, the views wait hidden; a first
    // visit shows the view built ahead, and a switch meanwhile holds the building back.
    function test_viewsBuiltAheadWaitHiddenForTheirFirstVisit() {
        const shell = makeShell(1440, 900);
        const workspace = child(shell, "workspace");
        workspace.idleMillisecondsBeforeBuildingAhead = 200;
        workspace.buildsViewsAhead = true;
        tryVerify(() => Object.keys(workspace.keptLoaders).length === 9
                  && Object.values(workspace.keptLoaders).every(
                      kept => kept.status === Loader.Ready), 20000);
        const reportsLoader = workspace.keptLoaders[5];
        const reports = reportsLoader.item;
        compare(reports.objectName, "reportsWorkspaceView");
        verify(!reports.visible);
        compare(child(shell, "workspaceLoader").item.objectName, "homeDashboardView");

        mouseClick(child(shell, "sidebarRow_reports"));
        verify(child(shell, "workspaceLoader").item === reports, "the view built ahead is shown");
        verify(reports.visible);
    }

    // A return to a kept view gives it its starting state again and opens its page at the top,
    // as a view built anew would start.
    function test_aReturnStartsAKeptViewOver() {
        const shell = makeShell(1120, 720);
        mouseClick(child(shell, "sidebarRow_duplicates"));
        const duplicates = child(shell, "workspaceLoader").item;
        duplicates.isScanSetupExpanded = false;
        mouseClick(child(shell, "sidebarRow_settings"));
        const settings = child(shell, "workspaceLoader").item;
        const scroller = child(settings, "settingsScroller");
        verify(scroller.contentHeight > scroller.height, "the settings page scrolls");
        scroller.contentY = scroller.contentHeight - scroller.height;
        settings.isAdvancedSettingsExpanded = true;

        mouseClick(child(shell, "sidebarRow_duplicates"));
        verify(child(shell, "workspaceLoader").item === duplicates);
        verify(!settings.visible, "the view left is hidden");
        compare(duplicates.isScanSetupExpanded, true, "the scan set-up is expanded again");
        mouseClick(child(shell, "sidebarRow_settings"));
        verify(child(shell, "workspaceLoader").item === settings);
        compare(settings.isAdvancedSettingsExpanded, false);
        compare(scroller.contentY, scroller.originY, "the page opens at its top");
    }

    // Every view that starts over on a return opens its page at the top again, wherever the page
    // lies in the view (Dev Cleanup's list sits deeper than the others' pages).
    function test_aReturnOpensEachStartedOverPageAtItsTop_data() {
        return ["home", "duplicates", "appUninstaller", "devCleanup", "reports", "permissions",
                "integrations", "settings"].map(name => ({tag: name}));
    }

    function test_aReturnOpensEachStartedOverPageAtItsTop(row) {
        const shell = makeShell(1120, 720);
        const away = row.tag === "home" ? "reports" : "home";
        mouseClick(child(shell, "sidebarRow_" + row.tag));
        const view = child(shell, "workspaceLoader").item;
        const scroller = view.scroller;
        verify(scroller, "the view gives its page");
        scroller.contentY = scroller.originY + 40;
        mouseClick(child(shell, "sidebarRow_" + away));
        compare(scroller.contentY, scroller.originY + 40, "the page waits where it was left");
        mouseClick(child(shell, "sidebarRow_" + row.tag));
        verify(child(shell, "workspaceLoader").item === view);
        compare(scroller.contentY, scroller.originY, "the page opens at its top");
    }

    // Disk Analysis is kept: a return shows the very view that was left, on the tab it was left
    // on, and a tab visited before is shown again rather than built anew.
    function test_aReturnShowsTheKeptDiskAnalysisAsItWasLeft() {
        const shell = makeShell(1440, 900);
        DiskAnalysisFixture.setTipsEnabled(shell.viewModel, false);
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        const view = child(shell, "workspaceLoader").item;
        compare(view.objectName, "storageCleanupWorkspaceView");
        mouseClick(child(view, "diskAnalysisTab2"));
        const largest = child(view, "diskAnalysisTabContent").item;
        compare(largest.objectName, "largestListView");

        mouseClick(child(shell, "sidebarRow_home"));
        compare(child(shell, "workspaceLoader").item.objectName, "homeDashboardView");
        verify(!view.visible, "the kept view is hidden while away");
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        verify(child(shell, "workspaceLoader").item === view, "the kept view is shown again");
        verify(view.visible);
        verify(child(view, "diskAnalysisTabContent").item === largest, "on the tab left");

        view.presenter.selectTab("scan");
        compare(child(view, "diskAnalysisTabContent").item.objectName, "scanWorkspaceView");
        verify(!largest.visible);
        view.presenter.selectTab("largest");
        verify(child(view, "diskAnalysisTabContent").item === largest, "the tab is kept too");
    }

    // While the footer shows, the window's page scrolls the view over the footer's height, and a
    // reveal may leave it scrolled. That place is the view's own: the next view opens at its top,
    // on a first visit as on a return, and Disk Analysis, resumed where it was left, gets its
    // place back.
    function test_eachViewOpensTheWindowsPageAtItsTop() {
        const shell = makeShell(1440, 900);
        DiskAnalysisFixture.setTipsEnabled(shell.viewModel, false);
        RootShellFixture.fillCollector(shell.viewModel, 3);
        const page = child(shell, "workspacePageScroller");
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        verify(page.interactive, "the page scrolls over the footer");
        const diskAnalysisPlace = page.contentHeight - page.height;
        page.contentY = diskAnalysisPlace;
        for (const name of ["duplicates", "reports", "duplicates"]) {
            mouseClick(child(shell, "sidebarRow_" + name));
            compare(page.contentY, page.originY, name + " opens with the page scrolled");
            page.contentY = page.contentHeight - page.height;
        }
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        compare(page.contentY, diskAnalysisPlace, "Disk Analysis is not where it was left");
    }

    // Over every view with a page of its own, the wheel scrolls that page and the window's page
    // beyond it, up to the top of both and down to the end of both: a page at its end passes the
    // wheel on.
    function test_theWheelReachesBothEndsOfEachPage_data() {
        return ["home", "duplicates", "appUninstaller", "devCleanup", "reports", "permissions",
                "integrations", "settings"].map(name => ({tag: name}));
    }

    function test_theWheelReachesBothEndsOfEachPage(row) {
        const shell = makeShell(1440, 900);
        RootShellFixture.fillCollector(shell.viewModel, 3);
        mouseClick(child(shell, "sidebarRow_" + row.tag));
        const view = child(shell, "workspaceLoader").item;
        const page = child(shell, "workspacePageScroller");
        verify(page.interactive, "the page scrolls over the footer");
        const pages = [view.scroller, page];
        const top = flickable => flickable.originY;
        const end = flickable => flickable.originY
                                 + Math.max(0, flickable.contentHeight - flickable.height);
        // Where a reveal above the footer leaves them.
        view.scroller.contentY = Math.max(top(view.scroller), end(view.scroller) - 100);
        page.contentY = end(page);
        wheelUntil(page, 120, pages, top, "top");
        view.scroller.contentY = Math.max(top(view.scroller), end(view.scroller) - 100);
        wheelUntil(page, -120, pages, end, "end");
    }

    function wheelUntil(page, delta, pages, bound, boundName) {
        const isThere = () => pages.every(flickable => Math.abs(flickable.contentY
                                                                  - bound(flickable)) < 0.5);
        for (let turn = 0; turn < 60 && !isThere(); ++turn) {
            mouseWheel(page, page.width / 2, page.height / 2, 0, delta);
            wait(30);
        }
        tryVerify(isThere, 2000, "the wheel stops short of the " + boundName + ": "
                  + pages.map(flickable => flickable.objectName + " at " + flickable.contentY
                              + " of " + bound(flickable)).join(", "));
    }

    function symbolsIn(item, found) {
        // A hidden icon without a symbol is a button's unused slot, not a symbol of the shell.
        const isUnusedSlot = item.symbol === "" && !item.visible;
        if (item.symbol !== undefined && item.isAvailable !== undefined && !isUnusedSlot)
            found.push(item);
        const children = item.children !== undefined ? item.children : [];
        for (let index = 0; index < children.length; ++index)
            symbolsIn(children[index], found);
        for (const part of [item.background, item.contentItem])
            if (part && part !== item && part.parent !== item)
                symbolsIn(part, found);
        return found;
    }

    function test_everySymbolOfTheShellIsInTheIconTheme() {
        const shell = makeShell(1440, 900);
        shell.viewModel.frame.isBenchmarkRunning = true;
        tryCompare(shell.operationStrip, "visible", true);
        for (const collapsed of [false, true]) {
            shell.isSidebarCollapsed = collapsed;
            for (const preference of ["light", "dark"]) {
                shell.viewModel.settings.appAppearancePreference = preference;
                const symbols = symbolsIn(shell, []);
                verify(symbols.length >= 15, symbols.length);
                for (const icon of symbols)
                    verify(icon.isAvailable, icon.symbol + " has no icon");
            }
        }
        shell.viewModel.frame.isBenchmarkRunning = false;
        shell.viewModel.settings.appAppearancePreference = "system";
    }

    function toolTipOf(control) {
        for (let index = 0; index < control.data.length; ++index) {
            if (control.data[index].dismissedByPress !== undefined)
                return control.data[index];
        }
        return null;
    }

    function test_toolTipsGoOnAClickAndNeverCoverTheirControl() {
        const shell = makeShell(1440, 900);
        for (const name of ["sidebarToggle", "sidebarRow_duplicates", "appearanceControl"]) {
            const control = child(shell, name);
            const tip = toolTipOf(control);
            verify(tip, name + " has no KLToolTip");
            mouseMove(control, control.width / 2, control.height / 2);
            tryCompare(tip, "opened", true, 3000, name);
            const corner = tip.background.mapToItem(control, 0, 0);
            const apart = corner.y + tip.background.height <= 0 || corner.y >= control.height;
            verify(apart, name + " tooltip at " + corner.y + " over a control of " + control.height);
            mousePress(control, control.width / 2, control.height / 2);
            tryCompare(tip, "visible", false, 3000, name);
            mouseRelease(control, control.width / 2, control.height / 2);
            wait(700);
            compare(tip.visible, false, name + " came back while the pointer stayed");
            mouseMove(shell, 700, 450);
        }
        shell.viewModel.settings.appAppearancePreference = "system";
    }

    // A short window scrolls the sidebar under a resting pointer: the tooltip follows what is
    // under the pointer, not the row it first rested on.
    function test_aToolTipFollowsTheRowThatScrollsUnderThePointer() {
        const shell = makeShell(1120, 480);
        const scroller = child(shell, "sidebarScroller");
        verify(scroller.interactive, "the sidebar fits: " + scroller.contentHeight);
        const row = child(shell, "sidebarRow_devCleanup");
        const tip = toolTipOf(row);
        const point = row.mapToItem(shell, row.width / 2, row.height / 2);
        mouseMove(shell, point.x, point.y);
        tryCompare(tip, "opened", true, 3000);
        mouseWheel(shell, point.x, point.y, 0, -240);
        tryVerify(() => scroller.contentY > 0, 1000, "the sidebar did not scroll");
        TestFrames.render(shell);
        const rowNow = row.mapToItem(shell, 0, 0);
        const stillOnRow = point.y >= rowNow.y && point.y < rowNow.y + row.height;
        verify(!stillOnRow, "the row is still under the pointer");
        tryCompare(tip, "visible", false, 1000, "the tooltip stayed for a row the pointer left");
        mouseMove(shell, 700, 300);
    }

    function test_themeButtonTogglesAndKeepsTheChoice() {
        const shell = makeShell(1440, 900);
        const settings = shell.viewModel.settings;
        const control = child(shell, "appearanceControl");
        const darkBefore = Theme.isDark;
        mouseClick(control);
        compare(Theme.isDark, !darkBefore);
        const chosen = settings.appAppearancePreference;
        mouseClick(control);
        compare(Theme.isDark, darkBefore);
        verify(settings.appAppearancePreference !== chosen);
        settings.appAppearancePreference = "system";
    }

    function test_systemDiskPillSitsInTheHeaderStrip() {
        const shell = makeShell(1440, 900);
        const pill = child(shell, "systemDiskSpacePill");
        tryCompare(child(shell, "titlebarStatusAccessory"), "visible", true);
        compare(child(pill, "freeText").text, "250\u00a0GB free");
        compare(pill.tooltipText, "System disk: 250\u00a0GB free of 1\u00a0TB");
        const left = leftOf(pill, shell);
        fuzzyCompare(left + pill.width, 1440 - 20, 0.5);
        fuzzyCompare(topOf(pill, shell) + pill.height / 2, 20, 0.5);
        compare(pill.height, 28);
        fuzzyCompare(child(pill, "usageBarFill").width, 0.75 * 34, 0.01);
    }

    function test_devCleanupPillWhileDevCleanupIsSelected() {
        const shell = makeShell(1440, 900);
        const viewModel = shell.viewModel;
        RootShellFixture.showDevCleanupEstimate(viewModel, 3400000000, 4);
        mouseClick(child(shell, "sidebarRow_devCleanup"));
        const pill = child(shell, "devCleanupReclaimablePill");
        tryCompare(pill, "visible", true);
        compare(child(pill, "titleText").text, "3.4\u00a0GB safe to free");
        compare(child(shell, "systemDiskSpacePill").visible, false);
    }

    function test_operationStripPlaceWidthAndStop() {
        const shell = makeShell(1440, 900);
        const frame = shell.viewModel.frame;
        const strip = shell.operationStrip;
        compare(strip.visible, false);
        frame.isHybridProbeRunning = true;
        tryCompare(strip, "visible", true);
        compare(child(strip, "stripBadge").visible, false);
        compare(child(strip, "stripStopButton").visible, false);
        frame.isBenchmarkRunning = true;
        frame.isTurboProbeRunning = true;
        tryCompare(child(strip, "stripBadge"), "visible", true);
        compare(strip.presenter.badgeText, "+2");
        compare(child(strip, "stripStopButton").visible, true);
        compare(strip.width, 520);
        // In the header row, 12 before the status pill, so it covers nothing of the workspace.
        const pill = child(shell, "titlebarStatusAccessory");
        tryCompare(strip, "y", (40 - strip.height) / 2);
        fuzzyCompare(leftOf(strip, shell) + strip.width + 12, leftOf(pill, shell), 0.5);
        verify(topOf(strip, shell) >= 0 && topOf(strip, shell) + strip.height <= 40);
        const cancelled = createTemporaryObject(spyComponent, testCase, {target: strip,
                                                 signalName: "cancel"});
        mouseClick(child(strip, "stripStopButton"));
        compare(cancelled.count, 1);
        compare(cancelled.signalArguments[0][0], "prototype_benchmark");
        frame.isBenchmarkRunning = false;
        frame.isTurboProbeRunning = false;
        frame.isHybridProbeRunning = false;
        tryCompare(strip, "visible", false);
    }

    function test_stripTakesTheOfferedWidthWhenNarrow() {
        const shell = makeShell(1120, 720);
        shell.isSidebarCollapsed = false;
        shell.viewModel.frame.isHybridProbeRunning = true;
        tryCompare(shell.operationStrip, "visible", true);
        const pillArea = shell.headerStrip.occupiedTrailingWidth;
        verify(pillArea > 0);
        compare(shell.operationStrip.width, Math.min(520, 1120 - 292 - pillArea - 12));
        // A long detail gives way; the title beside it is read whole.
        shell.viewModel.frame.hybridProbeMessage = "Probing /usr/share/doc/a-package-with-a-long-name"
                + " and the folders below it for changes since the last pass";
        const title = child(shell.operationStrip, "stripTitle");
        // The title's width is set only when the row lays out again; read it after that.
        waitForItemPolished(title.parent);
        tryCompare(title, "truncated", false);
        verify(child(shell.operationStrip, "stripDetail").truncated);
        shell.isSidebarCollapsed = true;
        compare(shell.operationStrip.presenter.offeredWidth, 1120 - 92 - pillArea - 12);
        shell.viewModel.frame.isHybridProbeRunning = false;
    }

    function test_footerShowsForTheCollectorARunningCleanupAndItsErrors() {
        const shell = makeShell(1440, 900);
        const viewModel = shell.viewModel;
        const workspace = child(shell, "workspace");
        const fullHeight = workspace.height;
        compare(shell.layoutPresenter.showsGlobalFooter, false);
        RootShellFixture.fillCollector(viewModel, 3);
        compare(shell.layoutPresenter.showsGlobalFooter, true);
        const footer = child(shell, "globalFooter");
        tryCompare(footer, "status", Loader.Ready);
        compare(footer.item.height, 64);
        compare(leftOf(footer, shell), 265 + 24);
        fuzzyCompare(topOf(footer, shell) + footer.height, 900 - 12, 0.5);
        // The page keeps its height; its view above the footer scrolls over it.
        const page = child(shell, "workspacePageScroller");
        compare(workspace.height, fullHeight);
        compare(page.height, fullHeight - (64 + 20) - 8);
        compare(page.contentHeight, fullHeight);
        RootShellFixture.fillCollector(viewModel, 0);
        compare(shell.layoutPresenter.showsGlobalFooter, false);
        compare(workspace.height, fullHeight);
        compare(page.height, fullHeight);
        verify(!page.interactive);
        viewModel.cleanup.isCleanupRunning = true;
        compare(shell.layoutPresenter.showsGlobalFooter, true);
        viewModel.cleanup.isCleanupRunning = false;
        // A move to the Trash from a Large Files row that failed: the empty collector's bar
        // stays to say why.
        CollectorBarFixture.setCleanupErrors(viewModel, ["report.pdf: No such file"]);
        compare(shell.layoutPresenter.showsGlobalFooter, true);
        tryCompare(footer, "status", Loader.Ready);
        CollectorBarFixture.setCleanupErrors(viewModel, []);
        compare(shell.layoutPresenter.showsGlobalFooter, false);
    }

    function test_reviewAndFeedbackRequestsAreHandledOnce() {
        const shell = makeShell(1440, 900);
        const viewModel = shell.viewModel;
        RootShellFixture.requestReview(viewModel);
        compare(RootShellFixture.hasPendingReviewRequest(viewModel), false);
        RootShellFixture.requestFeedback(viewModel);
        compare(RootShellFixture.hasPendingFeedbackRequest(viewModel), false);
        compare(shell.prePrompt.visible, false);
        RootShellFixture.askSatisfaction(viewModel);
        tryCompare(shell.prePrompt, "status", Loader.Ready);
        compare(shell.prePrompt.visible, true);
        compare(leftOf(shell.prePrompt, shell), 292 + 16);
        fuzzyCompare(topOf(shell.prePrompt, shell) + shell.prePrompt.height, 900 - 16, 0.5);
        mouseClick(child(shell.prePrompt.item, "prePromptNotQuite"));
        tryCompare(shell.prePrompt, "visible", false);
        compare(RootShellFixture.hasPendingFeedbackRequest(viewModel), false);
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_screenshots_data() {
        const rows = [];
        for (const size of [[1440, 900], [1120, 720]])
            for (const collapsed of [false, true])
                for (const dark of [false, true])
                    rows.push({
                        tag: size[0] + "x" + size[1] + (collapsed ? "-collapsed" : "-expanded")
                             + (dark ? "-dark" : "-light"),
                        width: size[0], height: size[1], collapsed: collapsed, dark: dark
                    });
        return rows;
    }

    function test_screenshots(row) {
        const shell = makeShell(row.width, row.height);
        const viewModel = shell.viewModel;
        viewModel.settings.appAppearancePreference = row.dark ? "dark" : "light";
        shell.isSidebarCollapsed = row.collapsed;
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        viewModel.frame.isBenchmarkRunning = true;
        viewModel.frame.isHybridProbeRunning = true;
        RootShellFixture.fillCollector(viewModel, 2);
        RootShellFixture.askSatisfaction(viewModel);
        tryCompare(child(shell, "titlebarStatusAccessory"), "visible", true);
        tryCompare(shell.prePrompt, "status", Loader.Ready);
        tryCompare(shell.operationStrip, "visible", true);
        tryCompare(child(shell, "globalFooter"), "status", Loader.Ready);
        mouseMove(child(shell, "sidebarRow_duplicates"));
        TestFrames.render(shell);
        const image = grabImage(shell);
        compare(image.width, row.width);
        image.save(TestFolders.screenshotFolder + "/root-shell-" + row.tag + ".png");
        viewModel.frame.isBenchmarkRunning = false;
        viewModel.frame.isHybridProbeRunning = false;
        viewModel.settings.appAppearancePreference = "system";
    }
}

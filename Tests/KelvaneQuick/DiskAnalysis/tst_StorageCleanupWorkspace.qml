import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Disk Analysis frame on each tab, wide and narrow: the header's two layouts, the rows of
// each tab, the stored tab read leniently, the duplicate review's request and the frame's coach
// mark; screenshots as disk-analysis-<tab>-<width>-<scheme>.png in the build's screenshots
// folder.
TestCase {
    id: testCase
    name: "StorageCleanupWorkspace"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            required property string stored
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            StorageCleanupWorkspaceView {
                id: view
                anchors.fill: parent
                anchors.margins: 24
                viewModel: pageItem.model
                localization: TestLocalization
                selectedTabRawValue: pageItem.stored
            }
        }
    }

    Component {
        id: shellComponent

        RootShellView {}
    }

    Component {
        id: storedTab

        SettingsBinding {
            key: "kelvane.storageCleanup.activeWorkspaceTab.v1"
            defaultValue: "scan"
        }
    }

    function makePage(width, stored, prepare) {
        const viewModel = RootShellFixture.makeViewModel();
        if (prepare)
            prepare(viewModel);
        const item = createTemporaryObject(page, testCase, {width: width, height: 900,
                                                            model: viewModel, stored: stored});
        // The picker places its segments when it is polished.
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    // The frame's own coach-mark card; the Disk Map's overlay inside the frame has one too.
    function frameCard(view) {
        return cardOf(child(view, "diskAnalysisCoachMarkOverlay"));
    }

    function cardOf(overlay) {
        for (let index = 0; index < overlay.children.length; ++index) {
            if (overlay.children[index].objectName === "coachMarkLayer")
                return findChild(overlay.children[index], "coachMarkCard");
        }
        return null;
    }

    function below(upper, lower) {
        return lower.mapToItem(null, 0, 0).y >= upper.mapToItem(null, 0, upper.height).y;
    }

    function test_frameOnEachTab_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const tab of ["scan", "diskMap", "largest"]) {
                for (const width of [1400, 700])
                    rows.push({tag: tab + "-" + width + "-" + scheme, tab: tab, width: width,
                               scheme: scheme});
            }
        }
        return rows;
    }

    function test_frameOnEachTab(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.tab, viewModel => {
            DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
            RootShellFixture.fillCollector(viewModel, 3);
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        });
        const view = item.view;
        tryCompare(view.presenter, "selectedTabRawValue", row.tab);

        compare(child(view, "workspaceTitle").text, "Disk Analysis");
        verifyHeaderLayout(view);
        compare(child(view, "diskAnalysisTab0").text, "Overview");
        compare(child(view, "diskAnalysisTab1").text, "Disk Map");
        compare(child(view, "diskAnalysisTab2").text, "Large Files");
        compare(child(view, "diskAnalysisStack").spacing, row.tab === "diskMap" ? 10 : 14);

        const subheader = child(view, "diskAnalysisSubheader");
        const focusHeader = child(view, "diskAnalysisFocusModeHeader");
        const strip = child(view, "diskAnalysisStatusStrip");
        const grid = child(view, "diskAnalysisMetricGrid");
        const actionRow = child(view, "diskAnalysisActionRow");
        compare(subheader.visible, row.tab !== "diskMap");
        compare(focusHeader.visible, row.tab === "diskMap");
        compare(strip.visible, row.tab === "diskMap");
        compare(grid.visible, row.tab === "largest");
        compare(actionRow.visible, row.tab === "largest");
        const content = child(view, "diskAnalysisTabContent");
        if (row.tab === "scan") {
            compare(content.item.objectName, "scanWorkspaceView");
            compare(subheader.text,
                    "Open Overview, run analysis and then continue to Disk Map or Large Files.");
        } else if (row.tab === "diskMap") {
            compare(child(focusHeader, "focusModeLabel").children[1].text, "Focus Mode: Disk Map");
            compare(child(focusHeader, "diskAnalysisScanStatePill").text, "Scan is idle");
            verify(child(strip, "statusLatestText").text.startsWith("Latest: Mar 14, 2025"));
            compare(child(strip, "statusCollectorText").text, "Collector: 3");
            verify(content.item.objectName === "diskMapWorkspaceView");
        } else {
            compare(subheader.text, "Review the heaviest files and folders, then collect only "
                                    + "what you want to act on.");
            compare(child(grid, "scannedMetric").value, "48,213");
            verify(child(actionRow, "diskAnalysisBridgePill").visible);
            compare(child(actionRow, "diskAnalysisBridgePill").text,
                    "Collector ready: 3 · 3\u00a0GB");
            compare(content.item.objectName, "largestListView");
            // Adaptive columns of at least 180, as many as fit.
            compare(grid.columns, Math.floor((grid.width + 10) / 190));
            verify(child(grid, "collectorMetric").width >= 180);
        }
        verify(content.height > 300, "the tab takes the remaining space");

        wait(200);
        TestFrames.render(item);
        const image = grabImage(item);
        image.save(TestFolders.screenshotFolder + "/disk-analysis-" + row.tab + "-" + row.width
                   + "-" + row.scheme + ".png");
        Theme.appearancePreference = before;
    }

    // Title and picker side by side with the picker at most 340 wide when they fit, else the
    // picker under the title at the header's full width.
    function verifyHeaderLayout(view) {
        const header = child(view, "diskAnalysisHeader");
        const title = child(header, "workspaceTitle");
        const picker = child(header, "diskAnalysisTabPicker");
        const fits = header.wideImplicitWidth <= header.width;
        compare(view.presenter.usesWideHeader, fits);
        if (fits) {
            verify(picker.width <= 340);
            verify(picker.x >= title.x + title.width + 12);
        } else {
            verify(below(title, picker), "the picker moves under the title");
            compare(picker.width, header.width);
        }
        return fits;
    }

    function test_aNarrowWindowPutsThePickerUnderTheTitle() {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = "light";
        const item = makePage(400, "largest", viewModel => {
            RootShellFixture.fillCollector(viewModel, 2);
            DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        });
        const view = item.view;
        compare(verifyHeaderLayout(view), false);
        const row = child(view, "diskAnalysisActionRow");
        compare(row.wide, false);
        const statePill = child(row, "diskAnalysisScanStatePill");
        verify(below(child(row, "diskAnalysisRunScanMenu"), statePill));
        verify(below(statePill, child(row, "diskAnalysisBridgePill")));
        mouseClick(child(view, "diskAnalysisTab1"));
        compare(view.selectedTabRawValue, "diskMap");
        TestFrames.render(item);
        compare(verifyHeaderLayout(view), false);
        const strip = child(view, "diskAnalysisStatusStrip");
        compare(strip.wide, false);
        verify(below(child(strip, "diskAnalysisRunScanMenu"), child(strip, "statusLatestText")));
        grabImage(item).save(TestFolders.screenshotFolder + "/disk-analysis-diskMap-400-light.png");
        Theme.appearancePreference = before;
    }

    // In the window the shell binds the stored tab after building the workspace; a request
    // pending then still wins, and the choice is stored.
    function test_theShellStoresTheTabAndAPendingRequestWins() {
        const viewModel = RootShellFixture.makeViewModel();
        const setting = createTemporaryObject(storedTab, testCase, {settings: viewModel.settings});
        setting.value = "largest";
        DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        DiskAnalysisFixture.requestOpenDiskMap(viewModel);
        const shell = createTemporaryObject(shellComponent, testCase,
                                            {viewModel: viewModel, width: 1440, height: 900});
        mouseClick(findChild(shell, "sidebarRow_storageCleanup"));
        const view = findChild(shell, "workspaceLoader").item;
        compare(view.objectName, "storageCleanupWorkspaceView");
        tryCompare(setting, "value", "diskMap");
        compare(DiskAnalysisFixture.openDiskMapRequest(viewModel), "");
        TestFrames.render(shell);
        mouseClick(findChild(view, "diskAnalysisTab2"));
        compare(setting.value, "largest");
        setting.value = "bogus";
        compare(view.presenter.selectedTabIndex, 0);
    }

    function test_unknownStoredTabsShowTheOverview_data() {
        return [{tag: "empty", stored: ""}, {tag: "Scan", stored: "Scan"},
                {tag: "overview", stored: "overview"}];
    }

    function test_unknownStoredTabsShowTheOverview(row) {
        const item = makePage(1400, row.stored);
        const view = item.view;
        compare(view.presenter.selectedTabIndex, 0);
        compare(child(view, "diskAnalysisSubheader").visible, true);
        compare(child(view, "diskAnalysisStatusStrip").visible, false);
        compare(child(view, "diskAnalysisActionRow").visible, false);
        compare(child(view, "diskAnalysisTabContent").item.objectName, "scanWorkspaceView");
        compare(view.selectedTabRawValue, row.stored);
        mouseClick(child(view, "diskAnalysisTab0"));
        compare(view.selectedTabRawValue, "scan");
        mouseClick(child(view, "diskAnalysisTab1"));
        compare(view.selectedTabRawValue, "diskMap");
        compare(child(view, "diskAnalysisStack").spacing, 10);
    }

    function test_theOverviewMovesTheUserToAnotherTab() {
        const item = makePage(1400, "scan");
        const view = item.view;
        const overview = child(view, "diskAnalysisTabContent").item;
        compare(overview.objectName, "scanWorkspaceView");
        overview.workspaceSelectionRequested("largest");
        compare(view.selectedTabRawValue, "largest");
        compare(child(view, "diskAnalysisTabContent").item.objectName, "largestListView");
    }

    function test_scanControlsFollowTheScan() {
        const item = makePage(1400, "largest", viewModel => {
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        });
        const view = item.view;
        const row = child(view, "diskAnalysisActionRow");
        compare(child(view, "scannedMetric").value, "0");
        compare(child(view, "latestScanMetric").value, "n/a");
        compare(child(row, "diskAnalysisBridgePill").visible, false);
        compare(child(row, "diskAnalysisCancelButton").visible, false);
        compare(child(row, "diskAnalysisRunScanMenu").enabled, true);

        DiskAnalysisFixture.setScanning(view.viewModel, 1200, -1, 5000000000);
        compare(child(row, "diskAnalysisScanStatePill").text, "Scan is running…");
        compare(child(row, "diskAnalysisCancelButton").visible, true);
        compare(child(row, "diskAnalysisRunScanMenu").enabled, false);

        mouseClick(child(row, "diskAnalysisCancelButton"));
        compare(child(row, "diskAnalysisScanStatePill").text, "Scan is idle");
        compare(child(row, "diskAnalysisCancelButton").visible, false);
    }

    function test_theDuplicateReviewOpensTheDiskMap() {
        let request = "";
        const item = makePage(1400, "largest", viewModel => {
            request = DiskAnalysisFixture.requestOpenDiskMap(viewModel);
        });
        const view = item.view;
        verify(request.length > 0);
        tryCompare(view, "selectedTabRawValue", "diskMap");
        compare(DiskAnalysisFixture.openDiskMapRequest(view.viewModel), "");

        mouseClick(child(view, "diskAnalysisTab2"));
        compare(view.selectedTabRawValue, "largest");
        DiskAnalysisFixture.requestOpenDiskMap(view.viewModel);
        compare(view.selectedTabRawValue, "diskMap");
        compare(child(view, "diskAnalysisTabContent").item.objectName, "diskMapWorkspaceView");
        compare(DiskAnalysisFixture.openDiskMapRequest(view.viewModel), "");
    }

    function test_coachMarkVariants_data() {
        return [
            {tag: "tabs", tab: "largest", title: "Start from Overview",
             body: "You are on Overview: choose a source and run analysis here. Disk Map and "
                   + "Large Files are useful after a scan result exists."},
            {tag: "access", tab: "scan", permission: true, title: "Grant folder access first",
             body: "Click Choose Folder in this access step and select the folder shown there. "
                   + "After access is granted, refresh or run the scan again."},
            {tag: "map-ready", tab: "diskMap", result: true, title: "Review the map result",
             body: "Projects is already scanned. Click large segments to see what uses space; "
                   + "details appear on the right. Double-click a folder to go deeper."}
        ];
    }

    function test_coachMarkVariants(row) {
        const item = makePage(1400, row.tab, viewModel => {
            if (row.permission)
                DiskAnalysisFixture.setPermissionPlan(viewModel, true);
            if (row.result)
                DiskAnalysisFixture.completeScan(viewModel,
                                                 DiskAnalysisFixture.homePath() + "/Projects");
        });
        const view = item.view;
        // The map's tip points at the map, so the tab's own overlay shows it above the map.
        const card = row.tag === "map-ready"
                     ? cardOf(child(view, "diskMapCoachMarkOverlay")) : frameCard(view);
        verify(card !== null);
        tryVerify(() => card.shown, 5000);
        verify(!frameCard(view).shown || row.tag !== "map-ready");
        compare(findChild(card, "coachMarkTitle").text, row.title);
        compare(findChild(card, "coachMarkBody").text, row.body);
        // Each is a tour of one tip, which counts no steps.
        verify(!findChild(card, "coachMarkProgress").visible);
        compare(findChild(card, "coachMarkNext").visible, row.tag === "tabs");
        compare(findChild(card, "coachMarkDone").visible, row.tag !== "tabs");
        // The card fades in.
        wait(400);
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/disk-analysis-coach-mark-"
                             + row.tag + ".png");

        mouseClick(findChild(card, row.tag === "tabs" ? "coachMarkNext" : "coachMarkDone"));
        verify(DiskAnalysisFixture.isStepSeen(view.viewModel, "storageCleanupWorkflow"));
        compare(DiskAnalysisFixture.activeCoachMark(view.viewModel),
                row.tag === "tabs" ? "scanSource" : "");
        if (row.tag === "tabs")
            compare(view.selectedTabRawValue, "scan");
        tryVerify(() => !card.shown, 5000);
    }

    function test_aScanClearsTheFirstScanTips() {
        const item = makePage(1400, "scan", viewModel => {
            DiskAnalysisFixture.setActiveCoachMark(viewModel, "scanSource");
        });
        const view = item.view;
        wait(0);
        compare(DiskAnalysisFixture.activeCoachMark(view.viewModel), "scanSource");
        DiskAnalysisFixture.setScanning(view.viewModel, 10, 100, 1000);
        compare(DiskAnalysisFixture.activeCoachMark(view.viewModel), "");
    }
}

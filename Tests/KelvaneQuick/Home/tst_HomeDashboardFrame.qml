import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The Home frame: the screen of each mode loaded by file name, its column capped at 1060 and
// centred except in the returning mode, the first result's screen after the first scan's, and the
// scan sources section wide and narrow with its texts, its rows and its buttons; screenshots
// home-frame-<state>-<scheme>.png, home-frame-first-result-<size>.png and
// home-scan-sources-<width>-<state>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "HomeDashboardFrame"
    when: windowShown
    visible: true
    // The largest frame the rows ask for, so that none is cut by the test's own window.
    width: 1440
    height: 900

    Component {
        id: framePage

        Item {
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            HomeDashboardView {
                id: view
                anchors.fill: parent
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
        }
    }

    Component {
        id: sectionPage

        Item {
            id: page

            property alias home: home
            property alias section: section
            property ShellViewModel viewModel: RootShellFixture.makeViewModel()

            implicitHeight: section.implicitHeight + 36

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            HomeDashboardPresenter {
                id: home
                scan: page.viewModel.scan
                onboarding: page.viewModel.onboarding
                frame: page.viewModel.frame
                settings: page.viewModel.settings
                localization: TestLocalization
            }
            PanelSurface {
                anchors.fill: parent
                anchors.margins: 8
                cornerRadius: 16
                visualState: "normal"
            }
            HomeScanSourcesSection {
                id: section
                x: 18
                y: 18
                width: parent.width - 36
                home: home
                viewModel: page.viewModel
            }
        }
    }

    function makeFrame(width) {
        const item = createTemporaryObject(framePage, testCase, {width: width, height: 900});
        DiskAnalysisFixture.setTipsEnabled(item.view.viewModel, false);
        return item;
    }

    function makeSection(width) {
        const item = createTemporaryObject(sectionPage, testCase, {width: width});
        DiskAnalysisFixture.setTipsEnabled(item.viewModel, false);
        item.height = Qt.binding(() => item.implicitHeight);
        return item;
    }

    function save(item, name) {
        wait(50);
        TestFrames.render(item);
        const image = grabImage(item);
        image.save(TestFolders.screenshotFolder + "/" + name + ".png");
    }

    function test_eachModeLoadsItsScreen_data() {
        return [
            {tag: "loading", mode: "loading", file: "HomeLoadingScreen.qml"},
            {tag: "firstRun", mode: "firstRun", file: "HomeGuidedStartScreen.qml"},
            {tag: "firstScanRunning", mode: "firstScanRunning", file: "HomeFirstScanScreen.qml"},
            {tag: "firstResultReveal", mode: "firstResultReveal",
             file: "HomeFirstResultScreen.qml"},
            {tag: "returning", mode: "returning", file: "HomeReturningDashboard.qml"},
        ];
    }

    function test_eachModeLoadsItsScreen(row) {
        const item = makeFrame(1300);
        const viewModel = item.view.viewModel;
        if (row.mode !== "loading")
            HomeFixture.setRestored(viewModel, true);
        if (row.mode === "firstScanRunning")
            DiskAnalysisFixture.setScanning(viewModel, 12345, 40000, 2500000000);
        if (row.mode === "returning")
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
        if (row.mode === "firstResultReveal") {
            DiskAnalysisFixture.setScanning(viewModel, 12345, 40000, 2500000000);
            wait(0);
            DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
        }
        tryCompare(item.view.home, "dashboardModeRawValue", row.mode);
        const loader = findChild(item.view, "homeModeScreen");
        verify(String(loader.source).endsWith("/" + row.file), String(loader.source));
        const column = findChild(item.view, "homeScreenColumn");
        const scroller = findChild(item.view, "homeScroller");
        // The scroll bar keeps its strip at the trailing edge.
        verify(scroller.availableWidth < scroller.width - 6);
        if (row.mode === "returning") {
            compare(column.width, scroller.availableWidth);
            compare(column.x, 0);
        } else {
            compare(column.width, 1060);
            compare(column.x, (scroller.availableWidth - 1060) / 2);
        }
        if (loader.item !== null) {
            compare(loader.item.width, column.width);
            compare(scroller.contentHeight, loader.item.implicitHeight + 12);
        }
    }

    function resultCards(view) {
        const grid = findChild(view, "resultCards");
        const cards = [];
        for (let i = 0; i < grid.children.length; ++i) {
            const child = grid.children[i];
            if (child.objectName.startsWith("resultCard_") && child.visible)
                cards.push(child);
        }
        return cards;
    }

    function intersects(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height
            && b.y < a.y + a.height;
    }

    function test_theFirstResultFollowsTheFirstScanWithItsCardsApart_data() {
        return [
            {tag: "1120x720", width: 1120, height: 720},
            {tag: "1440x900", width: 1440, height: 900},
        ];
    }

    // The first scan's session reaches Home a turn before its reveal: the returning dashboard
    // is never built on the way, and the first result's shortcut cards lie side by side.
    function test_theFirstResultFollowsTheFirstScanWithItsCardsApart(row) {
        const item = createTemporaryObject(framePage, testCase,
                                           {width: row.width, height: row.height});
        const view = item.view;
        DiskAnalysisFixture.setTipsEnabled(view.viewModel, false);
        HomeFixture.setRestored(view.viewModel, true);
        DiskAnalysisFixture.setScanning(view.viewModel, 12345, 40000, 2500000000);
        tryCompare(view, "loadedMode", "firstScanRunning");
        TestFrames.render(item);
        const loaded = [];
        const follow = () => loaded.push(view.loadedMode);
        view.loadedModeChanged.connect(follow);
        DiskAnalysisFixture.completeScan(view.viewModel, DiskAnalysisFixture.homePath());
        tryCompare(view, "loadedMode", "firstResultReveal");
        view.loadedModeChanged.disconnect(follow);
        compare(loaded, ["firstResultReveal"]);
        TestFrames.render(item);
        const cards = resultCards(view);
        verify(cards.length >= 2, "cards: " + cards.length);
        for (let i = 0; i < cards.length; ++i) {
            verify(cards[i].width > 0 && cards[i].height > 0, cards[i].objectName);
            for (let j = i + 1; j < cards.length; ++j)
                verify(!intersects(cards[i], cards[j]),
                       cards[i].objectName + " lies over " + cards[j].objectName);
        }
        save(item, "home-frame-first-result-" + row.tag);
    }

    // The start button goes with the guided start once the scan starts: a keyboard user who
    // pressed it goes on from the first result's first control, across the scan's screen, which
    // has none; the ring shows only for the keyboard, and an unfocused pointer user's focus is
    // left where it was.
    function test_theKeyboardGoesOnFromTheFirstResultsFirstControl_data() {
        return [
            {tag: "keyboard", startFocused: true, startClicked: false},
            {tag: "click", startFocused: false, startClicked: true},
            {tag: "pointer", startFocused: false, startClicked: false},
        ];
    }

    function test_theKeyboardGoesOnFromTheFirstResultsFirstControl(row) {
        const item = makeFrame(1440);
        const view = item.view;
        HomeFixture.setRestored(view.viewModel, true);
        tryCompare(view, "loadedMode", "firstRun");
        const start = findChild(view.screen, "primaryStartButton");
        verify(start);
        if (row.startFocused) {
            start.forceActiveFocus(Qt.TabFocusReason);
            verify(start.activeFocus);
        }
        if (row.startClicked) {
            start.forceActiveFocus(Qt.MouseFocusReason);
            verify(start.activeFocus && !start.visualFocus);
        }
        DiskAnalysisFixture.setScanning(view.viewModel, 12345, 40000, 2500000000);
        tryCompare(view, "loadedMode", "firstScanRunning");
        TestFrames.render(item);
        DiskAnalysisFixture.completeScan(view.viewModel, DiskAnalysisFixture.homePath());
        tryCompare(view, "loadedMode", "firstResultReveal");
        const openMap = findChild(view.screen, "openDiskMapButton");
        verify(openMap);
        compare(openMap.activeFocus, row.startFocused || row.startClicked);
        compare(openMap.visualFocus, row.startFocused);
        if (row.startFocused) {
            keyClick(Qt.Key_Tab);
            verify(findChild(view.screen, "openLargestButton").activeFocus);
        }
    }

    // "Continue on Home" pressed with the keyboard: Home opens at its top, where its title is.
    // Its first control takes the keyboard where a short scroll shows it; in a short window the
    // keyboard waits above it, and Tab goes on to it.
    function test_continuingOnHomeOpensItAtItsTop_data() {
        return [{tag: "tall", height: 900, firstTakesTheKeyboard: true},
                {tag: "short", height: 200, firstTakesTheKeyboard: false}];
    }

    // A stop before Home, as the sidebar is in the window.
    Component {
        id: stopBefore

        Item {
            activeFocusOnTab: true
        }
    }

    function test_continuingOnHomeOpensItAtItsTop(row) {
        createTemporaryObject(stopBefore, testCase);
        const item = makeFrame(1120);
        item.height = row.height;
        const view = item.view;
        HomeFixture.setRestored(view.viewModel, true);
        DiskAnalysisFixture.setScanning(view.viewModel, 12345, 40000, 2500000000);
        tryCompare(view, "loadedMode", "firstScanRunning");
        TestFrames.render(item);
        DiskAnalysisFixture.completeScan(view.viewModel, DiskAnalysisFixture.homePath());
        tryCompare(view, "loadedMode", "firstResultReveal");
        TestFrames.render(item);
        const continueHome = findChild(view.screen, "continueHomeButton");
        continueHome.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(view, "loadedMode", "returning");
        TestFrames.render(item);
        wait(50);
        const scroller = findChild(view, "homeScroller");
        compare(scroller.contentY, scroller.originY, "Home opens at its top");
        const first = findChild(view, "homeModeScreen").nextItemInFocusChain(true);
        verify(first !== null && first.activeFocusOnTab, "the screen has a first control");
        compare(first.activeFocus, row.firstTakesTheKeyboard);
        if (!row.firstTakesTheKeyboard) {
            verify(findChild(view, "homeKeyboardHolder").activeFocus, "the keyboard waits above");
            keyClick(Qt.Key_Tab);
        }
        verify(first.activeFocus, Keyboard.describe(first) + " has the keyboard");
        verify(first.visualFocus, "and shows its ring");
    }

    function test_aNarrowWindowUsesItsWholeWidth() {
        const item = makeFrame(700);
        const column = findChild(item.view, "homeScreenColumn");
        compare(column.width, findChild(item.view, "homeScroller").availableWidth);
        compare(column.x, 0);
    }

    function test_theStartTipShowsOnceTheRestoreEnded() {
        const item = makeFrame(1300);
        const viewModel = item.view.viewModel;
        DiskAnalysisFixture.setTipsEnabled(viewModel, true);
        DiskAnalysisFixture.setActiveCoachMark(viewModel, "homeStartScan");
        verify(!item.view.home.hasCoachMark);
        HomeFixture.setRestored(viewModel, true);
        tryCompare(item.view.home, "hasCoachMark", true);
        compare(item.view.home.coachMarkTitle, "Start here");
        compare(item.view.home.coachMarkProgressText, "1/6");
        item.view.home.coachMarkNext();
        compare(HomeFixture.storedSetting(viewModel,
                                          "kelvane.storageCleanup.activeWorkspaceTab.v1"), "scan");
        compare(HomeFixture.selectedDestination(viewModel), "storageCleanup");
        compare(DiskAnalysisFixture.activeCoachMark(viewModel), "diskAnalysisTabs");
    }

    function test_frameScreenshots_data() {
        const rows = [];
        for (const scheme of ["light", "dark"])
            rows.push({tag: "loading-" + scheme, scheme: scheme});
        return rows;
    }

    function test_frameScreenshots(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makeFrame(1300);
        compare(item.view.home.dashboardModeRawValue, "loading");
        save(item, "home-frame-" + row.tag);
        Theme.appearancePreference = before;
    }

    function rowOrder(section) {
        const grid = findChild(section, "scanSourcesGrid");
        const rows = [];
        for (let i = 0; i < grid.children.length; ++i) {
            const child = grid.children[i];
            if (child.objectName.startsWith("scanSourceRow_"))
                rows.push({name: child.objectName.substring(14), x: child.x, y: child.y});
        }
        rows.sort((a, b) => a.y - b.y || a.x - b.x);
        return rows;
    }

    function test_sectionShowsItsTextsRowsAndButtons() {
        const item = makeSection(1000);
        const section = item.section;
        compare(findChild(section, "scanSourcesHeader").title, "Scan Sources");
        compare(findChild(section, "defaultSourceBadge").text, "Default: Home Folder");
        verify(!findChild(section, "customPathBadge").visible);
        compare(rowOrder(section).map(row => row.name), ["home", "developer", "system", "custom"]);
        const start = findChild(section, "startSelectedScanButton");
        compare(start.text, "Start Home Folder Scan");
        verify(start.enabled);
        verify(!findChild(section, "cancelScanButton").visible);
        verify(!findChild(section, "chooseCustomFolderButton").visible);
        verify(!findChild(section, "customFolderStatusBlock").visible);
        compare(findChild(section, "openDiskAnalysisButton").text, "Open Disk Analysis");

        mouseClick(findChild(section, "scanSourceRow_custom"));
        compare(HomeFixture.storedSetting(item.viewModel,
                                          "kelvane.home.launcher.selected.source.v1"), "custom");
        compare(start.text, "Start Custom Folder Scan");
        verify(findChild(section, "customPathBadge").visible);
        verify(findChild(section, "chooseCustomFolderButton").visible);
        verify(findChild(section, "customFolderStatusBlock").visible);

        DiskAnalysisFixture.setScanning(item.viewModel, 12345, 40000, 2500000000);
        compare(start.text, "Scanning…");
        verify(!start.enabled);
        verify(findChild(section, "cancelScanButton").visible);
    }

    function test_sectionGridColumnsFollowTheWidth_data() {
        return [
            {tag: "wide", width: 1000, rows: [0, 0, 0, 0]},
            {tag: "narrow", width: 520, rows: [0, 0, 1, 1]},
        ];
    }

    function test_sectionGridColumnsFollowTheWidth(row) {
        const item = makeSection(row.width);
        TestFrames.render(item);
        const rows = rowOrder(item.section);
        const firstY = rows[0].y;
        const rowHeight = rows[0].y === rows[rows.length - 1].y ? 1 : rows[2].y - firstY;
        compare(rows.map(entry => Math.round((entry.y - firstY) / rowHeight)), row.rows);
        for (const entry of rows)
            verify(findChild(item.section, "scanSourceRow_" + entry.name).height >= 110);
    }

    function test_sectionScreenshots_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const width of [1000, 520]) {
                rows.push({tag: width + "-home-" + scheme, width: width, scheme: scheme,
                           source: "home"});
                rows.push({tag: width + "-custom-" + scheme, width: width, scheme: scheme,
                           source: "custom"});
            }
        }
        return rows;
    }

    function test_sectionScreenshots(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makeSection(row.width);
        item.home.selectScanSource(row.source);
        save(item, "home-scan-sources-" + row.tag);
        Theme.appearancePreference = before;
    }
}

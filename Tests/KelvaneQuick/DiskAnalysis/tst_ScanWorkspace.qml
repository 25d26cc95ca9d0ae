import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Overview tab in its three section orders (no result, scanning, a shown session), wide
// and narrow: the order of its sections, the texts of the start side and the custom path card,
// and screenshots overview-<state>-<width>-<scheme>.png in light and dark.
TestCase {
    id: testCase
    name: "ScanWorkspace"
    when: windowShown
    visible: true
    width: 1200
    height: 900

    Component {
        id: page

        Item {
            property alias tab: tab
            property alias storedSource: storedSource

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            ScanWorkspaceView {
                id: tab
                anchors.fill: parent
                anchors.margins: 12
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
            // The Home screen's binding of the same setting.
            SettingsBinding {
                id: storedSource
                settings: tab.viewModel.settings
                key: "kelvane.home.launcher.selected.source.v1"
                defaultValue: "home"
            }
        }
    }

    function makePage(width, height = 900) {
        const item = createTemporaryObject(page, testCase, {width: width, height: height});
        // No tip over the screenshots unless a test asks for one.
        DiskAnalysisFixture.setTipsEnabled(item.tab.viewModel, false);
        return item;
    }

    function sectionOrder(tab) {
        const column = findChild(tab, "overviewSections");
        const shown = [];
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i];
            if (child.objectName.startsWith("section_") && child.visible)
                shown.push({name: child.objectName.substring(8), y: child.y});
        }
        shown.sort((a, b) => a.y - b.y);
        return shown.map(entry => entry.name);
    }

    function putInState(viewModel, state) {
        if (state === "scanning")
            DiskAnalysisFixture.setScanning(viewModel, 12345, 40000, 2500000000);
        else if (state === "session")
            DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
    }

    function test_sectionsFollowTheScanState_data() {
        const rows = [];
        for (const width of [1200, 760]) {
            rows.push({tag: "no-result-" + width, width: width, state: "no-result",
                       sections: ["sources", "currentState"]});
            rows.push({tag: "scanning-" + width, width: width, state: "scanning",
                       sections: ["rescan", "currentState", "keyMetrics", "findings"]});
            rows.push({tag: "session-" + width, width: width, state: "session",
                       sections: ["currentState", "keyMetrics", "findings", "rescan"]});
        }
        return rows;
    }

    function test_sectionsFollowTheScanState(row) {
        const item = makePage(row.width);
        const tab = item.tab;
        putInState(tab.viewModel, row.state);
        TestFrames.render(item);
        const order = sectionOrder(tab);
        // The warnings show only when there are some; every other section of the state shows.
        compare(order.filter(name => name !== "warnings"), row.sections);
        compare(order[0], row.sections[0]);
        compare(order[order.length - 1] === "rescan", row.state === "session");
        for (const name of order) {
            const section = findChild(tab, "section_" + name);
            verify(section.width <= tab.width - 36 + 0.5, name + " fits the column");
        }
    }

    function test_rescanCardFollowsTheScan() {
        // Tall enough to hold the rescan card below the result without scrolling.
        const item = makePage(1200, 1600);
        const tab = item.tab;
        DiskAnalysisFixture.completeScan(tab.viewModel, "/data/projects");
        TestFrames.render(item);
        compare(findChild(tab, "rescanLatestRoot").text, "Latest root: /data/projects");
        let menuButton = findChild(tab, "rescanMenuButton");
        verify(menuButton.enabled);
        compare(menuButton.text, "Run Another Scan");
        verify(menuButton.width > 100, "the title is shown beside the symbol");
        verify(!findChild(tab, "rescanCancelButton").visible);
        mouseClick(menuButton);
        const menu = findChild(tab, "overviewRescanCard").rescanMenu;
        tryVerify(() => menu.opened, 2000);
        const titles = [];
        for (let i = 0; i < menu.count; ++i)
            titles.push(menu.itemAt(i).text);
        compare(titles, ["Home Folder", "Developer Folder", "Custom Folder", "System Volume"]);
        // The design system's menu: its surface and entries follow the theme.
        compare(menu.background.color, Theme.controlBackground);
        for (let i = 0; i < menu.count; ++i)
            verify(menu.itemAt(i).destructive !== undefined, titles[i] + " is a plain MenuItem");
        menu.close();

        DiskAnalysisFixture.setScanning(tab.viewModel, 10, -1, 1000);
        TestFrames.render(item);
        // The rescan card moved to the top: a new card.
        menuButton = findChild(tab, "rescanMenuButton");
        verify(!menuButton.enabled);
        // Progress of the running scan keeps the card.
        DiskAnalysisFixture.setScanning(tab.viewModel, 20, -1, 2000);
        compare(findChild(tab, "rescanMenuButton"), menuButton);
        const cancel = findChild(tab, "rescanCancelButton");
        verify(cancel.visible);
        compare(cancel.text, "Cancel");
        compare(findChild(tab, "rescanMessage").text,
                "Current analysis is already running. Stop it if you need to switch to another "
                + "source.");
        // The finished session is still the one shown under the running scan.
        compare(findChild(tab, "rescanLatestRoot").text, "Latest root: /data/projects");
        // Side by side: the row is wide enough for both.
        verify(cancel.x > menuButton.x + menuButton.width);
    }

    function test_startButtonNamesTheSelectedSource_data() {
        return [
            {tag: "home", source: "home", title: "Start Home Folder Analysis"},
            {tag: "developer", source: "developer", title: "Start Developer Folder Analysis"},
            {tag: "system", source: "system", title: "Start System Volume Analysis"},
            {tag: "custom", source: "custom", title: "Choose Folder and Start"},
            {tag: "unknown stored value", stored: "future", selected: "home",
             title: "Start Home Folder Analysis"}
        ];
    }

    function test_startButtonNamesTheSelectedSource(row) {
        const item = makePage(1200);
        const tab = item.tab;
        TestFrames.render(item);
        if (row.stored)
            item.storedSource.value = row.stored;
        else
            mouseClick(findChild(tab, "sourceCard_" + row.source));
        TestFrames.render(item);
        compare(findChild(tab, "startButton").text, row.title);
        const selected = row.selected || row.source;
        for (const source of ["home", "developer", "custom", "system"])
            compare(findChild(tab, "sourceCard_" + source).isSelected, source === selected);
        if (!row.stored)
            compare(item.storedSource.value, row.source);
        compare(findChild(tab, "customPathPanel").visible, selected === "custom");
        compare(findChild(tab, "chooseCustomButton").visible, selected === "custom");
    }

    function test_sourceCardsLayOut_data() {
        return [{tag: "wide", width: 1200}, {tag: "narrow", width: 760}];
    }

    function test_sourceCardsLayOut(row) {
        const item = makePage(row.width);
        const tab = item.tab;
        TestFrames.render(item);
        const home = findChild(tab, "sourceCard_home");
        const developer = findChild(tab, "sourceCard_developer");
        const custom = findChild(tab, "sourceCard_custom");
        const system = findChild(tab, "sourceCard_system");
        const cards = findChild(tab, "sourceCards");
        fuzzyCompare(home.width, cards.width, 0.5);
        verify(home.height >= 154);
        // Developer, custom, system side by side under the home card, at least 210 wide.
        verify(developer.mapToItem(cards, 0, 0).y >= home.height + 10 - 0.5);
        compare(developer.y, custom.y);
        compare(custom.y, system.y);
        verify(developer.x < custom.x && custom.x < system.x);
        verify(developer.width >= 210);
        verify(developer.height >= 140);
        // The three fill the row, no column left empty beside them and none past its end, and
        // the system card's title and badge stay inside it.
        const systemRight = system.mapToItem(cards, system.width, 0).x;
        verify(systemRight <= cards.width + 0.5 && systemRight >= cards.width - 3,
               "the cards end at " + systemRight + " in " + cards.width);
        const badge = findChild(system, "sourceCardBadge");
        verify(badge.visible);
        verify(badge.mapToItem(system, badge.width, 0).x <= system.width - 16 + 0.5,
               "the badge reaches past the system card's padding");
    }

    function test_customPathCardShowsTheFolderState_data() {
        return [
            {tag: "no path", entry: "", tone: "Custom path is required", clear: false,
             start: "Choose Folder and Start"},
            {tag: "a file", entry: "file", tone: "Custom path is unavailable", clear: true,
             start: "Choose Folder and Start"},
            {tag: "a folder", entry: "folder", tone: "Custom path is ready", clear: true,
             start: "Start Selected Folder Analysis"}
        ];
    }

    function test_customPathCardShowsTheFolderState(row) {
        const item = makePage(1200);
        const tab = item.tab;
        const path = row.entry === "" ? ""
                                      : DiskAnalysisFixture.makeScratchEntry(row.entry === "folder");
        DiskAnalysisFixture.setCustomPath(tab.viewModel, path);
        item.storedSource.value = "custom";
        TestFrames.render(item);
        const card = findChild(tab, "customPathCard");
        compare(findChild(card, "customPathBanner").title, row.tone);
        compare(findChild(card, "customPathText").text, path === "" ? "Not selected" : path);
        compare(findChild(card, "customPathClearButton").visible, row.clear);
        compare(findChild(tab, "startButton").text, row.start);
        const hint = findChild(tab, "sourceCard_custom").pathHint;
        verify(path === "" ? hint === "Choose in file manager" : hint.endsWith(path.split("/").pop()));
        if (row.clear) {
            mouseClick(findChild(card, "customPathClearButton"));
            compare(findChild(card, "customPathBanner").title, "Custom path is required");
            compare(findChild(card, "customPathText").text, "Not selected");
        }
    }

    function test_sourceTipWalksToTheStartButton() {
        const item = makePage(1200);
        const tab = item.tab;
        DiskAnalysisFixture.setTipsEnabled(tab.viewModel, true);
        DiskAnalysisFixture.markStepSeen(tab.viewModel, "storageCleanupWorkflow");
        tryVerify(() => findChild(tab, "coachMarkCard") !== null
                        && findChild(tab, "coachMarkCard").shown, 5000);
        compare(tab.presenter.coachMarkProgressText, "1/2");
        tab.presenter.coachMarkNext();
        compare(DiskAnalysisFixture.activeCoachMark(tab.viewModel), "scanStart");
        compare(tab.presenter.coachMarkProgressText, "2/2");
        tab.presenter.coachMarkDone();
        verify(DiskAnalysisFixture.isStepSeen(tab.viewModel, "scan"));
        verify(!tab.presenter.hasCoachMark);
    }

    function test_drawsTheOverview_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const width of [1200, 760]) {
                for (const state of ["no-result", "scanning", "session"])
                    rows.push({tag: state + "-" + width + "-" + scheme, state: state,
                               width: width, scheme: scheme});
            }
        }
        return rows;
    }

    function test_drawsTheOverview(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width);
        putInState(item.tab.viewModel, row.state);
        wait(300);
        TestFrames.render(item);
        const image = grabImage(item);
        compare(image.width, row.width);
        image.save(TestFolders.screenshotFolder + "/overview-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Overview's result side alone: the current-state card, the key metrics, the findings card
// and the warnings, stacked as the Overview stacks them, in each scan state; saved as
// overview-result-<state>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "OverviewResult"
    when: windowShown
    visible: true
    width: 900
    height: 1600

    Component {
        id: page

        Rectangle {
            id: root

            property ShellViewModel viewModel: RootShellFixture.makeViewModel()
            property alias result: presenter
            property alias column: column

            color: Theme.isDark ? "#1c1c1e" : "#f2f2f7"
            height: column.implicitHeight + 36

            OverviewResultPresenter {
                id: presenter
                scan: root.viewModel.scan
                frame: root.viewModel.frame
                settings: root.viewModel.settings
                localization: TestLocalization
                dark: Theme.isDark
            }
            Column {
                id: column
                x: 18
                y: 18
                width: root.width - 36
                spacing: 16

                OverviewCurrentStateCard {
                    width: parent.width
                    result: presenter
                    viewModel: root.viewModel
                }
                OverviewKeyMetricsSection {
                    width: parent.width
                    result: presenter
                }
                OverviewFindingsCard {
                    width: parent.width
                    result: presenter
                }
                OverviewWarningsSection {
                    width: parent.width
                    result: presenter
                }
            }
        }
    }

    SignalSpy {
        id: selectionSpy
        signalName: "workspaceSelectionRequested"
    }

    function makePage(width) {
        return createTemporaryObject(page, testCase, {width: width});
    }

    function textOf(item, name) {
        const child = findChild(item, name);
        verify(child, name);
        return child.text;
    }

    function shown(item, name) {
        const child = findChild(item, name);
        return child !== null && child.visible;
    }

    function arrange(item, state) {
        const viewModel = item.viewModel;
        const home = DiskAnalysisFixture.homePath();
        if (state === "scanning") {
            DiskAnalysisFixture.setScanning(viewModel, 12000, 48000, 3200000000);
            DiskAnalysisFixture.showPreviewNodes(viewModel);
        } else if (state === "cancelled") {
            DiskAnalysisFixture.setCancelled(viewModel);
        } else if (state === "completed") {
            DiskAnalysisFixture.completeScan(viewModel, home);
            DiskAnalysisFixture.showDiskMap(viewModel);
        } else if (state === "failed") {
            DiskAnalysisFixture.setFailed(viewModel, "");
        } else if (state === "idle-session") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
            DiskAnalysisFixture.showDiskMap(viewModel);
        } else if (state === "idle-limited") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 2345);
            DiskAnalysisFixture.showDiskMap(viewModel);
            DiskAnalysisFixture.setWarnings(viewModel, ["Skipped /proc", "Permission denied: a",
                                                        "Permission denied: b", "Same warning",
                                                        "Same warning", "Last warning"]);
        } else if (state === "loading") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
            DiskAnalysisFixture.setPostProcessing(viewModel, true);
        }
    }

    function test_eachState_data() {
        return [
            {tag: "idle", title: "Analysis Has Not Started Yet", heading: "2. Current State",
             message: "Choose a source above and start analysis. The first results will appear right here.",
             rootLine: false, metrics: 0, findings: "findingsEmpty", warnings: 0},
            {tag: "scanning", title: "Analysis in Progress", heading: "2. Current State",
             message: "Scanned 12,000 / 48,000 items · 3.2\u00a0GB", rootLine: false, metrics: 5,
             findings: "overviewLargestItems", warnings: 0},
            {tag: "cancelled", title: "Analysis Was Stopped", heading: "2. Current State",
             message: "Stopped at 1,234 items · 640\u00a0MB", rootLine: true, metrics: 0,
             findings: "findingsEmpty", warnings: 0},
            {tag: "completed", title: "Analysis Completed", heading: "Current Result",
             message: "Scanned 48,213 items · 12\u00a0GB", rootLine: true, metrics: 5,
             findings: "findingsInsight", warnings: 1},
            {tag: "failed", title: "Analysis Could Not Start", heading: "2. Current State",
             message: "", rootLine: false, metrics: 0, findings: "findingsEmpty", warnings: 0},
            {tag: "idle-session", title: "Latest Analysis Is Ready", heading: "Current Result",
             message: "Scanned 48,213 items · 12\u00a0GB discovered · inaccessible 0.", rootLine: true,
             metrics: 5, findings: "findingsInsight", warnings: 0},
            {tag: "idle-limited", title: "Latest Analysis Completed with Limited Access",
             heading: "Current Result",
             message: "Scanned 48,213 items · 12\u00a0GB discovered · inaccessible 2,345.",
             rootLine: true, metrics: 5, findings: "findingsInsight", warnings: 4},
            {tag: "loading", title: "Latest Analysis Is Ready", heading: "Current Result",
             message: "Scanned 48,213 items · 12\u00a0GB discovered · inaccessible 0.", rootLine: true,
             metrics: 5, findings: "findingsLoading", warnings: 0}
        ];
    }

    function test_eachState(row) {
        const item = makePage(900);
        arrange(item, row.tag);
        compare(textOf(item, "currentStateTitle"), row.heading);
        compare(textOf(item, "runStateTitle"), row.title);
        compare(textOf(item, "runStateMessage"), row.message);
        compare(shown(item, "runStateRootLine"), row.rootLine);
        compare(shown(item, "overviewRadarFrame"), row.tag === "scanning");

        const metrics = findChild(item, "overviewKeyMetricsSection");
        compare(metrics.visible, row.metrics > 0);
        if (row.metrics === 0)
            compare(metrics.implicitHeight, 0);
        compare(item.result.metricCards.count, row.metrics);

        for (const branch of ["findingsLoading", "findingsInsight", "findingsEmpty",
                              "overviewLargestItems", "overviewRecentItems"]) {
            const expected = branch === row.findings
                    || (row.findings === "overviewLargestItems" && branch === "overviewRecentItems");
            compare(shown(item, branch), expected, branch);
        }
        compare(shown(item, "overviewWarningsSection"), row.warnings > 0);
    }

    function symbolIcons(item, found) {
        if (item.iconName !== undefined && item.isAvailable !== undefined)
            found.push(item);
        for (let index = 0; index < item.children.length; ++index)
            symbolIcons(item.children[index], found);
        return found;
    }

    function test_everySymbolShownHasAThemeIcon() {
        const symbols = new Set();
        for (const state of ["idle", "scanning", "cancelled", "completed", "failed",
                             "idle-session", "idle-limited", "loading"]) {
            const item = makePage(900);
            arrange(item, state);
            TestFrames.render(item);
            for (const icon of symbolIcons(item, []).filter(icon => icon.symbol.length > 0)) {
                symbols.add(icon.symbol);
                verify(icon.isAvailable, state + ": " + icon.symbol + " as " + icon.iconName);
            }
        }
        verify(symbols.size >= 12, Array.from(symbols).join(", "));
    }

    function test_screenshots_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const state of ["idle", "scanning", "cancelled", "completed", "failed",
                                 "idle-session", "idle-limited", "loading"])
                rows.push({tag: state + "-" + scheme, state: state, scheme: scheme});
        }
        return rows;
    }

    function test_screenshots(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(900);
        arrange(item, row.state);
        wait(50);
        TestFrames.render(item);
        const image = grabImage(item);
        compare(image.width, 900);
        image.save(TestFolders.screenshotFolder + "/overview-result-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }

    function test_theRadarIsAsWideAsTheCardAnd220High() {
        const item = makePage(900);
        arrange(item, "scanning");
        TestFrames.render(item);
        const radar = findChild(item, "overviewRadarFrame");
        const card = findChild(item, "overviewCurrentStateCard");
        compare(radar.height, 220);
        compare(radar.width, card.width - 32);
        const canvas = findChild(radar, "scanRadarCanvas");
        verify(canvas.isActive);
        verify(canvas.hasProgressFraction);
        compare(canvas.progressFraction, 0.25);
        compare(canvas.scannedItemsCount, 12000);
    }

    function test_metricsFillColumnsAtLeast180Wide_data() {
        return [{tag: "wide", width: 1200, columns: 6}, {tag: "narrow", width: 760, columns: 3},
                {tag: "tight", width: 300, columns: 1}];
    }

    function test_metricsFillColumnsAtLeast180Wide(row) {
        const item = makePage(row.width);
        arrange(item, "completed");
        TestFrames.render(item);
        compare(findChild(item, "keyMetricsGrid").columns, row.columns);
        const first = findChild(item, "metric_latestScan");
        const second = findChild(item, "metric_scanned");
        verify(first.width >= 180 || row.columns === 1);
        compare(textOf(first, "metricTitle"), "Latest Scan");
        compare(textOf(second, "metricValue"), "48,213");
        if (row.columns > 1)
            compare(second.y, first.y);
    }

    function test_warningsListTheLastFourAndPermissionsOpensItsScreen() {
        const item = makePage(900);
        arrange(item, "idle-limited");
        compare(textOf(item, "warningsTitle"), "Warnings and Access");
        compare(textOf(item, "bannerTitle"), "Some Paths Were Inaccessible");
        compare(textOf(item, "bannerMessage"),
                "Analysis found 2,345 inaccessible paths. Open Permissions if you want to retry with broader access.");
        compare([0, 1, 2, 3].map(position => textOf(item, "warning_" + position)),
                ["Permission denied: b", "Same warning", "Same warning", "Last warning"]);
        verify(!findChild(item, "warning_4"));
        mouseClick(findChild(item, "permissionsButton"));
        compare(DiskAnalysisFixture.selectedDestination(item.viewModel), "permissions");
    }

    function test_insightButtonsOpenTheirViews() {
        const item = makePage(900);
        arrange(item, "completed");
        selectionSpy.target = item.result;
        selectionSpy.clear();
        TestFrames.render(item);
        compare(textOf(item, "insightTitle"), "A few heavy items dominate this result");
        const primary = findChild(item, "destination_largeFiles");
        const diskMap = findChild(item, "destination_diskMap");
        compare(primary.text, "Open Large Files");
        verify(primary.prominent);
        verify(!diskMap.prominent);
        // A wide card holds the buttons in one row.
        verify(item.result.nextViewsInRow);
        compare(diskMap.y, primary.y);
        mouseClick(diskMap);
        compare(selectionSpy.count, 1);
        compare(selectionSpy.signalArguments[0][0], "diskMap");
    }

    function test_nextViewsStackWhenTheRowDoesNotFit() {
        const item = makePage(240);
        arrange(item, "completed");
        TestFrames.render(item);
        verify(!item.result.nextViewsInRow);
        const primary = findChild(item, "destination_largeFiles");
        const diskMap = findChild(item, "destination_diskMap");
        verify(diskMap.y > primary.y);
        compare(diskMap.x, primary.x);
    }
}

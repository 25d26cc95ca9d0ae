import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Reports screen from fixture states (no snapshots, one, a pair without a comparison, a
// comparison drilled one level, duplicate evidence, the delete dialog) at 1120 × 720 and
// 1440 × 900, light and dark: texts, order, enabling, the layout switch and no overlap;
// screenshots as reports-<state>-<width>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "ReportsWorkspace"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            // Beside the shell's sidebar, as the window shows it.
            ReportsWorkspaceView {
                id: view
                anchors.fill: parent
                anchors.leftMargin: 292
                viewModel: pageItem.model
                localization: TestLocalization
            }
        }
    }

    function makePage(width, height, prepare) {
        const viewModel = RootShellFixture.makeViewModel();
        if (prepare)
            prepare(viewModel);
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel});
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    function sceneRect(item) {
        const point = item.mapToItem(null, 0, 0);
        return Qt.rect(point.x, point.y, item.width, item.height);
    }

    // No two visible children of `item` overlap, and none reaches outside `bounds` across.
    function verifyNoOverlap(item, label) {
        const shown = [];
        for (let index = 0; index < item.children.length; ++index) {
            const candidate = item.children[index];
            if (candidate.visible && candidate.width > 0 && candidate.height > 0)
                shown.push(candidate);
        }
        for (let a = 0; a < shown.length; ++a) {
            for (let b = a + 1; b < shown.length; ++b) {
                const first = sceneRect(shown[a]);
                const second = sceneRect(shown[b]);
                const apart = first.x + first.width <= second.x + 0.5
                        || second.x + second.width <= first.x + 0.5
                        || first.y + first.height <= second.y + 0.5
                        || second.y + second.height <= first.y + 0.5;
                verify(apart, label + ": " + shown[a].objectName + " overlaps "
                       + shown[b].objectName);
            }
        }
    }

    function verifyInsideAcross(item, view, label) {
        const rect = sceneRect(item);
        const outer = sceneRect(view);
        verify(rect.x >= outer.x - 0.5 && rect.x + rect.width <= outer.x + outer.width + 0.5,
               label + ": " + item.objectName + " is cut off across");
    }

    function prepareState(viewModel, state) {
        switch (state) {
        case "empty":
            ReportsFixture.showLatestScan(viewModel);
            break;
        case "one":
            ReportsFixture.storeSnapshots(viewModel, 1);
            break;
        case "pair":
            ReportsFixture.storeSnapshots(viewModel, 2);
            break;
        case "sameScan":
            ReportsFixture.storeCapturesOfOneScan(viewModel, 3);
            break;
        case "drilled":
        case "duplicates":
            ReportsFixture.storeSnapshots(viewModel, 2);
            ReportsFixture.showLatestScan(viewModel);
            ReportsFixture.showDuplicateReport(viewModel);
            break;
        }
    }

    function test_screens_data() {
        const rows = [];
        for (const state of ["empty", "one", "pair", "sameScan", "drilled", "duplicates",
                              "delete"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "-" + scheme, state: state,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_screens(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height,
                              viewModel => prepareState(viewModel, row.state === "delete"
                                                                   ? "pair" : row.state));
        const view = item.view;
        const presenter = view.presenter;
        const sections = child(view, "reportsSections");
        const scroller = child(view, "reportsScroller");
        compare(child(view, "reportsHeader").title, "Reports");

        if (row.state === "empty") {
            compare(presenter.heroTitle, "Turn scans into a before / after timeline");
            verify(child(view, "snapshotsExplainer").visible);
            verify(!child(view, "comparisonArea").visible);
            verify(child(view, "explainerCaptureButton").enabled);
            verify(child(view, "latestScanMetrics").visible);
        } else {
            verify(!child(view, "snapshotsExplainer").visible);
            verify(child(view, "comparisonArea").visible);
        }
        if (row.state === "one") {
            compare(presenter.heroTitle, "Capture one more snapshot to unlock comparison");
            compare(child(view, "noDiffCard").title, "One snapshot is not enough for comparison");
            verify(!child(view, "baselinePicker").enabled);
            verify(!child(view, "deleteSnapshotButton").enabled);
        }
        if (row.state === "pair" || row.state === "delete") {
            compare(presenter.heroTitle,
                    "Projects \u00b7 1/5/2024, 2:07 PM \u2192 Projects \u00b7 2/5/2024, 2:07 PM");
            verify(presenter.hasDiff);
            verify(child(view, "diffBody").visible);
            compare(child(view, "diffRow_0").title, "videos");
            verify(child(view, "deleteSnapshotButton").enabled);
        }
        if (row.state === "pair") {
            // Show in Files on a folder that is gone says so in its row.
            const gone = child(view, "diffRow_0");
            verify(!child(gone, "missingNote").visible);
            child(gone, "showInFilesButton").clicked();
            tryVerify(() => child(child(view, "diffRow_0"), "missingNote").visible);
            compare(child(child(view, "diffRow_0"), "missingNote").text,
                    "Path no longer exists: /data/Projects/videos");
            verify(!child(child(view, "diffRow_1"), "missingNote").visible);
            TestFrames.render(item);
        }
        if (row.state === "sameScan") {
            // Three captures of one scan share a label; each name ends in its capture time, in
            // the cards, the pickers and the hero, and no end is cut.
            const names = [];
            for (let index = 0; index < 3; ++index) {
                const card = child(view, "snapshotCard_" + index);
                verify(card.label.startsWith("Projects \u00b7 1/5/2024, 2:07 PM (captured "),
                       card.label);
                verify(!names.includes(card.label), card.label);
                names.push(card.label);
            }
            for (const name of ["baselinePicker", "targetPicker"]) {
                const picker = child(view, name);
                const options = picker.model;
                compare(new Set(options).size, options.length, name);
                verify(names.includes(picker.displayText), picker.displayText);
                verify(!picker.contentItem.truncated, name + ": " + picker.displayText);
            }
            compare(presenter.heroTitle, presenter.baselineLines[0] + " \u2192 "
                    + presenter.targetLines[0]);
            verify(presenter.baselineLines[0] !== presenter.targetLines[0]);
        }
        if (row.state === "drilled") {
            const rowItem = child(view, "diffRow_1");
            compare(rowItem.title, "node_modules");
            verify(rowItem.canDrillInto);
            child(rowItem, "showInsideButton").clicked();
            tryCompare(presenter.breadcrumb, "count", 2);
            TestFrames.render(item);
            compare(child(view, "crumb_1").text, "node_modules");
            compare(child(view, "diffRow_0").title, "cache");
            compare(child(view, "diffRow_1").title, "Direct files");
            verify(!child(view, "diffRow_1").canDrillInto);
        }
        if (row.state === "duplicates") {
            verify(child(view, "duplicatesReport").visible);
            verify(!child(view, "duplicatesEmptyCard").visible);
            compare(presenter.duplicatesStatus, "42 groups");
            compare(child(view, "duplicatesDeltaCard").message,
                    "Groups +4 \u00b7 logical duplicate bytes +300\u00a0MB \u00b7 logical reclaimable"
                    + " +250\u00a0MB \u00b7 physical savings delta unknown.");
        }
        if (row.state === "delete") {
            child(view, "deleteSnapshotButton").clicked();
            const dialog = child(view, "reportsDeleteDialog");
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Delete snapshot?");
            const message = child(view, "reportsDeleteMessage").text;
            verify(message.startsWith("The snapshot \u201cProjects \u00b7 "), message);
            TestFrames.render(item);
        }

        // The wide arrangement puts the timeline beside the main column.
        compare(view.isWide, row.width >= 1440);
        verify(scroller.contentWidth <= scroller.width + 0.5, row.tag + ": content wider than view");
        verifyNoOverlap(sections, row.tag);
        for (let index = 0; index < sections.children.length; ++index)
            if (sections.children[index].visible)
                verifyInsideAcross(sections.children[index], scroller, row.tag);
        if (child(view, "comparisonArea").visible)
            verifyNoOverlap(child(view, "comparisonArea"), row.tag);
        verifyNoOverlap(child(view, "reportsHeroActions"), row.tag);

        TestFrames.saveWindow(item, TestFolders.screenshotFolder + "/reports-" + row.tag + ".png");
        if (row.state === "delete") {
            keyClick(Qt.Key_Escape);
            tryCompare(child(view, "reportsDeleteDialog"), "visible", false);
            compare(view.snapshotPendingDeletionID, "");
        }
        Theme.appearancePreference = before;
    }

    // The workspace's widths a window from 1120 to 1440 wide gives, at 100 % and 150 % text, in
    // small steps and back: texts that wrap differently at neighbouring widths must not set the comparison
    // polishing itself again (a polish loop fails the run), and the comparison keeps inside the
    // page at every width.
    function test_comparisonSettlesAtEveryWidth_data() {
        return ["en", "fr", "ru", "de"].map(language => ({tag: language, language: language}));
    }

    function test_comparisonSettlesAtEveryWidth(row) {
        let viewModel = null;
        try {
            const item = makePage(1440, 900, model => {
                viewModel = model;
                ReportsFixture.storeSnapshots(model, 2);
                RootShellFixture.showInLanguage(model, row.language);
            });
            const view = item.view;
            const results = child(view, "reportsComparisonResults");
            verify(view.presenter.hasDiff);
            const widths = [];
            for (let width = 420; width <= 1200; width += 7)
                widths.push(width);
            widths.push(1127, 807.5, 1127, 646.67, 1200, 420, 1126.33);
            for (const width of widths) {
                item.width = width + 292;
                TestFrames.render(item);
                verifyInsideAcross(results, child(view, "reportsScroller"),
                                   row.tag + " at " + width);
            }
        } finally {
            if (viewModel !== null)
                RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    function test_deleteAsksThenRemoves() {
        let viewModel = null;
        const item = makePage(1440, 900, model => {
            viewModel = model;
            ReportsFixture.storeSnapshots(model, 3);
        });
        const view = item.view;
        child(view, "deleteSnapshotButton").clicked();
        const dialog = child(view, "reportsDeleteDialog");
        tryCompare(dialog, "opened", true);
        mouseClick(child(dialog, "reportsDeleteCancelButton"));
        tryCompare(dialog, "visible", false);
        compare(ReportsFixture.storedSnapshotCount(viewModel), 3);

        child(view, "deleteSnapshotButton").clicked();
        tryCompare(dialog, "opened", true);
        mouseClick(child(dialog, "reportsDeleteConfirmButton"));
        tryCompare(dialog, "visible", false);
        tryCompare(viewModel.reports.reportSnapshots, "count", 2);
        compare(ReportsFixture.storedSnapshotCount(viewModel), 2);
        compare(view.snapshotPendingDeletionID, "");
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// Reports with the keyboard alone: Tab walks every control of a compared pair in reading order,
// each named for a screen reader and ringed by its focus frame; Return on Show Inside drills
// down, and the delete dialog takes the keyboard and closes on Escape.
TestCase {
    id: testCase
    name: "ReportsKeyboard"
    when: windowShown
    visible: true
    width: 1440
    height: 3000

    property bool reduceMotionBefore

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    Component {
        id: page

        Item {
            required property ShellViewModel model
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            ReportsWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: parent.model
                localization: TestLocalization
            }
        }
    }

    function makeReports(pageWidth) {
        const viewModel = RootShellFixture.makeViewModel();
        ReportsFixture.hideTips(viewModel);
        ReportsFixture.storeSnapshots(viewModel, 2);
        ReportsFixture.showLatestScan(viewModel);
        ReportsFixture.showDuplicateReport(viewModel);
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        const item = createTemporaryObject(page, testCase, {width: pageWidth || width,
                                                            height: height, model: viewModel});
        tryVerify(() => ReportsFixture.isIdle(viewModel), 5000);
        TestFrames.render(item);
        return item.view;
    }

    function test_tabWalksEveryControlInReadingOrder() {
        const view = makeReports();
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 80);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "captureButton", "refreshButton", "duplicatesRefreshButton", "exportMarkdownButton",
            "exportJsonButton", "exportCsvButton", "setBaselineButton", "setTargetButton",
            "deleteSnapshotButton", "baselinePicker", "targetPicker", "stepDown", "stepUp",
            "stepDown", "stepUp", "buildDiffButton", "exportMarkdownButton", "crumb_0",
            "showInsideButton", "showInFilesButton"]);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);
    }

    // Stacked in a narrow page (a 1120 × 720 window at 150 % text), the builder stands above the
    // timeline, and Tab reaches it first rather than going down to the timeline and back up.
    function test_tabFollowsTheStackedComparisonArea() {
        const view = makeReports(800);
        verify(!view.isWide);
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 80);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "exportCsvButton", "baselinePicker", "targetPicker", "buildDiffButton",
            "setBaselineButton", "setTargetButton", "deleteSnapshotButton", "exportMarkdownButton",
            "showInsideButton"]);
        // Up to the walk's way back round to the first stop.
        for (let index = 1; index < stops.length && stops[index] !== stops[0]; ++index) {
            const above = stops[index - 1].mapToItem(view, 0, 0).y;
            const below = stops[index].mapToItem(view, 0, 0).y;
            verify(below >= above - 1, Keyboard.describe(stops[index]) + " lies above "
                   + Keyboard.describe(stops[index - 1]));
        }
    }

    function test_returnDrillsDownAndTheDialogTakesTheKeyboard() {
        const view = makeReports();
        const showInside = findChild(view, "showInsideButton");
        verify(showInside !== null);
        showInside.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        tryCompare(view.presenter.breadcrumb, "count", 2);

        const remove = findChild(view, "deleteSnapshotButton");
        remove.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const dialog = findChild(view, "reportsDeleteDialog");
        tryCompare(dialog, "opened", true);
        tryCompare(findChild(dialog, "reportsDeleteCancelButton"), "activeFocus", true);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(view.snapshotPendingDeletionID, "");
        compare(view.viewModel.reports.reportSnapshots.count, 2);
    }
}

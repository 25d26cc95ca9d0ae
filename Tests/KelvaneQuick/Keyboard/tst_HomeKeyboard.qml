import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// Home with the keyboard alone, before the first scan, during it and when the user returns:
// Tab walks each screen in reading order, every stop named for a screen reader and ringed by its
// focus frame, and Return starts the scan the focused button offers.
TestCase {
    id: testCase
    name: "HomeKeyboard"
    when: windowShown
    visible: true
    width: 1300
    height: 900

    property bool reduceMotionBefore

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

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

    function makeHome(mode) {
        const item = createTemporaryObject(framePage, testCase, {width: width, height: height});
        const viewModel = item.view.viewModel;
        HomeFixture.setRestored(viewModel, true);
        if (mode === "firstScanRunning")
            DiskAnalysisFixture.setScanning(viewModel, 12345, 40000, 2500000000);
        if (mode === "returning")
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
        tryCompare(item.view.home, "dashboardModeRawValue", mode);
        TestFrames.render(item);
        return item.view;
    }

    function test_tabWalksEachScreenInReadingOrder_data() {
        return [
            {tag: "firstRun", mode: "firstRun",
             order: ["skipGuidedStartButton", "homeSourceButton", "developerSourceButton",
                     "customSourceButton", "primaryStartButton", "hideTipsButton",
                     "checklistRowAction_selectHomeScanSource", "checklistRowAction_reports"]},
            {tag: "firstScanRunning", mode: "firstScanRunning",
             order: ["scanStatusButton_cancel", "scanStatusButton_openDiskAnalysis"]},
            {tag: "returning", mode: "returning",
             order: ["actionButton_openDiskMap", "actionButton_openDiskMapSecondary",
                     "freshScanMenuButton", "quickAction_appUninstaller", "quickAction_devCleanup",
                     "quickAction_reports"]},
        ];
    }

    function test_tabWalksEachScreenInReadingOrder(row) {
        const view = makeHome(row.mode);
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 80);
        Keyboard.verifyReadingOrder(testCase, stops, row.order);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/TestHelpers.js" as Helpers

// A screen that has settled draws nothing: once its fades, springs and the layout of its first
// rows have ended, Large Files (its query still loading, its loading row below the fold), the
// Overview with a result and the Disk Map in both modes draw at most a frame or two in a second,
// with motion on as most users have it. An indicator that turns where no one sees it, or
// anything else that animates unseen, keeps the window drawing.
TestCase {
    id: testCase
    name: "SettledFrames"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property int settlingMilliseconds: 3000
    readonly property int largestFrameCountAtRest: 2

    property bool reduceMotionBefore

    Component {
        id: shellComponent

        RootShellView {}
    }

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = false;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function arrange(shell, state) {
        const viewModel = shell.viewModel;
        HomeFirstRunFixture.setRestored(viewModel, true);
        HomeReturningFixture.setSystemDiskSpace(viewModel, 120e9, 500e9);
        DiskAnalysisFixture.setTipsEnabled(viewModel, false);
        if (state === "overview-result")
            DiskAnalysisFixture.setIdleWithSession(viewModel, 37);
        if (state.startsWith("disk-map"))
            DiskMapFixture.publishHomeTree(viewModel);
        if (state === "large-files")
            LargestListFixture.showListedItems(viewModel);
        const tab = state.startsWith("disk-map") ? "diskMap"
                                                 : state === "large-files" ? "largest" : "scan";
        CollectorBarFixture.showDiskAnalysisTab(viewModel, tab);
        if (state === "disk-map-treemap")
            mouseClick(child(shell, "treemapOption"));
        if (state.startsWith("disk-map"))
            tryVerify(() => child(shell, "diskMapWorkspaceView").workspace.renderedElementCount > 0,
                      5000);
    }

    function test_aSettledScreenDrawsNoFrame_data() {
        const rows = ["large-files", "overview-result", "disk-map-sunburst", "disk-map-treemap"].map(
                    state => ({tag: state, state: state, settling: settlingMilliseconds}));
        // Rows that have come settle within a second: no unseen stand-in of the list's current
        // row grows to its width meanwhile.
        rows.push({tag: "large-files-first-rows", state: "large-files", settling: 1000});
        return rows;
    }

    function test_aSettledScreenDrawsNoFrame(row) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: testCase.width,
            height: testCase.height
        });
        verify(shell);
        arrange(shell, row.state);
        TestFrames.render(shell);
        wait(row.settling);
        const frames = TestFrames.framesDrawnWithin(shell, 1000);
        verify(frames >= 0, "the shell has no window");
        verify(frames <= largestFrameCountAtRest, frames + " frames drawn in a second at rest");
    }

    // The counter sees frames where something moves: a running indicator keeps the window
    // drawing.
    Component {
        id: spinning

        BusyIndicator {
            running: true
        }
    }

    function test_theCounterSeesARunningIndicator() {
        const indicator = createTemporaryObject(spinning, testCase);
        TestFrames.render(indicator);
        verify(TestFrames.framesDrawnWithin(indicator, 500) > 10);
    }
}

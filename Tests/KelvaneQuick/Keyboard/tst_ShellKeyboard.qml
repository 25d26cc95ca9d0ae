import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The root shell with the keyboard alone: Tab and Shift+Tab walk the sidebar and the collector
// bar in reading order, each stop named for a screen reader and ringed by its focus frame; the
// arrow keys walk the sidebar, Return and Space act, Escape closes a menu.
TestCase {
    id: testCase
    name: "ShellKeyboard"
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

    function makeShell() {
        const viewModel = RootShellFixture.makeViewModel();
        RootShellFixture.fillCollector(viewModel, 2);
        const shell = createTemporaryObject(shellComponent, testCase,
                                            {viewModel: viewModel, width: width, height: height});
        verify(shell);
        tryVerify(() => shell.collectorBar !== null && shell.collectorBar.height > 0);
        TestFrames.render(shell);
        return shell;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, "no item named " + name);
        return found;
    }

    function focused() {
        return AccessibilityProbe.focusedItem(testCase);
    }

    readonly property var sidebarOrder: ["sidebarToggle", "sidebarRow_home",
        "sidebarRow_storageCleanup", "sidebarRow_duplicates", "sidebarRow_appUninstaller",
        "sidebarRow_devCleanup", "sidebarRow_reports", "sidebarRow_permissions",
        "sidebarRow_integrations", "sidebarRow_settings", "appearanceControl"]

    function test_tabWalksTheShellInReadingOrder() {
        const shell = makeShell();
        child(shell, "sidebarToggle").forceActiveFocus(Qt.TabFocusReason);
        const stops = [focused()].concat(Keyboard.tabChain(testCase, AccessibilityProbe, shell,
                                                            120, false));
        Keyboard.verifyReadingOrder(testCase, stops, sidebarOrder.concat([
            "chipRemoveButton", "collectorPrimaryButton", "collectorReviewButton",
            "collectorMoreButton"]));
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);

        // Shift+Tab walks the same stops back.
        child(shell, "appearanceControl").forceActiveFocus(Qt.TabFocusReason);
        const back = Keyboard.tabChain(testCase, AccessibilityProbe, shell, sidebarOrder.length - 1,
                                       true);
        compare(Keyboard.names(back), sidebarOrder.slice(0, -1).reverse());
    }

    function test_arrowsWalkTheSidebarAndReturnOpensTheDestination() {
        const shell = makeShell();
        child(shell, "sidebarRow_home").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(Keyboard.describe(focused()), "sidebarRow_duplicates");
        keyClick(Qt.Key_Up);
        compare(Keyboard.describe(focused()), "sidebarRow_storageCleanup");
        verify(Keyboard.focusFrameOf(focused()).visible, "the ring follows the arrows");

        // The ends stay put rather than leaving the list.
        child(shell, "sidebarRow_settings").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        compare(Keyboard.describe(focused()), "sidebarRow_settings");

        const reports = child(shell, "sidebarRow_reports");
        reports.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        compare(shell.viewModel.frame.selectedDestination, reports.presenter.destination);
        const duplicates = child(shell, "sidebarRow_duplicates");
        duplicates.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(shell.viewModel.frame.selectedDestination, duplicates.presenter.destination);
    }

    // A click on another destination takes the focus with it, so the ring a keyboard user left
    // on a row does not stay behind on a destination that is no longer chosen.
    function test_aClickTakesTheFocusRingOffTheRowTabbedTo() {
        const shell = makeShell();
        const home = child(shell, "sidebarRow_home");
        home.forceActiveFocus(Qt.TabFocusReason);
        verify(Keyboard.focusFrameOf(home).visible);
        const reports = child(shell, "sidebarRow_reports");
        mouseClick(reports);
        compare(shell.viewModel.frame.selectedDestination, reports.presenter.destination);
        verify(!home.activeFocus, "the tabbed-to row kept the focus after a click elsewhere");
        verify(!Keyboard.focusFrameOf(home).visible);
        verify(!Keyboard.focusFrameOf(reports).visible, "a click shows no ring");
    }

    function test_escapeClosesTheCollectorMenu() {
        const shell = makeShell();
        const more = child(shell, "collectorMoreButton");
        more.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        const menu = shell.collectorBar.moreMenu;
        tryCompare(menu, "opened", true);
        keyClick(Qt.Key_Escape);
        tryCompare(menu, "visible", false);
    }
}

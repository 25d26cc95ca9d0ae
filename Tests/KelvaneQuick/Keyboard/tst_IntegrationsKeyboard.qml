import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The Integrations screen with the keyboard alone: Tab reaches the switch, Space turns it on,
// Tab goes on to Rotate and Copy, and the arrow keys move the path policy; every stop is named
// and ringed by its focus frame.
TestCase {
    id: testCase
    name: "IntegrationsKeyboard"
    when: windowShown
    visible: true
    width: 1180
    height: 840

    Component {
        id: page

        Item {
            property alias view: view

            IntegrationsView {
                id: view
                anchors.fill: parent
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
        }
    }

    function test_theKeyboardPath() {
        const view = createTemporaryObject(page, testCase, {width: width, height: height}).view;
        IntegrationsFixture.setToken(view.viewModel, "klmcp_0123456789abcdef0123456789abcdef");
        TestFrames.render(view);
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 20);
        Keyboard.verifyReadingOrder(testCase, stops,
                                    ["integrationsEnableSwitch", "integrationsRotateButton",
                                     "integrationsPolicyGeneralized"]);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);

        const enable = findChild(view, "integrationsEnableSwitch");
        enable.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(view.viewModel.mcp, "mcpEnabled", true);
        // The start's own status line would otherwise land after the copy's and replace it.
        tryCompare(view.viewModel.mcp, "mcpServerRunning", true);
        const copy = findChild(view, "integrationsCopyButton");
        verify(copy.enabled);
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view), findChild(view, "integrationsRotateButton"));
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view), copy);
        keyClick(Qt.Key_Space);
        compare(view.viewModel.mcp.mcpStatusMessage, "Client config snippet copied to clipboard.");

        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view),
                findChild(view, "integrationsPolicyGeneralized"));
        keyClick(Qt.Key_Right);
        tryCompare(view.viewModel.mcp, "mcpPathPolicy", "rawRedacted");
        keyClick(Qt.Key_Left);
        tryCompare(view.viewModel.mcp, "mcpPathPolicy", "generalized");

        enable.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(view.viewModel.mcp, "mcpEnabled", false);
        verify(!copy.enabled);
    }
}

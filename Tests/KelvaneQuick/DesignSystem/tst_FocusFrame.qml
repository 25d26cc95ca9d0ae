import QtQuick
import QtQuick.Controls
import QtTest
import Kelvane
import KelvaneTesting

// The focus ring: a stop the keyboard reaches is ringed and scrolled into view at once, and a
// scroll that takes the focus away again (the stop disabled once it is in view) turns the ring
// off without a binding loop.
TestCase {
    id: testCase
    name: "FocusFrame"
    when: windowShown
    visible: true
    width: 300
    height: 200

    Component {
        id: page

        Flickable {
            property alias far: far

            width: 300
            height: 120
            contentWidth: width
            contentHeight: 500

            Button {
                id: far
                y: 400
                text: "Far"
                // In view it gives way, as a row does that scrolls into a header's place.
                enabled: parent.parent.contentY < 1

                KLFocusFrame {}
            }
        }
    }

    function test_theRevealThatTakesTheFocusAwayIsNoBindingLoop() {
        failOnWarning(/Binding loop/);
        const flickable = createTemporaryObject(page, testCase);
        const frame = findChild(flickable.far, "focusFrame");
        verify(!frame.shown);
        flickable.far.forceActiveFocus(Qt.TabFocusReason);
        // Revealed at once, not on a later frame.
        verify(flickable.contentY > 0, "not scrolled into view");
        verify(!flickable.far.enabled);
        verify(!frame.shown);
        verify(!frame.visible);
    }

    // A button disabled while its work runs and enabled again gets the focus back from Qt: ringed
    // when the keyboard had it, not when a click did.
    function test_aButtonEnabledAgainIsRingedAsBefore_data() {
        return [{tag: "keyboard", reason: Qt.TabFocusReason, ringed: true},
                {tag: "click", reason: Qt.MouseFocusReason, ringed: false}];
    }

    function test_aButtonEnabledAgainIsRingedAsBefore(row) {
        const flickable = createTemporaryObject(page, testCase);
        const button = flickable.far;
        button.enabled = true;
        const frame = findChild(button, "focusFrame");
        button.forceActiveFocus(row.reason);
        compare(frame.shown, row.ringed);
        button.enabled = false;
        verify(!frame.shown);
        button.enabled = true;
        verify(button.activeFocus);
        compare(frame.shown, row.ringed);
    }

    function test_aKeyboardStopIsRingedAndRevealedAtOnce() {
        const flickable = createTemporaryObject(page, testCase);
        flickable.far.enabled = true;
        const frame = findChild(flickable.far, "focusFrame");
        flickable.far.forceActiveFocus(Qt.TabFocusReason);
        verify(frame.shown);
        verify(frame.visible);
        const bottom = flickable.far.y + flickable.far.height;
        verify(flickable.contentY + flickable.height >= bottom, "the stop is still below the view");
    }
}

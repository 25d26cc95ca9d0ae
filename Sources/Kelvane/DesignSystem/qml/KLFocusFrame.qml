import QtQuick
import Kelvane

// The ring a control shows while the keyboard's focus is on it, laid just outside the control's
// edge in the accent colour. Every focusable control of the design system and of the screens
// declares one as its child; it also lets Return press the control as Space does.
Rectangle {
    id: frame

    // The control it rings: the item it is declared in unless said otherwise.
    property Item target: parent
    // The item whose edge it follows: the target unless that has margins of its own.
    property Item around: target
    property real cornerRadius: 6
    // How far outside the edge it lies: 0 keeps it inside, for a control in a clipping view.
    property real outset: 3
    // Off for a text field, whose Return is its own.
    property bool activatesOnReturn: true
    readonly property bool shown: ringsItsTarget()

    objectName: "focusFrame"
    x: (around !== null && around !== parent ? around.x : 0) - outset
    y: (around !== null && around !== parent ? around.y : 0) - outset
    width: around !== null ? around.width + 2 * outset : 0
    height: around !== null ? around.height + 2 * outset : 0
    z: 100
    visible: shown
    radius: cornerRadius + outset
    color: "transparent"
    border.width: 2
    border.color: Theme.accent

    ReturnKeyActivation {
        target: frame.activatesOnReturn ? frame.target : null
    }

    // A control shows the ring only for focus that came from the keyboard (not for a click);
    // a plain item has no such distinction.
    function ringsItsTarget() {
        return target !== null && target.enabled
               && (target.visualFocus !== undefined ? target.visualFocus : target.activeFocus);
    }

    // A stop the keyboard reaches is scrolled into view in every view that scrolls it. On the
    // changes of the target, not of `shown`: a scroll can change what `shown` reads (a row that
    // scrolls away loses its focus), and a change inside the handler of `shown`'s own change is
    // a binding loop.
    Connections {
        target: frame.target
        ignoreUnknownSignals: true

        function onActiveFocusChanged() {
            frame.keepRingThroughDisabling();
            frame.revealIfRinged();
        }
        function onVisualFocusChanged() {
            if (frame.target.activeFocus)
                frame.wasRinged = frame.target.visualFocus;
            frame.revealIfRinged();
        }
    }

    // A control disabled while its work runs (a button pressed from the keys) loses the focus,
    // and Qt gives it back as the control comes on again, but for no reason a key gives: the
    // ring stayed off while the keyboard was on the control. It is rung again then.
    property bool wasRinged: false
    property bool ringedWhenDisabled: false

    function keepRingThroughDisabling() {
        // A text field is ringed whenever it has the focus.
        if (target.focusReason === undefined || target.visualFocus === undefined)
            return;
        if (!target.activeFocus) {
            ringedWhenDisabled = !target.enabled && wasRinged;
            return;
        }
        if (ringedWhenDisabled && target.focusReason === Qt.OtherFocusReason)
            target.focusReason = Qt.TabFocusReason;
        ringedWhenDisabled = false;
        wasRinged = target.visualFocus;
    }

    function revealIfRinged() {
        if (ringsItsTarget())
            revealInScrollingViews();
    }

    function revealInScrollingViews() {
        for (let view = frame.parent; view !== null; view = view.parent) {
            // A list places a row it had kept out of sight only once it scrolls there, so the
            // first move may land a little off; a second look settles it.
            for (let pass = 0; pass < 3 && ScrollReveal.reveal(frame, view, 12); ++pass) {
            }
        }
    }
}

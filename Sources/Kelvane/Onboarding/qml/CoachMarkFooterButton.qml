import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One footer button of a coach mark, shown only when the tip has its `coachMarkAction`: prominent and
// answering Return when it is the default one, its title on one line, shrinking to 82 % of its
// size before it is cut.
Button {
    id: button

    required property OnboardingCoachMarkAction coachMarkAction
    property bool keysEnabled: true
    property real maximumWidth: Infinity

    // Return acts on the control the keyboard is on; the tip takes it only when none is.
    readonly property bool focusIsOnAControl: Window.activeFocusItem !== null
                                              && Window.activeFocusItem.activeFocusOnTab

    signal activated()

    visible: coachMarkAction !== null
    enabled: coachMarkAction !== null && coachMarkAction.isEnabled
    highlighted: coachMarkAction !== null && coachMarkAction.isDefault
    text: coachMarkAction !== null ? coachMarkAction.title : ""
    font: Theme.calloutFont
    Layout.maximumWidth: maximumWidth
    Accessible.name: coachMarkAction !== null ? coachMarkAction.effectiveAccessibilityLabel : ""
    Accessible.description: coachMarkAction !== null ? coachMarkAction.effectiveAccessibilityHint : ""
    leftPadding: 12
    rightPadding: 12
    onClicked: button.activated()

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.highlighted ? "white" : Theme.primaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.floor(button.font.pixelSize * 0.82))
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 7
        color: button.highlighted ? Theme.accentFill : "transparent"
        border.width: button.highlighted ? 0 : 1
        border.color: Theme.separator
        opacity: button.enabled ? (button.down ? 0.8 : 1) : 0.45
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: button.keysEnabled && button.visible && button.highlighted && button.enabled
                 && !button.focusIsOnAControl
        onActivated: button.activated()
    }

    KLFocusFrame {
        cornerRadius: 7
    }
}

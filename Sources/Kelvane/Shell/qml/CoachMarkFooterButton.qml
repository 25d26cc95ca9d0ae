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

    signal activated()

    visible: coachMarkAction !== null
    enabled: coachMarkAction !== null && coachMarkAction.isEnabled
    highlighted: coachMarkAction !== null && coachMarkAction.isDefault
    text: coachMarkAction !== null ? coachMarkAction.title : ""
    font: Theme.calloutFont
    Layout.maximumWidth: maximumWidth
    Accessible.name: coachMarkAction !== null ? coachMarkAction.effectiveAccessibilityLabel : ""
    Accessible.description: coachMarkAction !== null ? coachMarkAction.effectiveAccessibilityHint : ""
    onClicked: button.activated()

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.highlighted ? button.palette.highlightedText : button.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.floor(button.font.pixelSize * 0.82))
        elide: Text.ElideRight
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: button.keysEnabled && button.visible && button.highlighted && button.enabled
        onActivated: button.activated()
    }
}

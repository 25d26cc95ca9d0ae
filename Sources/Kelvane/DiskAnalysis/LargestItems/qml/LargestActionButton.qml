import QtQuick
import QtQuick.Controls
import Kelvane

// A text button of the Large Files tab: prominent ones are filled with the accent, the others
// bordered on a light tint.
Button {
    id: button

    property bool prominent: false

    font: Theme.captionSemiboldFont
    leftPadding: 10
    rightPadding: 10
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.prominent ? "white" : Theme.primaryLabel
        opacity: button.enabled ? 1 : 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.prominent ? Theme.accentFill
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

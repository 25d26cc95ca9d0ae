import QtQuick
import QtQuick.Controls
import Kelvane

// A Reports button at its natural width: bordered, or filled with its tint when prominent.
Button {
    id: button

    property bool prominent: false
    property color tint: Theme.accent
    readonly property color fill: Theme.filledTint(tint)

    readonly property color labelColor: prominent ? "white" : Theme.primaryLabel

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.labelColor
        opacity: button.enabled ? 1 : 0.6
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.prominent ? (button.down ? Qt.darker(button.fill, 1.15) : button.fill)
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

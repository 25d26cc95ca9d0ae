import QtQuick
import QtQuick.Controls
import Kelvane

// A bordered button, or filled with its tint when prominent, with an optional system symbol
// before its text; at its natural width.
Button {
    id: button

    property string symbol
    property bool prominent: false
    property color tint: Theme.accent

    readonly property color labelColor: prominent ? "white" : Theme.primaryLabel

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 6
        opacity: button.enabled ? 1 : 0.6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol !== ""
            symbol: button.symbol
            size: 13
            color: button.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.labelColor
        }
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.prominent ? (button.down ? Qt.darker(button.tint, 1.15) : button.tint)
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

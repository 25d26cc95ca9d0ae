import QtQuick
import QtQuick.Controls
import Kelvane

// A button of the Overview's start side at its natural width: bordered, or filled with the
// accent when prominent, with an optional symbol before its title.
Button {
    id: button

    property string symbol
    property bool prominent: false

    readonly property color labelColor: prominent ? "white" : Theme.primaryLabel

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text

    contentItem: Row {
        spacing: 6
        opacity: button.enabled ? 1 : 0.6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol.length > 0
            symbol: button.symbol
            color: button.labelColor
            size: 14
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
        color: button.prominent ? (button.down ? Qt.darker(Theme.accentFill, 1.15) : Theme.accentFill)
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

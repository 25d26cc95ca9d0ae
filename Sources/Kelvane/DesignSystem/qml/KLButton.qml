import QtQuick
import QtQuick.Controls
import Kelvane

// A bordered button, or filled with its tint when prominent, with an optional system symbol
// before its text; at its natural width, its content centred when it is given more and its text
// elided when given less. A disabled prominent button loses its fill, so in the dark scheme too
// it does not read as ready.
Button {
    id: button

    property string symbol
    property bool prominent: false
    property color tint: Theme.accent

    readonly property bool filled: prominent && enabled
    readonly property color fill: Theme.filledTint(tint)
    readonly property color labelColor: filled ? "white" : Theme.primaryLabel

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Item {
        readonly property real symbolWidth: icon.visible ? icon.implicitWidth + row.spacing : 0

        implicitWidth: symbolWidth + label.implicitWidth
        implicitHeight: Math.max(icon.implicitHeight, label.implicitHeight)
        opacity: button.enabled ? 1 : 0.6

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol !== ""
                symbol: button.symbol
                size: 13
                color: button.labelColor
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, row.parent.width - row.parent.symbolWidth))
                text: button.text
                font: button.font
                color: button.labelColor
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.filled ? (button.down ? Qt.darker(button.fill, 1.15) : button.fill)
                             : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                       Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.filled ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

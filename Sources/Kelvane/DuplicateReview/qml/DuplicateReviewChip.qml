import QtQuick
import Kelvane

// A capsule label in its tint: a badge, a summary chip, a member's flag.
Rectangle {
    id: chip

    property string text
    property string symbol
    property color tint: Theme.secondaryLabel

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        x: 7
        y: 4
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: chip.symbol
            size: 11
            color: chip.tint
            visible: chip.symbol !== ""
        }
        Text {
            text: chip.text
            font: Theme.caption2SemiboldFont
            color: chip.tint
        }
    }
}

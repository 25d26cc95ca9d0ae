import QtQuick
import Kelvane

// A capsule tag: an optional symbol and a caption-2 title in the tint, on the tint at
// `fillOpacity`.
Rectangle {
    id: tag

    property string title
    property string symbol
    property color tint: Theme.secondaryLabel
    property real fillOpacity: 0.16
    property real verticalInset: 4

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 2 * verticalInset
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, fillOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: tag.symbol !== ""
            symbol: tag.symbol
            size: 10
            color: tag.tint
        }
        Text {
            text: tag.title
            font: Theme.caption2SemiboldFont
            color: tag.tint
        }
    }
}

import QtQuick
import Kelvane

// A two-line tile: the title in caption 2 over the value in semibold caption, on white at
// `fillOpacity`.
Rectangle {
    id: tile

    property string title
    property string value
    property real fillOpacity: 0.35

    implicitWidth: column.implicitWidth + 16
    implicitHeight: column.implicitHeight + 12
    radius: 8
    color: Qt.rgba(1, 1, 1, Theme.isDark ? fillOpacity / 4 : fillOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: title + " " + value

    Column {
        id: column
        x: 8
        y: 6
        spacing: 2

        Text {
            text: tile.title
            font: Theme.caption2Font
            color: Theme.secondaryLabel
        }
        Text {
            text: tile.value
            font: Theme.captionSemiboldFont
            color: Theme.primaryLabel
        }
    }
}

import QtQuick
import Kelvane

// A group's figure: its label over its value, at least 72 wide.
Column {
    id: cell

    property string label
    property string value

    width: Math.max(72, implicitWidth)
    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    Text {
        objectName: "metricCellLabel"
        text: cell.label
        font: Theme.caption2SemiboldFont
        color: Theme.secondaryLabel
        Accessible.ignored: true
    }
    Text {
        objectName: "metricCellValue"
        text: cell.value
        font: Theme.captionSemiboldFont
        color: Theme.primaryLabel
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.ignored: true
    }
}

import QtQuick
import Kelvane

// A figure of a group card: its label over its value, at least 72 wide; a long value shrinks a
// little, then is cut, and never wraps.
Column {
    id: cell

    property string label
    property string value

    spacing: 2
    width: Math.max(72, labelText.implicitWidth, valueText.implicitWidth)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    Text {
        id: labelText
        text: cell.label
        font: Theme.caption2SemiboldFont
        color: Theme.secondaryLabel
        Accessible.ignored: true
    }
    Text {
        id: valueText
        objectName: "metricValue"
        width: cell.width
        text: cell.value
        font: Theme.captionSemiboldFont
        color: Theme.primaryLabel
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(Theme.captionSemiboldFont.pixelSize * 0.86)
        maximumLineCount: 1
        Accessible.ignored: true
    }
}

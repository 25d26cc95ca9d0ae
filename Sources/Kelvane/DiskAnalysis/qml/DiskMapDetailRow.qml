import QtQuick
import QtQuick.Layouts
import Kelvane

// A detail of the described item: its label on the left, its value on the right.
RowLayout {
    id: detail

    property string label
    property string value

    spacing: 8

    Text {
        text: detail.label
        font: Theme.captionFont
        color: Theme.secondaryLabel
    }
    Text {
        objectName: "detailValue"
        Layout.fillWidth: true
        text: detail.value
        font: Theme.captionSemiboldFont
        color: Theme.primaryLabel
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideMiddle
        maximumLineCount: 1
    }
}

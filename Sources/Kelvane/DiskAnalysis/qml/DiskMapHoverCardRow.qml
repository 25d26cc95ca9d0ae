import QtQuick
import QtQuick.Layouts
import Kelvane

// One line of the hover card: a label on the left, its value on the right.
RowLayout {
    property string label
    property string value

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: parent.label
        font: Theme.caption2Font
        color: Qt.rgba(1, 1, 1, 0.72)
        elide: Text.ElideRight
    }
    Text {
        text: parent.value
        font: Theme.caption2SemiboldFont
        color: Qt.rgba(1, 1, 1, 0.92)
    }
}

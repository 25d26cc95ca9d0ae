import QtQuick
import QtQuick.Layouts
import Kelvane

// Lines of a guided review list, each after a bullet, in caption size: an optional heading
// above them.
ColumnLayout {
    id: bullets

    property string heading
    property var lines: []
    property color color: Theme.secondaryLabel

    spacing: 6
    visible: lines.length > 0

    Text {
        Layout.fillWidth: true
        visible: bullets.heading.length > 0
        text: bullets.heading
        font: Theme.subheadlineSemiboldFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    Repeater {
        model: bullets.lines

        Text {
            required property string modelData
            Layout.fillWidth: true
            text: "• " + modelData
            font: Theme.captionFont
            color: bullets.color
            wrapMode: Text.Wrap
        }
    }
}

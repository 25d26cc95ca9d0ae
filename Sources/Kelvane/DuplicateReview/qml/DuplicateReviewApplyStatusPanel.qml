import QtQuick
import Kelvane

// The outcome of the last removal preview or Move to Trash of one mode: its status line, then a
// row per warning and per error.
Rectangle {
    id: panel

    property string status
    property var rows

    objectName: "applyStatusPanel"
    implicitHeight: statusColumn.implicitHeight + 20
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.07)

    Column {
        id: statusColumn
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 9

        Text {
            objectName: "applyStatus"
            width: parent.width
            visible: text !== ""
            text: panel.status
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Repeater {
            model: panel.rows

            Text {
                required property var model
                width: statusColumn.width
                text: model.title
                font: Theme.captionFont
                color: model.tint
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideMiddle
            }
        }
    }
}

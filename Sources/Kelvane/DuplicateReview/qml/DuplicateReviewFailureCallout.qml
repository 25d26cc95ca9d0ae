import QtQuick
import Kelvane

// A failed scan: its title, message and recovery on an orange callout.
Rectangle {
    id: callout

    property string title
    property string message
    property string recovery

    objectName: "scanFailureCallout"
    implicitHeight: column.implicitHeight + 28
    radius: 8
    color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.1)
    border.width: 1
    border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.24)

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 8

        Text {
            width: parent.width
            text: callout.title
            font: Theme.sectionHeadlineFont
            color: Theme.orange
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: callout.message
            font: Theme.calloutFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: callout.recovery
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}

import QtQuick
import Kelvane

// The card that stands in a groups section for its list: the compact count while a scan runs,
// or the empty text of the scan state, with an optional second line.
Rectangle {
    id: note

    property string text
    property string detail

    objectName: "groupsNote"
    implicitHeight: noteColumn.implicitHeight + 36
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)

    Column {
        id: noteColumn
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 8

        Text {
            objectName: "groupsNoteText"
            width: parent.width
            text: note.text
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: note.detail
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Kelvane

// The map card's placeholder when the folder has nothing to draw: a large symbol, a title and
// a line of advice, light on the card's dark ground in both schemes.
Item {
    id: state

    property string systemImage
    property string title
    property string message

    objectName: "diskMapEmptyState"
    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: message

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        spacing: 8

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: state.systemImage
            color: Qt.rgba(1, 1, 1, 0.72)
            size: 40
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: state.title
            font: Theme.title3SemiboldFont
            color: Qt.rgba(1, 1, 1, 0.92)
        }
        Text {
            Layout.fillWidth: true
            text: state.message
            font: Theme.captionFont
            color: Qt.rgba(1, 1, 1, 0.72)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}

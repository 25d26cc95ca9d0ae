import QtQuick
import QtQuick.Layouts
import Kelvane

// One line of a section: a key with its symbol, and a value at the trailing edge that wraps
// trailing-aligned, the key kept on the value's first line.
RowLayout {
    id: row

    property string title
    property string value
    property string systemImage

    spacing: 8

    Row {
        Layout.alignment: Qt.AlignTop
        spacing: 4

        SymbolIcon {
            objectName: "keyValueSymbol"
            anchors.verticalCenter: keyTitle.verticalCenter
            symbol: row.systemImage
            size: 12
            color: Theme.secondaryLabel
        }
        Text {
            id: keyTitle
            objectName: "keyValueTitle"
            text: row.title
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
    }
    Text {
        objectName: "keyValueValue"
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        text: row.value
        font: Theme.captionFont
        color: Theme.primaryLabel
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
    }
}

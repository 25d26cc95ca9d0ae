import QtQuick
import QtQuick.Layouts
import Kelvane

// One note line of the removal sheet: a symbol and a wrapping caption in the note's tint.
RowLayout {
    id: note

    property string symbol
    property color tint
    property string text

    spacing: 7
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 16
        Layout.topMargin: 1
        symbol: note.symbol
        size: 12
        color: note.tint
    }
    Text {
        objectName: "noteText"
        Layout.fillWidth: true
        text: note.text
        font: Theme.captionFont
        color: note.tint
        wrapMode: Text.Wrap
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// The multi-line text editor every screen types into, the twin of KLTextField: the theme's
// control surface light or dark, an accent border while it has the keyboard, the focus ring.
// Put it in a ScrollView for long texts. Give it an `Accessible.name`.
TextArea {
    id: area

    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    font: Theme.calloutFont
    color: Theme.primaryLabel
    placeholderTextColor: Theme.secondaryLabel
    selectionColor: Theme.accentFill
    selectedTextColor: "white"
    wrapMode: TextEdit.Wrap
    Accessible.role: Accessible.EditableText

    background: Rectangle {
        radius: 12
        color: Theme.controlBackground
        border.width: 1
        border.color: area.activeFocus ? Theme.accent : Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 12
        activatesOnReturn: false
    }
}

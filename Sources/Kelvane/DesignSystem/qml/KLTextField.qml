import QtQuick
import QtQuick.Controls
import Kelvane

// The one-line text field every screen types into: the theme's control surface light or dark, an
// accent border while it has the keyboard, the focus ring. Return stays the field's own
// (`accepted`). Give it an `Accessible.name`.
TextField {
    id: field

    implicitHeight: 30
    leftPadding: 8
    rightPadding: 8
    font: Theme.calloutFont
    color: Theme.primaryLabel
    placeholderTextColor: Theme.secondaryLabel
    selectionColor: Theme.accentFill
    selectedTextColor: "white"
    Accessible.role: Accessible.EditableText

    background: Rectangle {
        radius: 6
        color: Theme.controlBackground
        border.width: 1
        border.color: field.activeFocus ? Theme.accent : Theme.separator
    }

    KLFocusFrame {
        activatesOnReturn: false
    }
}

import QtQuick
import Kelvane

// A short tinted tag: its text in the tint on the tint at a low opacity.
KLPill {
    property color tint

    textColor: tint
    fillColor: Qt.rgba(tint.r, tint.g, tint.b, 0.16)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

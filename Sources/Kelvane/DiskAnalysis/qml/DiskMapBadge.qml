import QtQuick
import Kelvane

// A kind, origin or contents badge: its text on a capsule of its colour.
Rectangle {
    id: badge

    property string text
    property color tint

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.20)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.50)

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 16)
        text: badge.text
        font: Theme.caption2SemiboldFont
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(Theme.caption2SemiboldFont.pixelSize * 0.82)
        elide: Text.ElideRight
        color: Theme.primaryLabel
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A short text on a filled capsule (or a rounded rectangle of `cornerRadius`), padded 8 across
// and 4 down.
Control {
    id: pill

    property string text
    property color textColor
    property color fillColor
    property real cornerRadius: height / 2

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    contentItem: Text {
        text: pill.text
        font: Theme.captionSemiboldFont
        color: pill.textColor
    }
    background: Rectangle {
        radius: pill.cornerRadius
        color: pill.fillColor
    }
}

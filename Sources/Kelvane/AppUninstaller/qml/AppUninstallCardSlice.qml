import QtQuick
import Kelvane

// The part of a rounded, outlined card that one row of a list draws: rounded at the top on the
// card's first row and at the bottom on its last, straight edges between, so that the rows of
// a virtualised list together draw one card.
Item {
    id: slice

    property color fillColor
    property color strokeColor
    property real cornerRadius: 12
    property real lineWidth: 1
    property bool roundsTop: false
    property bool roundsBottom: false

    readonly property real overhang: cornerRadius + lineWidth

    clip: true

    Rectangle {
        y: slice.roundsTop ? 0 : -slice.overhang
        width: slice.width
        height: slice.height + (slice.roundsTop ? 0 : slice.overhang)
                + (slice.roundsBottom ? 0 : slice.overhang)
        radius: slice.cornerRadius
        color: slice.fillColor
        border.width: slice.lineWidth
        border.color: slice.strokeColor
    }
}

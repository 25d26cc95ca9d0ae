import QtQuick
import QtQuick.Layouts

// Free space a page keeps in its column layout for a tip's card beside the element it explains,
// so that the card covers none of the page: `room` is the overlay's room at that anchor less the
// column's spacing, and nothing is kept while it is not positive.
Item {
    property real room: 0

    Layout.fillWidth: true
    Layout.preferredHeight: Math.max(0, room)
    visible: Layout.preferredHeight > 0
}

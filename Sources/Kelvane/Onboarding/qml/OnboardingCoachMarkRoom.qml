import QtQuick
import QtQuick.Layouts

// Free space a page keeps in its column layout for a tip's card beside the element it explains,
// so that the card covers none of the page: `room` is the overlay's room at that anchor less the
// column's spacing, and nothing is kept while it is not positive. The overlay chooses the card's
// side by where the anchor lies, and the room moves the anchor: a room that followed every choice
// would come and go with each pass of the layout. So while `tipIsSet` the room kept only grows,
// and it goes with the tip.
Item {
    property real room: 0
    property bool tipIsSet: false
    property real keptRoom: 0

    function keepRoom() {
        keptRoom = tipIsSet ? Math.max(keptRoom, room) : 0;
    }

    onRoomChanged: keepRoom()
    onTipIsSetChanged: keepRoom()
    Component.onCompleted: keepRoom()

    Layout.fillWidth: true
    Layout.preferredHeight: Math.max(0, keptRoom)
    visible: Layout.preferredHeight > 0
}

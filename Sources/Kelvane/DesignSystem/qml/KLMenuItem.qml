import QtQuick
import QtQuick.Controls
import Kelvane

// One entry of a KLMenu, in the theme's label colour (red when `destructive`), on the highlight
// fill while the pointer or the keyboard is on it.
MenuItem {
    id: entry

    property bool destructive: false

    // Emitted once the menu has taken the entry's trigger and closed: an action that opens a
    // modal dialog in a nested event loop, run from `triggered`, would leave the menu open
    // behind the dialog.
    signal chosen()
    onTriggered: Qt.callLater(entry.chosen)

    implicitHeight: 30
    // A checkable entry keeps its check mark in front of the text.
    leftPadding: checkable && indicator ? indicator.width + 16 : 12
    rightPadding: 12
    font: Theme.subheadlineFont

    contentItem: Text {
        text: entry.text
        font: entry.font
        color: entry.destructive ? Theme.red : Theme.primaryLabel
        opacity: entry.enabled ? 1 : 0.45
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 5
        color: entry.highlighted ? Theme.highlightFill : "transparent"
    }
}

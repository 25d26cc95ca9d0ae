import QtQuick
import QtQuick.Layouts
import Kelvane

// The size side of a list row, in its row's three-column grid (icon, texts, size): the size above
// its split. Beside the texts the split keeps one line while the row has the room and wraps
// between its parts where the name needs the room; where even the size figure would leave the
// name's widest word no room, the size goes under the texts.
ColumnLayout {
    id: size

    required property string sizeText
    required property string breakdownText
    property font sizeFont: Theme.roundedSemibold18Font
    property alias breakdownObjectName: breakdown.objectName
    property alias sizeObjectName: figure.objectName
    // The width of the texts' column with nothing beside it, the grid's column spacing, and the
    // widest word of the name, which must keep a line of its own.
    property real textColumnWidth: 0
    property real columnSpacing: 10
    property real widestNameWord: 0
    readonly property bool stacked: widestNameWord > textColumnWidth - columnSpacing
                                                     - figure.implicitWidth
    readonly property real room: textColumnWidth - columnSpacing - widestNameWord

    Layout.row: stacked ? 1 : 0
    Layout.column: stacked ? 1 : 2
    Layout.alignment: Qt.AlignTop | (stacked ? Qt.AlignLeft : Qt.AlignRight)
    Layout.fillWidth: stacked
    Layout.preferredWidth: stacked ? -1 : Math.max(figure.implicitWidth,
                                                   Math.min(implicitWidth, room))
    Layout.maximumWidth: stacked ? Number.POSITIVE_INFINITY : Layout.preferredWidth
    spacing: 4

    Text {
        id: figure
        Layout.alignment: size.stacked ? Qt.AlignLeft : Qt.AlignRight
        text: size.sizeText
        font: size.sizeFont
        color: Theme.primaryLabel
    }
    Text {
        id: breakdown
        Layout.fillWidth: true
        text: size.breakdownText
        font: Theme.caption2Font
        color: Theme.secondaryLabel
        horizontalAlignment: size.stacked ? Text.AlignLeft : Text.AlignRight
        wrapMode: Text.Wrap
    }
}

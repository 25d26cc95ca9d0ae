import QtQuick
import QtQuick.Layouts
import Kelvane

// The right-hand side of a list row: the size above its split. The split keeps one line while
// the row has the room and wraps between its parts where the name beside it needs the room.
ColumnLayout {
    id: size

    required property string sizeText
    required property string breakdownText
    property font sizeFont: Theme.roundedSemibold18Font
    property alias breakdownObjectName: breakdown.objectName
    property alias sizeObjectName: figure.objectName
    // The widest this side may take in its row: what the name beside it leaves.
    property real room: implicitWidth

    Layout.alignment: Qt.AlignTop
    Layout.preferredWidth: Math.max(figure.implicitWidth, Math.min(implicitWidth, room))
    Layout.maximumWidth: Layout.preferredWidth
    spacing: 4

    Text {
        id: figure
        Layout.alignment: Qt.AlignRight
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
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
    }
}

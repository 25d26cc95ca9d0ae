import QtQuick
import QtQuick.Layouts
import Kelvane

// A caption over one control of the diff builder, on a white-washed card.
Rectangle {
    id: card

    property string caption
    default property alias control: holder.data

    implicitWidth: holder.implicitWidth + 20
    implicitHeight: content.implicitHeight + 20
    radius: 12
    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.28)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.14 : 0.24)

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: card.width - 20
        spacing: 6

        Text {
            text: card.caption
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
        Item {
            id: holder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Kelvane

// A white-washed card with a semibold title over a secondary message and an optional tag.
Rectangle {
    id: card

    property string title
    property string message
    property string badge
    property color badgeTint: Theme.accent

    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.28)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.14 : 0.24)
    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: message

    RowLayout {
        id: row
        x: 10
        y: 10
        width: card.width - 20
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                Layout.fillWidth: true
                text: card.title
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
            }
            Text {
                Layout.fillWidth: true
                text: card.message
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        ReportsTagBadge {
            visible: card.badge.length > 0
            Layout.alignment: Qt.AlignTop
            text: card.badge
            tint: card.badgeTint
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Kelvane

// The header of one risk section: its title and message, the risk badge and the count line.
KLSectionHeaderRow {
    id: header

    required property var row

    objectName: "devCleanupSectionHeader"
    title: row.sectionTitle
    message: row.sectionMessage

    Row {
        spacing: 8

        DevCleanupTag {
            anchors.verticalCenter: parent.verticalCenter
            title: header.row.badgeTitle
            symbol: header.row.badgeSymbol
            tint: header.row.badgeTint
        }
        Text {
            objectName: "devCleanupSectionCount"
            anchors.verticalCenter: parent.verticalCenter
            text: header.row.sectionCountLine
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
}

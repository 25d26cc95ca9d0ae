import QtQuick
import Kelvane

// The panel every section of the Duplicate Review screen sits in: its title over its subtitle,
// then its content, padded 16 on the panel surface.
PanelSurface {
    id: panel

    property string title
    property string subtitle
    property real sectionSpacing: 12
    default property alias content: body.data

    cornerRadius: 16
    padding: 16
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    contentItem: Column {
        id: column
        spacing: panel.sectionSpacing

        Column {
            width: column.width
            spacing: 4

            Text {
                objectName: "sectionTitle"
                width: parent.width
                text: panel.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "sectionSubtitle"
                width: parent.width
                visible: text !== ""
                text: panel.subtitle
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: body
            width: column.width
            spacing: panel.sectionSpacing
        }
    }
}

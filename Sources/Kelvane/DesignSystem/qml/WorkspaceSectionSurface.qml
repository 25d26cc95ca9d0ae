import QtQuick
import QtQuick.Layouts
import Kelvane

// One section of a workspace page: a heading row over the caller's content, on a panel with
// 16 of padding and a 14 corner radius. Content narrower than the section hugs its leading
// edge.
PanelSurface {
    id: section

    property string title
    property string message
    property string status
    property alias actions: header.actions
    default property alias content: contentHolder.data

    cornerRadius: Theme.sectionCornerRadius
    padding: Theme.panelPadding

    contentItem: ColumnLayout {
        spacing: Theme.sectionSpacing

        KLSectionHeaderRow {
            id: header
            Layout.fillWidth: true
            title: section.title
            message: section.message
            status: section.status
        }
        ColumnLayout {
            id: contentHolder
            objectName: "sectionContent"
            Layout.fillWidth: true
        }
    }
}

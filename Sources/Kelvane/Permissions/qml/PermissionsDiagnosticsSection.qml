import QtQuick
import QtQuick.Layouts
import Kelvane

// "Access Diagnostics": every probed location by what the user has to do about it, each row
// with its status, why, what it means and what to do next, and its buttons; before the first
// check an empty card.
PanelSurface {
    id: section

    required property PermissionsWorkspacePresenter presenter

    objectName: "permissionsDiagnostics"
    cornerRadius: 12
    padding: 12

    contentItem: ColumnLayout {
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: section.presenter.diagnosticsTitle
            message: section.presenter.diagnosticsMessage
        }
        KLContentStateCard {
            objectName: "permissionsEmptyCard"
            Layout.fillWidth: true
            visible: !section.presenter.hasDiagnostics
            systemImage: "folder.badge.questionmark"
            title: section.presenter.emptyTitle
            message: section.presenter.emptyMessage
        }
        Repeater {
            model: section.presenter.groups
            delegate: ColumnLayout {
                id: group

                required property string groupID
                required property string title
                required property string message
                required property string countText
                required property var rows

                objectName: "permissionsGroup_" + groupID
                Layout.fillWidth: true
                spacing: 10

                KLSectionHeaderRow {
                    Layout.fillWidth: true
                    title: group.title
                    message: group.message
                    status: group.countText
                }
                Repeater {
                    model: group.rows
                    delegate: PermissionDiagnosticRowView {
                        Layout.fillWidth: true
                        presenter: section.presenter
                        groupID: group.groupID
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The plan column: the completion panel after a removal, else the visible plan (disabled while
// another application's plan builds), the building state or the empty state. The plan views
// themselves fill the plan's place.
Item {
    id: column

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallCompletionPanelPresenter completion

    readonly property string content: workspace.planColumnContentName

    Accessible.role: Accessible.Pane

    AppUninstallCompletionPanel {
        anchors.fill: parent
        visible: column.content === "completion"
        completion: column.completion
    }

    PanelSurface {
        objectName: "visiblePlan"
        anchors.fill: parent
        visible: column.content === "plan"
        enabled: !column.workspace.retainsPreviousPlan
        opacity: enabled ? 1 : 0.55
        cornerRadius: 14

        ColumnLayout {
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: column.workspace.visiblePlanTitle
                font: Theme.title3SemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: column.workspace.visiblePlanSummary
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: column.workspace.retainsPreviousPlan
            running: visible
        }
    }

    ColumnLayout {
        objectName: "planBuilding"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: column.content === "building"
        spacing: 16
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Text {
            Layout.fillWidth: true
            text: column.workspace.statusMessage
            font: Theme.captionFont
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    KLContentStateCard {
        objectName: "planEmptyState"
        anchors.fill: parent
        visible: column.content === "empty"
        systemImage: column.workspace.isRemovedMode ? "archivebox" : "app.badge.checkmark"
        title: column.workspace.isRemovedMode ? column.workspace.removedModeTitle
                                              : column.workspace.installedModeTitle
        message: column.workspace.statusMessage
    }
}

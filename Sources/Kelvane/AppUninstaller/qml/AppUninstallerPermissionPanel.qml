import QtQuick
import Kelvane

// The permission next step of the uninstaller, in the one permission-plan panel.
PermissionActionPlanPanel {
    id: panel

    required property AppUninstallerWorkspacePresenter workspace

    objectName: "permissionNextStepPanel"
    title: workspace.permissionPanelTitle
    message: workspace.permissionPanelMessage
    stepTitle: workspace.permissionStepTitle
    stepMessage: workspace.permissionStepMessage
    stepButtonTitle: workspace.permissionStepButtonTitle
    onStepRequested: workspace.performPermissionStep()
}

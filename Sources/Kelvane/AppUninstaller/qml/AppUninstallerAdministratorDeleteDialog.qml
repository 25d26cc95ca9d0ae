import QtQuick
import Kelvane

// Asks once more before bundles are deleted with administrator rights: the password prompt,
// no Trash, no undo, and the bundles that will go.
AppUninstallerConfirmationDialog {
    id: dialog

    required property AppUninstallerWorkspacePresenter workspace
    property bool shown: false

    objectName: "administratorDeleteDialog"
    title: workspace.administratorDeleteTitle
    message: workspace.administratorDeleteMessage
    cancelTitle: workspace.cancelTitle
    confirmTitle: workspace.administratorDeleteConfirm
    onShownChanged: if (shown) open()
    onConfirmed: workspace.confirmAdministratorDelete()
}

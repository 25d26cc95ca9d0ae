import QtQuick
import QtQuick.Layouts
import Kelvane

// The inventory of the current mode: the installed applications or the removed apps' leftovers.
Item {
    id: column

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallerInventoryPresenter inventory
    required property UninstallerSlice uninstaller
    // 0: the list fills the column.
    property real listHeight: 0

    implicitHeight: workspace.isRemovedMode ? removed.implicitHeight : installed.implicitHeight

    AppUninstallerInstalledList {
        id: installed
        anchors.fill: column.listHeight > 0 ? undefined : parent
        width: column.width
        visible: !column.workspace.isRemovedMode
        spacing: column.workspace.inventoryStackSpacing
        listHeight: column.listHeight
        inventory: column.inventory
        uninstaller: column.uninstaller
    }
    AppUninstallerRemovedSection {
        id: removed
        anchors.fill: column.listHeight > 0 ? undefined : parent
        width: column.width
        visible: column.workspace.isRemovedMode
        spacing: column.workspace.inventoryStackSpacing
        listHeight: column.listHeight
        inventory: column.inventory
        uninstaller: column.uninstaller
    }
}

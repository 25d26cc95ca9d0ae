import QtQuick
import QtQuick.Controls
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

    // The list of the mode takes the keyboard.
    function takeKeyboard(reason) {
        (workspace.isRemovedMode ? removed : installed).takeKeyboard(reason);
    }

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
    // The leftovers' list yields room first; when the open manual search still does not fit (a
    // short window, longer words), the section scrolls instead of running past the column.
    Flickable {
        id: removedScroller
        width: column.width
        height: column.listHeight > 0 ? removed.implicitHeight : column.height
        visible: column.workspace.isRemovedMode
        clip: true
        contentWidth: width
        contentHeight: removed.height
        interactive: contentHeight > height + 0.5
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: removedScroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        AppUninstallerRemovedSection {
            id: removed
            width: removedScroller.width
            height: Math.max(removedScroller.height, implicitHeight)
            spacing: column.workspace.inventoryStackSpacing
            listHeight: column.listHeight
            inventory: column.inventory
            uninstaller: column.uninstaller
        }
    }
}

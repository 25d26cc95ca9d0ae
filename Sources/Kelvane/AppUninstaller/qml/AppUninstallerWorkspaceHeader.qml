import QtQuick
import QtQuick.Layouts
import Kelvane

// Everything of the workspace above the inventory and the plan: title and buttons, mode tabs,
// introduction, access banner or troubleshooting, permission next step, status lines, the undo
// offer of a move made here and the status header.
ColumnLayout {
    id: header

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallerAccessPresenter access
    required property AppUninstallerInventoryPresenter inventory
    required property UndoOfferPresenter undoOffer
    property bool isTroubleshootingExpanded: false
    property bool isFoldersExpanded: false

    signal troubleshootingToggled(bool expanded)
    signal foldersExpansionToggled()

    spacing: workspace.columnSpacing

    AppUninstallerHeader {
        Layout.fillWidth: true
        // A nested layout fills the height by default; only the area below takes it.
        Layout.fillHeight: false
        workspace: header.workspace
    }
    AppUninstallerModeSwitch {
        objectName: "appUninstallerModeSwitch"
        Layout.fillWidth: true
        Layout.fillHeight: false
        workspace: header.workspace
    }
    AppUninstallerIntroSlot {
        Layout.fillWidth: true
        workspace: header.workspace
        visible: header.workspace.introSlot !== "none"
    }
    AppUninstallerAccessBanner {
        Layout.fillWidth: true
        Layout.fillHeight: false
        access: header.access
        visible: header.access.showsBanner
    }
    // Once access is ready: the troubleshooting section, inset a little from the column.
    ColumnLayout {
        objectName: "accessTroubleshootingSection"
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        spacing: 4
        visible: !header.access.showsBanner

        AppUninstallerAccessTroubleshooting {
            Layout.fillWidth: true
            access: header.access
            expanded: header.isTroubleshootingExpanded
            onExpansionToggled: expanded => header.troubleshootingToggled(expanded)
        }
    }
    PermissionActionPlanPanel {
        objectName: "permissionNextStepPanel"
        Layout.fillWidth: true
        plan: header.workspace.permissionPlan
        visible: header.workspace.showsPermissionPanel
    }
    AppUninstallerStatusRow {
        Layout.fillWidth: true
        Layout.fillHeight: false
        workspace: header.workspace
    }
    UndoOfferBanner {
        objectName: "appUninstallerUndoBanner"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        presenter: header.undoOffer
    }
    UndoOfferFallback {
        objectName: "appUninstallerUndoFallback"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        presenter: header.undoOffer
    }
    AppUninstallerStatusHeader {
        Layout.fillWidth: true
        Layout.fillHeight: false
        workspace: header.workspace
        inventory: header.inventory
        isFoldersExpanded: header.isFoldersExpanded
        onFoldersExpansionToggled: header.foldersExpansionToggled()
    }
}

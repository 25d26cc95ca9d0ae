import QtQuick
import QtQuick.Layouts
import Kelvane

// The frame of the window: the sidebar, a hairline, and the workspace host taking the rest.
RowLayout {
    id: layout

    required property ShellViewModel viewModel
    property bool sidebarCollapsed: false
    property bool showsGlobalFooter: false
    property bool buildsGlobalFooter: false
    property real chromeTopInset: 0
    property real workspaceTopPadding: 12
    property Component footerContent: null
    property bool buildsViewsAhead: false
    property real footerTipRoom: 0

    signal sidebarCollapseToggled

    readonly property alias sidebar: sidebar
    readonly property alias host: host

    spacing: 0

    KelvaneShellSidebar {
        id: sidebar
        Layout.fillHeight: true
        Layout.preferredWidth: implicitWidth
        localization: layout.viewModel.localization
        selectedDestination: layout.viewModel.frame.selectedDestination
        collapsed: layout.sidebarCollapsed
        appearancePreference: layout.viewModel.settings.appAppearancePreference
        chromeTopInset: layout.chromeTopInset
        onDestinationChosen: name => layout.viewModel.frame.selectedDestination = name
        onCollapseToggled: layout.sidebarCollapseToggled()
        onAppearancePreferenceChosen: preference => layout.viewModel.settings.appAppearancePreference
                                      = preference
    }
    Rectangle {
        objectName: "sidebarHairline"
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        color: Theme.separator
    }
    KelvaneWorkspaceHost {
        id: host
        Layout.fillWidth: true
        Layout.fillHeight: true
        viewModel: layout.viewModel
        destination: layout.viewModel.frame.selectedDestination
        showsGlobalFooter: layout.showsGlobalFooter
        buildsGlobalFooter: layout.buildsGlobalFooter
        workspaceTopPadding: layout.workspaceTopPadding
        footerContent: layout.footerContent
        buildsViewsAhead: layout.buildsViewsAhead
        footerTipRoom: layout.footerTipRoom
    }
}

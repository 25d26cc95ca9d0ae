import QtQuick
import Kelvane

// The right-hand part of the window: the workspace background, the workspace within the window's
// margins (pinned to the top-left), and the footer docked along the bottom, sliding in and out.
Item {
    id: host

    required property ShellViewModel viewModel
    property int destination
    property bool showsGlobalFooter: false
    property real workspaceTopPadding: 12
    property Component footerContent: null

    readonly property alias workspace: workspace
    readonly property alias footer: footer

    readonly property real footerSpacing: 8

    objectName: "workspaceHost"

    WorkspaceBackgroundGradient {
        anchors.fill: parent
        dark: Theme.isDark
    }

    // A change of a setting made on any screen that the settings file could not take.
    KLStatusBanner {
        id: settingsSaveBanner
        objectName: "settingsSaveFailureBanner"
        x: 24
        y: host.workspaceTopPadding
        width: host.width - 48
        visible: message !== ""
        tone: "warning"
        title: host.viewModel.settings.settingsSaveFailureTitle
        message: host.viewModel.settings.settingsSaveFailureMessage
    }

    KelvaneWorkspace {
        id: workspace
        objectName: "workspace"
        x: 24
        y: settingsSaveBanner.visible ? settingsSaveBanner.y + settingsSaveBanner.height + 8
                                      : host.workspaceTopPadding
        width: host.width - 48
        height: host.height - y - 24 - footerFrame.reservedHeight
        viewModel: host.viewModel
        destination: host.destination
    }

    Item {
        id: footerFrame

        readonly property bool shown: host.showsGlobalFooter && host.footerContent !== null
        readonly property real paddedHeight: footer.height + 8 + 12
        readonly property real reservedHeight: shown ? paddedHeight + host.footerSpacing : 0

        x: 0
        width: host.width
        height: paddedHeight
        y: shown ? host.height - paddedHeight : host.height
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }

        Loader {
            id: footer
            objectName: "globalFooter"
            x: 24
            y: 8
            width: host.width - 48
            active: footerFrame.shown
            sourceComponent: host.footerContent
        }
    }
}

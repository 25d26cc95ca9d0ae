import QtQuick
import QtQuick.Controls
import Kelvane

ApplicationWindow {
    id: window

    required property ShellViewModel viewModel
    required property UpdaterController updater

    width: 1440
    height: 900
    minimumWidth: content.item ? content.item.minimumWidth : 0
    minimumHeight: content.item ? content.item.minimumHeight : 0
    visible: true
    title: "Kelvane"

    menuBar: MenuBar {
        Menu {
            title: "Kelvane"

            MenuItem {
                text: window.updater.checkForUpdatesTitle
                onTriggered: window.updater.checkForUpdates()
            }
        }
    }

    // Rebuilt whole when the interface language changes, so every text is looked up again.
    Loader {
        id: content

        objectName: "rootShellLoader"
        anchors.fill: parent
        sourceComponent: rootShell
    }

    Component {
        id: rootShell

        RootShellView {
            viewModel: window.viewModel
        }
    }

    Connections {
        target: window.viewModel.settings

        function onAppLanguagePreferenceChanged() {
            content.active = false
            content.active = true
        }
    }

    Connections {
        target: window.updater

        function onCheckFinished() {
            updateCheckResult.open()
        }
    }

    Dialog {
        id: updateCheckResult

        anchors.centerIn: parent
        width: 480
        modal: true
        title: window.updater.checkForUpdatesTitle
        standardButtons: Dialog.Ok

        Label {
            width: parent.width
            text: window.updater.lastCheckMessage
            wrapMode: Text.WordWrap
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The last refresh and the status line, then the refresh bar while a list refreshes.
ColumnLayout {
    id: status

    required property AppUninstallerWorkspacePresenter workspace

    spacing: 6

    Text {
        objectName: "lastRefreshLine"
        Layout.fillWidth: true
        text: status.workspace.lastRefreshText
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "uninstallerStatusLine"
        Layout.fillWidth: true
        visible: text.length > 0
        text: status.workspace.statusMessage
        font: Theme.captionFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: status.workspace.showsRefreshProgress
        spacing: 4

        Text {
            objectName: "refreshStatusText"
            text: status.workspace.refreshStatusText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
        ProgressBar {
            Layout.fillWidth: true
            indeterminate: status.workspace.refreshProgress < 0
            value: Math.max(0, status.workspace.refreshProgress)
            Accessible.name: status.workspace.refreshStatusText
        }
    }
}

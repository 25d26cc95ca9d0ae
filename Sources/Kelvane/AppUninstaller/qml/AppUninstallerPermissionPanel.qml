import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The permission next step of the uninstaller: why it is needed, the step that blocks the
// current action and its button.
Rectangle {
    id: panel

    required property AppUninstallerWorkspacePresenter workspace

    readonly property string title: workspace.permissionPanelTitle
    readonly property string message: workspace.permissionPanelMessage
    readonly property string stepTitle: workspace.permissionStepTitle
    readonly property string stepMessage: workspace.permissionStepMessage
    readonly property string stepButtonTitle: workspace.permissionStepButtonTitle

    objectName: "permissionNextStepPanel"

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.18)

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 6

        Text {
            Layout.fillWidth: true
            text: panel.title
            font: Theme.subheadlineSemiboldFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: panel.message
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            visible: panel.stepButtonTitle.length > 0
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: panel.stepTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: panel.stepMessage
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Button {
                id: stepButton
                objectName: "permissionStepButton"
                text: panel.stepButtonTitle
                font: Theme.captionSemiboldFont
                Accessible.name: text
                onClicked: panel.workspace.performPermissionStep()
                contentItem: Text {
                    text: stepButton.text
                    font: stepButton.font
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 28
                    radius: 6
                    color: Theme.accent
                }
                KLFocusFrame {
                    cornerRadius: 6
                }
            }
        }
    }
}

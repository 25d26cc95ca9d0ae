import QtQuick
import QtQuick.Layouts
import Kelvane

// The issues of the last preview or removal, on a light red card: a disclosure that opens by
// itself after a preview with issues and lists them with the count line, where the running copy
// stands with App Management, the recovery steps, the access guidance buttons and the tip for
// removing a protected bundle by hand. Shown only while there are issues; a host that draws the
// card itself turns `drawsCard` off.
Rectangle {
    id: card

    required property AppUninstallerWorkspacePresenter workspace
    property bool drawsCard: true
    readonly property alias issues: presenter
    readonly property real inset: drawsCard ? 10 : 0

    objectName: "previewIssues"
    visible: presenter.showsIssues
    implicitHeight: visible ? disclosure.implicitHeight + 2 * inset : 0
    radius: 10
    color: drawsCard ? Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.08) : "transparent"

    AppUninstallPreviewIssuesPresenter {
        id: presenter
        uninstaller: card.workspace.uninstaller
        localization: card.workspace.localization
        workspace: card.workspace
    }

    KLDisclosure {
        id: disclosure
        objectName: "previewIssuesDisclosure"
        localization: card.workspace.localization
        x: card.inset
        y: card.inset
        width: card.width - 2 * card.inset
        title: presenter.title
        onExpandedChanged: card.workspace.arePreviewIssuesExpanded = expanded

        // The workspace's state, which a finished preview also sets, stays the source.
        Binding on expanded {
            value: card.workspace.arePreviewIssuesExpanded
        }

        ColumnLayout {
            width: parent.width
            spacing: 8

            Repeater {
                model: presenter.issues

                Text {
                    required property int index
                    required property var model
                    objectName: "previewIssue" + index
                    Layout.fillWidth: true
                    Layout.topMargin: index === 0 ? 4 : 0
                    visible: index < presenter.shownIssueCount
                    text: model.text
                    font: Theme.caption2Font
                    color: Theme.red
                    wrapMode: Text.Wrap
                }
            }
            Text {
                objectName: "previewIssuesCount"
                Layout.fillWidth: true
                visible: text.length > 0
                text: presenter.countLine
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "previewIssuesRuntimeHint"
                Layout.fillWidth: true
                visible: presenter.showsRuntimeHint
                text: presenter.runtimeHint
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Repeater {
                    model: presenter.recoverySteps

                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
            GridLayout {
                id: guidance
                objectName: "accessGuidanceActions"
                Layout.fillWidth: true
                Layout.topMargin: 4
                columns: Math.max(1, Math.floor((width + columnSpacing)
                                                / (presenter.guidanceColumnMinimumWidth
                                                   + columnSpacing)))
                columnSpacing: 8
                rowSpacing: 8

                Repeater {
                    model: presenter.guidanceActions

                    AppUninstallerButton {
                        required property int index
                        required property string title
                        required property bool isProminent
                        required property bool isEnabled
                        required property bool showsLock

                        objectName: "accessGuidanceAction" + index
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: title
                        prominent: isProminent
                        symbol: showsLock ? "lock.shield" : ""
                        enabled: isEnabled
                        onClicked: presenter.performGuidanceAction(index)
                    }
                }
            }
            Text {
                objectName: "previewIssuesFileManagerTip"
                Layout.fillWidth: true
                visible: text.length > 0
                text: presenter.fileManagerTip
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
    }
}

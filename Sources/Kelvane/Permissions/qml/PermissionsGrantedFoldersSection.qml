import QtQuick
import QtQuick.Layouts
import Kelvane

// The folders the user granted, by path, each with the features that reuse it and Remove.
PanelSurface {
    id: section

    required property PermissionsWorkspacePresenter presenter

    objectName: "permissionsGrantedFolders"
    cornerRadius: 12
    padding: 12

    contentItem: ColumnLayout {
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: section.presenter.grantedFoldersTitle
            message: section.presenter.grantedFoldersMessage
            status: section.presenter.grantedFoldersCountText
        }
        Repeater {
            model: section.presenter.grantedFolders
            delegate: Rectangle {
                id: folderRow

                required property int index
                required property string pathText
                required property string sourcesText

                objectName: "grantedFolder" + index
                Layout.fillWidth: true
                implicitHeight: folderLine.implicitHeight + 20
                radius: 10
                color: Qt.rgba(1, 1, 1, 0.22)

                RowLayout {
                    id: folderLine
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 10

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        TextEdit {
                            objectName: "grantedFolderPath"
                            Layout.fillWidth: true
                            text: folderRow.pathText
                            font.family: "monospace"
                            font.pixelSize: Theme.captionFont.pixelSize
                            color: Theme.primaryLabel
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.NoWrap
                            clip: true
                            activeFocusOnTab: false
                        }
                        Text {
                            Layout.fillWidth: true
                            text: folderRow.sourcesText
                            font: Theme.caption2Font
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                    LargestActionButton {
                        objectName: "grantedFolderRemoveButton"
                        text: section.presenter.removeLabel
                        Accessible.name: text + " " + folderRow.pathText
                        onClicked: section.presenter.removeGrantedFolder(folderRow.index)
                    }
                }
            }
        }
    }
}

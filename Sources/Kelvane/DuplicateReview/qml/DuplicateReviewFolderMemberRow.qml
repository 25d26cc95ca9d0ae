import QtQuick
import QtQuick.Controls
import Kelvane

// One folder of a folder group: its checkbox (the stored selection), state icon, name, keeper
// mark, path and chips, its size, file count and Keep, and Show in Files.
Item {
    id: row

    required property DuplicateReviewFolderGroupCardPresenter card
    required property DuplicateReviewWorkspacePresenter frame
    required property var model
    required property int index

    objectName: "folderMemberRow_" + index
    implicitHeight: content.height + 16 + (model.showsDivider ? 1 : 0)

    // The row's own width (its card's) decides: with less than this left for the name and the
    // path beside the size and the buttons, those go below the path instead.
    readonly property real narrowestTexts: 240
    readonly property bool stacksSideColumns: row.width - check.width - sizeColumn.width
                                              - showButton.width - 38 < narrowestTexts
    readonly property real sideColumnsY: content.y + (stacksSideColumns
                                                      ? Math.max(info.implicitHeight,
                                                                 check.implicitHeight) + 8
                                                      : 0)

    function centredIn(height) {
        return content.y + (content.height - height) / 2;
    }

    // The row's columns, centred on one another, or the side columns under the others.
    Item {
        id: content
        y: 8
        width: row.width
        height: row.stacksSideColumns
                ? row.sideColumnsY - y + Math.max(sizeColumn.implicitHeight, showButton.height)
                : Math.max(info.implicitHeight, sizeColumn.implicitHeight, check.implicitHeight)
    }
    KLCheckBox {
        id: check
        objectName: "folderMemberCheck"
        y: row.stacksSideColumns ? content.y : row.centredIn(height)
        checked: row.model.isMarked
        enabled: row.model.isCheckEnabled
        Accessible.name: row.frame.texts.selectFolder + ": " + row.model.displayName
        onToggled: {
            row.card.toggle(row.index);
            check.checked = Qt.binding(() => row.model.isMarked);
        }

        KLToolTip {
            text: row.model.checkToolTip
        }
        KLFocusFrame {}
    }
    Column {
        id: info
        x: check.width + 10
        y: row.stacksSideColumns ? content.y : row.centredIn(height)
        width: row.stacksSideColumns ? row.width - x
                                     : row.width - x - sizeColumn.width - showButton.width - 28
        spacing: 5

        Row {
            width: parent.width
            spacing: 7

            SymbolIcon {
                objectName: "folderMemberState"
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                symbol: row.model.stateSymbol
                size: 14
                color: row.model.stateTint
            }
            Text {
                objectName: "folderMemberName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, parent.width - 25
                                            - (keeper.visible ? keeper.width + 7 : 0)))
                text: row.model.displayName
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
            }
            DuplicateReviewChip {
                id: keeper
                objectName: "folderKeeperMark"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.model.hasKeeperMark
                text: row.model.keeperTitle
                symbol: row.model.keeperSymbol
                tint: row.model.keeperTint
            }
        }
        Text {
            objectName: "folderMemberPath"
            width: parent.width
            text: row.model.fullPath
            font.family: "monospace"
            font.pixelSize: Theme.caption2Font.pixelSize
            color: Theme.secondaryLabel
            elide: Text.ElideMiddle
        }
        // The chips wrap onto a second line where their words need it, never cut at the edge.
        Flow {
            id: flags
            width: parent.width
            spacing: 5

            Repeater {
                model: row.model.chips

                DuplicateReviewChip {
                    required property var modelData
                    text: modelData.title
                    symbol: modelData.symbol
                    tint: modelData.tint
                }
            }
        }
    }
    Column {
        id: sizeColumn
        anchors.right: showButton.left
        anchors.rightMargin: 10
        y: row.stacksSideColumns ? row.sideColumnsY : row.centredIn(height)
        spacing: 3

        Text {
            objectName: "folderMemberSize"
            anchors.right: parent.right
            text: row.model.sizeText
            font: Theme.captionFont
            color: Theme.primaryLabel
        }
        Text {
            objectName: "folderMemberFileCount"
            anchors.right: parent.right
            text: row.model.fileCountText
            font: Theme.caption2Font
            color: Theme.secondaryLabel
        }
        KLButton {
            objectName: "folderMemberKeepButton"
            anchors.right: parent.right
            symbol: "pin"
            text: row.frame.texts.keep
            enabled: row.model.isKeepEnabled
            onClicked: row.card.keep(row.index)
        }
    }
    KLIconButton {
        id: showButton
        objectName: "folderMemberShowInFilesButton"
        anchors.right: parent.right
        y: row.stacksSideColumns ? row.sideColumnsY : row.centredIn(height)
        symbol: "folder"
        toolTip: row.frame.texts.openInFiles
        onClicked: row.card.showInFiles(row.index)
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: row.width
        height: 1
        visible: row.model.showsDivider
        color: Theme.separator
        opacity: 0.55
    }
}

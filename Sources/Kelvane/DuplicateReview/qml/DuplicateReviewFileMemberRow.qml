import QtQuick
import QtQuick.Controls
import Kelvane

// One copy of a file group: its checkbox (the stored selection), name, badge, path and flags,
// its size and date, Keep, Show in Files, the preview and Reveal in Disk Map.
Item {
    id: row

    required property DuplicateReviewFileGroupCardPresenter card
    required property DuplicateReviewWorkspacePresenter frame
    required property var model
    required property int index

    objectName: "memberRow_" + index
    implicitHeight: content.height + 16 + (model.showsDivider ? 1 : 0)

    // The row's own width (its card's) decides: with less than this left for the name and the
    // path beside the size and the buttons, those go below the path instead.
    readonly property real narrowestTexts: 240
    readonly property bool stacksSideColumns: row.width - check.width - sizeColumn.width
                                              - actions.width - 30 < narrowestTexts

    Item {
        id: content
        y: 8
        width: row.width
        height: row.stacksSideColumns
                ? Math.max(check.height, texts.height) + 8
                  + Math.max(sizeColumn.height, actions.height)
                : Math.max(check.height, texts.height, sizeColumn.height, actions.height)

        KLCheckBox {
            id: check
            objectName: "memberCheck"
            checked: row.model.isChecked
            enabled: row.model.isCheckEnabled
            Accessible.name: row.frame.texts.selectCopy + ": " + row.model.displayName
            onToggled: {
                row.card.toggle(row.index);
                check.checked = Qt.binding(() => row.model.isChecked);
            }

            KLToolTip {
                text: row.model.checkToolTip
            }
            KLFocusFrame {}
        }
        Column {
            id: texts
            x: check.width + 10
            width: row.stacksSideColumns
                   ? row.width - x
                   : row.width - x - sizeColumn.width - actions.width - 20
            spacing: 5

            Row {
                width: parent.width
                spacing: 7

                Text {
                    objectName: "memberName"
                    width: Math.max(0, Math.min(implicitWidth, parent.width - badge.width - 7))
                    text: row.model.displayName
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                    elide: Text.ElideMiddle
                }
                DuplicateReviewChip {
                    id: badge
                    objectName: "memberBadge"
                    text: row.model.badgeTitle
                    symbol: row.model.badgeSymbol
                    tint: row.model.badgeTint
                }
            }
            Text {
                objectName: "memberPath"
                width: parent.width
                text: row.model.fullPath
                font.family: "monospace"
                font.pixelSize: Theme.captionFont.pixelSize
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
            Text {
                width: parent.width
                visible: text !== ""
                text: row.model.blockedExplanation
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: sizeColumn
            x: row.stacksSideColumns ? texts.x : actions.x - width - 10
            y: row.stacksSideColumns ? Math.max(check.height, texts.height) + 8 : 0
            width: 118
            spacing: 3

            Text {
                objectName: "memberSize"
                width: parent.width
                horizontalAlignment: row.stacksSideColumns ? Text.AlignLeft : Text.AlignRight
                text: row.model.sizeText
                font: Theme.captionFont
                color: Theme.primaryLabel
            }
            Text {
                width: parent.width
                horizontalAlignment: row.stacksSideColumns ? Text.AlignLeft : Text.AlignRight
                visible: text !== ""
                text: row.model.dateText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.captionFont.pixelSize * 0.82)
            }
        }
        Column {
            id: actions
            x: row.width - width
            y: sizeColumn.y
            width: 118
            spacing: 6

            KLButton {
                objectName: "memberKeepButton"
                anchors.right: parent.right
                symbol: "pin"
                text: row.frame.texts.keep
                enabled: row.model.isKeepEnabled
                onClicked: row.card.keep(row.index)
            }
            Row {
                anchors.right: parent.right
                spacing: 4

                KLIconButton {
                    objectName: "memberShowInFilesButton"
                    symbol: "folder"
                    toolTip: row.frame.texts.showInFiles
                    onClicked: row.card.showInFiles(row.index)
                }
                KLIconButton {
                    objectName: "memberPreviewButton"
                    symbol: "eye"
                    toolTip: row.frame.texts.previewMember
                    onClicked: row.card.preview(row.index)
                }
                KLIconButton {
                    objectName: "memberRevealInDiskMapButton"
                    visible: row.model.canRevealInDiskMap
                    symbol: "map"
                    toolTip: row.frame.texts.revealInDiskMap
                    onClicked: row.card.revealInDiskMap(row.index)
                }
            }
        }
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

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One detected profile: its icon, title, risk badge and "Why?", summary, paths and tags, size,
// the notice of a risky profile, the dry-run and preflight tiles, the container stop step, the
// action row with "More", the status and error lines and, expanded, every detected path.
Rectangle {
    id: card

    required property DevCleanupWorkspacePresenter presenter
    // The list model's row: the roles of DevProfileCardListModel.
    required property var row
    readonly property alias primaryButton: primaryButton
    readonly property alias moreButton: moreButton
    readonly property alias whyButton: whyButton
    readonly property alias moreMenu: moreMenu
    readonly property alias explanation: explanation

    objectName: "devProfileCard_" + row.profileID
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: row.backgroundColor
    border.width: 1
    border.color: row.borderColor
    Accessible.role: Accessible.Grouping
    Accessible.name: row.title

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 32
                implicitHeight: 32
                radius: 10
                color: Qt.rgba(card.row.tint.r, card.row.tint.g, card.row.tint.b, 0.14)

                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: card.row.iconSymbol
                    size: 16
                    color: card.row.tint
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 6

                // The title, then the badge and Why? beside it or, where the card has no room
                // for them, on the line below; a title wider than the card wraps.
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        id: cardTitle
                        objectName: "devProfileCardTitle"
                        // Whole pixels: a title a fraction of a pixel narrower than its text
                        // would wrap with room to spare. Its one-line width is measured apart:
                        // a wrapped text's own implicit width follows the width it is given.
                        width: Math.min(Math.ceil(titleLine.advanceWidth) + 1, parent.width)
                        height: Math.max(implicitHeight, marks.implicitHeight)
                        verticalAlignment: Text.AlignVCenter
                        text: card.row.title
                        font: Theme.sectionHeadlineFont
                        color: Theme.primaryLabel
                        wrapMode: Text.Wrap

                        TextMetrics {
                            id: titleLine
                            font: cardTitle.font
                            text: cardTitle.text
                        }
                    }
                    Row {
                        id: marks
                        height: cardTitle.height
                        spacing: 8

                        DevCleanupTag {
                            anchors.verticalCenter: parent.verticalCenter
                            title: card.row.badgeTitle
                            symbol: card.row.badgeSymbol
                            tint: card.row.badgeTint
                        }
                        AbstractButton {
                            id: whyButton
                            anchors.verticalCenter: parent.verticalCenter
                            objectName: "devProfileWhyButton"
                            focusPolicy: Qt.StrongFocus
                            implicitWidth: whyRow.implicitWidth + 16
                            implicitHeight: whyRow.implicitHeight + 8
                            Accessible.role: Accessible.Button
                            Accessible.name: card.row.whyAccessibleName
                            onClicked: card.presenter.openExplanation(card.row.profileID)

                            background: Rectangle {
                                radius: height / 2
                                color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g,
                                               Theme.secondaryLabel.b, 0.1)
                            }
                            contentItem: Item {
                                Row {
                                    id: whyRow
                                    x: 8
                                    y: 4
                                    spacing: 4

                                    SymbolIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        symbol: "info.circle"
                                        size: 11
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        text: card.row.whyTitle
                                        font: Theme.caption2SemiboldFont
                                        color: Theme.secondaryLabel
                                    }
                                }
                            }
                            KLFocusFrame {
                                cornerRadius: height / 2
                            }

                            DevCleanupExplanationPopover {
                                id: explanation
                                y: whyButton.height + 6
                                x: Math.min(0, card.width - width - marks.x - whyButton.x)
                                presenter: card.presenter
                                visible: card.presenter.explanationPopoverProfileID
                                         === card.row.profileID
                                onClosed: card.presenter.closeExplanation()
                                // Below the button, or above it where only that has room.
                                onAboutToShow: {
                                    const top = whyButton.mapToItem(null, 0, 0).y;
                                    const roomBelow = whyButton.Window.height - top
                                                      - whyButton.height;
                                    y = roomBelow < height + 14 && top >= height + 14
                                            ? -height - 6 : whyButton.height + 6;
                                }
                            }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.row.summary
                    font: Theme.subheadlineFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "devProfilePathCount"
                    text: card.row.pathCountText
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.row.firstPath
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    elide: Text.ElideMiddle
                }
                Text {
                    objectName: "devProfileSelectionPreview"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.row.selectionPreview
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    DevCleanupTag {
                        title: card.row.ecosystemTag
                        tint: Theme.secondaryLabel
                        fillOpacity: 0.1
                    }
                    DevCleanupTag {
                        visible: card.row.runtimeTag !== ""
                        title: card.row.runtimeTag
                        tint: card.row.runtimeTagTint
                        fillOpacity: 0.1
                    }
                    DevCleanupTag {
                        objectName: "devProfileReadinessBadge"
                        title: card.row.readinessTitle
                        tint: card.row.readinessTint
                        fillOpacity: 0.14
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                // A long caption ("1 path · Estimate failed" in German) wraps here rather than
                // narrowing the title's column until the title is cut.
                Layout.maximumWidth: Math.max(column.width / 3, sizeLabel.implicitWidth)
                spacing: 6

                Text {
                    id: sizeLabel
                    objectName: "devProfileSize"
                    Layout.alignment: Qt.AlignRight
                    text: card.row.sizeText
                    font: Theme.title3SemiboldFont
                    color: Theme.primaryLabel
                    horizontalAlignment: Text.AlignRight
                }
                Text {
                    objectName: "devProfileSizeCaption"
                    Layout.fillWidth: true
                    text: card.row.sizeCaption
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
            }
        }
        KLInlineExplanationCard {
            objectName: "devProfileNotice"
            Layout.fillWidth: true
            visible: card.row.showsNotice
            systemImage: card.row.noticeSymbol
            title: card.row.noticeTitle
            message: card.row.noticeMessage
            tint: card.row.noticeTint
        }
        Flow {
            objectName: "devProfileDryRunTiles"
            Layout.fillWidth: true
            visible: card.row.dryRunTiles.length > 0
            spacing: 10

            Repeater {
                model: card.row.dryRunTiles
                delegate: DevCleanupMetricTile {
                    required property var modelData
                    title: modelData.title
                    value: modelData.value
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: card.row.preflightTiles.length > 0
            spacing: 10

            Repeater {
                model: card.row.preflightTiles
                delegate: DevCleanupMetricTile {
                    required property var modelData
                    title: modelData.title
                    value: modelData.value
                }
            }
        }
        RowLayout {
            visible: card.row.showsDockerStop
            spacing: 8

            LargestActionButton {
                text: card.row.dockerStopTitle
                enabled: card.row.dockerStopEnabled
                onClicked: card.presenter.stopRunningDockerContainers()
            }
            Text {
                text: card.row.dockerStopCaption
                font: Theme.caption2Font
                color: Theme.secondaryLabel
            }
        }
        RowLayout {
            spacing: 8

            LargestActionButton {
                id: primaryButton
                objectName: "devProfilePrimaryButton"
                prominent: true
                text: card.row.primaryTitle
                enabled: card.row.primaryEnabled
                onClicked: card.presenter.performPrimaryAction(card.row.profileID)
            }
            LargestActionButton {
                id: moreButton
                objectName: "devProfileMoreButton"
                text: card.row.moreTitle
                icon.name: ""
                Accessible.role: Accessible.ButtonMenu
                onClicked: moreMenu.popupBelow(moreButton)

                KLMenu {
                    id: moreMenu
                    objectName: "devProfileMoreMenu"

                    Repeater {
                        model: card.row.moreEntries
                        delegate: KLMenuItem {
                            required property var modelData
                            objectName: "devProfileMenu_" + modelData.action
                            text: modelData.title
                            enabled: modelData.enabled
                            onTriggered: card.presenter.performMenuAction(card.row.profileID,
                                                                          modelData.action)
                        }
                    }
                }
            }
            BusyIndicator {
                objectName: "devProfileSpinner"
                visible: card.row.showsSpinner
                running: visible
                implicitWidth: 18
                implicitHeight: 18
            }
        }
        Text {
            objectName: "devProfileStatus"
            Layout.fillWidth: true
            visible: text !== ""
            text: card.row.statusCaption
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Repeater {
            model: card.row.errorLines
            delegate: ErrorCaptionText {
                required property string modelData
                Layout.fillWidth: true
                message: modelData
            }
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: card.row.dockerRootsLine
            font: Theme.caption2SemiboldFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Repeater {
            model: card.row.expandedPaths
            delegate: Rectangle {
                required property string modelData
                required property int index

                Layout.fillWidth: true
                implicitHeight: pathRow.implicitHeight + 16
                radius: 8
                color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.38)

                RowLayout {
                    id: pathRow
                    x: 8
                    y: 8
                    width: parent.width - 16

                    TextEdit {
                        Layout.fillWidth: true
                        text: modelData
                        readOnly: true
                        selectByMouse: true
                        font: Theme.captionFont
                        color: Theme.primaryLabel
                        wrapMode: TextEdit.WrapAnywhere
                        activeFocusOnTab: false
                    }
                    LargestActionButton {
                        objectName: "devProfileShowPathButton"
                        text: card.row.openTitle
                        onClicked: card.presenter.revealPath(card.row.profileID, index)
                    }
                }
            }
        }
    }
}

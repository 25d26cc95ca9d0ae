import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The collector under the workspaces: what it holds and in which state, the items as chips with
// their remove buttons (or the drop hint), the cleanup actions and the status lines, on a
// surface coloured by state. Collector items, file URLs and path text can be dropped on it; the
// presenter decides everything, this view only lays it out. Its bounds are the anchor of its
// coach mark, which the shell's overlay draws.
Item {
    id: bar

    required property ShellViewModel viewModel

    readonly property alias presenter: presenter
    readonly property alias dropArea: dropArea
    readonly property alias confirmationDialog: confirmationDialog
    readonly property alias moreMenu: moreMenu

    objectName: "globalCollectorBar"
    implicitHeight: stack.implicitHeight + 2 * presenter.padding
    OnboardingCoachMark.anchor: "collectorBridge"

    GlobalCollectorBarPresenter {
        id: presenter
        cleanup: bar.viewModel.cleanup
        frame: bar.viewModel.frame
        onboarding: bar.viewModel.onboarding
        settings: bar.viewModel.settings
        localization: bar.viewModel.localization
        dark: Theme.isDark
    }

    Rectangle {
        id: surface
        objectName: "collectorSurface"
        anchors.fill: parent
        radius: presenter.cornerRadius
        color: presenter.fillColor

        RoundedOutline {
            objectName: "collectorOutline"
            visible: !presenter.isOutlineDashed
            cornerRadius: presenter.cornerRadius
            lineWidth: presenter.outlineWidth
            strokeColor: presenter.outlineColor
        }
        GlobalCollectorDashedOutline {
            objectName: "collectorDashedOutline"
            visible: presenter.isOutlineDashed
            cornerRadius: presenter.cornerRadius
            lineWidth: presenter.outlineWidth
            strokeColor: presenter.outlineColor
        }
    }

    DropArea {
        id: dropArea
        objectName: "collectorDropArea"
        anchors.fill: parent
        onEntered: drag => {
            presenter.isDropTargeted = presenter.isPayloadDrag(drag.formats);
            drag.accept(Qt.CopyAction);
        }
        onExited: presenter.isDropTargeted = false
        onDropped: drop => {
            presenter.isDropTargeted = false;
            const accepted = presenter.handleDrop(
                drop.formats, drop.getDataAsString("application/x-kelvane-collector-item"),
                drop.getDataAsString("application/json"), drop.urls, drop.text);
            if (accepted)
                drop.accept(Qt.CopyAction);
            else
                drop.accepted = false;
        }
    }

    ColumnLayout {
        id: stack
        objectName: "collectorStack"
        x: presenter.padding
        y: presenter.padding
        width: bar.width - 2 * presenter.padding
        spacing: presenter.stackSpacing

        // The count and size stay at the end of the title's line while they fit there, else they
        // take a line of their own under it (a long state badge at a large text size).
        GridLayout {
            id: header
            objectName: "collectorHeader"
            Layout.fillWidth: true
            columns: summaryBelow ? 1 : 2
            columnSpacing: 10
            rowSpacing: 4

            // Against the stack's width: the grid itself takes its minimum width when that is
            // wider, and would then always find room.
            readonly property bool summaryBelow: titleLine.implicitWidth + columnSpacing
                                                 + summaryLine.implicitWidth > stack.width

            RowLayout {
                id: titleLine
                Layout.fillWidth: true
                spacing: 10

                SymbolIcon {
                    symbol: presenter.titleSymbol
                    color: Theme.primaryLabel
                    size: presenter.isCompact ? 13 : 16
                }
                Text {
                    objectName: "collectorTitle"
                    Layout.leftMargin: -4
                    text: presenter.title
                    font: presenter.isCompact ? Theme.subheadlineSemiboldFont
                                              : Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                }
                Rectangle {
                    objectName: "collectorBadge"
                    implicitWidth: badgeText.implicitWidth + 16
                    implicitHeight: badgeText.implicitHeight + 8
                    radius: height / 2
                    color: presenter.badgeFillColor

                    Text {
                        id: badgeText
                        objectName: "collectorBadgeText"
                        anchors.centerIn: parent
                        text: presenter.statusBadgeTitle
                        font: Theme.caption2SemiboldFont
                        color: presenter.badgeColor
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                id: summaryLine
                Layout.fillWidth: false
                Layout.alignment: header.summaryBelow ? Qt.AlignLeft : Qt.AlignRight
                Layout.maximumWidth: stack.width
                spacing: 10

                Text {
                    objectName: "collectorSummary"
                    // Its own width, at most the line's: the layout alone kept the width measured
                    // before the compact font applied, which elided a text that fits.
                    Layout.preferredWidth: Math.min(implicitWidth, Math.max(0, stack.width))
                    text: presenter.summaryText
                    font: presenter.isCompact ? Theme.caption2Font : Theme.captionFont
                    color: Theme.secondaryLabel
                    elide: Text.ElideLeft
                }
                BusyIndicator {
                    objectName: "collectorProgress"
                    visible: presenter.showsProgress
                    running: visible
                    // The spinner's colour is `dark` in the Basic style and `text` in others.
                    palette.dark: Theme.secondaryLabel
                    palette.text: Theme.secondaryLabel
                    padding: 0
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                }
            }
        }

        Text {
            objectName: "collectorBridgeMessage"
            Layout.fillWidth: true
            text: presenter.bridgeMessage
            textFormat: Text.PlainText
            font: presenter.isCompact ? Theme.caption2Font : Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }

        KLInlineExplanationCard {
            objectName: "collectorGuardrailCard"
            Layout.fillWidth: true
            visible: presenter.showsGuardrailCard
            systemImage: presenter.guardrailSymbol
            title: presenter.guardrailTitle
            message: presenter.guardrailMessage
            tint: presenter.guardrailTint
        }

        RowLayout {
            objectName: "collectorDropHint"
            Layout.fillWidth: true
            visible: presenter.showsDropHint
            spacing: 6

            SymbolIcon {
                symbol: presenter.dropHintSymbol
                color: presenter.dropHintIsAccent ? Theme.accent : Theme.secondaryLabel
                size: presenter.isCompact ? 12 : 14
            }
            Text {
                objectName: "collectorDropHintText"
                Layout.fillWidth: true
                text: presenter.dropHintText
                font: presenter.isCompact ? Theme.caption2Font : Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: presenter.isCompact ? Text.NoWrap : Text.Wrap
                elide: presenter.isCompact ? Text.ElideRight : Text.ElideNone
            }
        }

        ListView {
            id: chips
            objectName: "collectorChips"
            Layout.fillWidth: true
            Layout.preferredHeight: contentItem.childrenRect.height
            visible: !presenter.showsDropHint
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: presenter.chips
            delegate: GlobalCollectorChip {
                presenter: bar.presenter
            }
        }

        RowLayout {
            id: actionRow
            objectName: "collectorActionRow"
            Layout.fillWidth: true
            spacing: 8

            // The undo's summary stays beside the buttons while a readable line fits there, else
            // it takes a line of its own below them. Only implicit widths decide.
            readonly property real buttonsWidth: {
                const buttons = [primaryButton, reviewButton, moreButton, undoButton].filter(
                    button => button.visible);
                return buttons.reduce((total, button) => total + button.implicitWidth, 0)
                        + spacing * (buttons.length - 1);
            }
            readonly property bool summaryBelow: width - buttonsWidth - spacing
                                                 < Math.min(undoSummaryBeside.implicitWidth, 160)

            // The buttons wrap onto further lines where one line is wider than the bar (a long
            // translation at a large text size), instead of pushing the bar's texts out of it.
            Flow {
                id: actionButtons
                objectName: "collectorActionButtons"
                Layout.fillWidth: !undoSummaryBeside.visible
                Layout.preferredWidth: actionRow.buttonsWidth
                spacing: actionRow.spacing

                GlobalCollectorBarButton {
                    id: primaryButton
                    objectName: "collectorPrimaryButton"
                    prominent: true
                    compact: presenter.isCompact
                    text: presenter.primaryActionTitle
                    enabled: presenter.isPrimaryActionEnabled
                    onClicked: presenter.performPrimaryAction()
                }
                GlobalCollectorBarButton {
                    id: reviewButton
                    objectName: "collectorReviewButton"
                    visible: presenter.showsReviewSelection
                    compact: presenter.isCompact
                    text: presenter.reviewSelectionTitle
                    enabled: presenter.isReviewSelectionEnabled
                    onClicked: presenter.openDiskAnalysis()
                }
                GlobalCollectorBarButton {
                    id: moreButton
                    objectName: "collectorMoreButton"
                    compact: presenter.isCompact
                    symbol: presenter.moreSymbol
                    text: presenter.moreTitle
                    onClicked: moreMenu.open()

                    KLMenu {
                        id: moreMenu
                        objectName: "collectorMoreMenu"
                        y: moreButton.height

                        KLMenuItem {
                            objectName: "collectorOpenDiskAnalysisItem"
                            text: presenter.openDiskAnalysisTitle
                            onTriggered: presenter.openDiskAnalysis()
                        }
                        KLMenuSeparator {
                            visible: presenter.showsCollectorMenuItems
                            height: visible ? implicitHeight : 0
                        }
                        KLMenuItem {
                            objectName: "collectorDeleteItem"
                            visible: presenter.showsCollectorMenuItems
                            height: visible ? implicitHeight : 0
                            enabled: presenter.canApplyCollector
                            text: presenter.deleteTitle
                            destructive: true
                            onTriggered: presenter.requestCollectorDeletion()
                        }
                        KLMenuItem {
                            objectName: "collectorClearItem"
                            visible: presenter.showsCollectorMenuItems
                            height: visible ? implicitHeight : 0
                            enabled: presenter.canClearCollector
                            text: presenter.clearTitle
                            destructive: true
                            onTriggered: presenter.clearCollector()
                        }
                    }
                }
                GlobalCollectorBarButton {
                    id: undoButton
                    objectName: "collectorUndoButton"
                    visible: presenter.showsUndo
                    compact: presenter.isCompact
                    text: presenter.undoButtonTitle
                    enabled: presenter.canUndo
                    onClicked: presenter.undo()
                }
            }
            Text {
                id: undoSummaryBeside
                objectName: "collectorUndoSummary"
                Layout.fillWidth: true
                // Takes the room the buttons leave, and wraps there.
                Layout.preferredWidth: 0
                visible: presenter.showsUndo && !actionRow.summaryBelow
                text: presenter.undoSummaryText
                textFormat: Text.PlainText
                font: presenter.isCompact ? Theme.caption2Font : Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "collectorUndoSummaryBelow"
            Layout.fillWidth: true
            visible: presenter.showsUndo && actionRow.summaryBelow
            text: presenter.undoSummaryText
            textFormat: Text.PlainText
            font: presenter.isCompact ? Theme.caption2Font : Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            objectName: "collectorStatusLines"
            Layout.fillWidth: true
            visible: presenter.statusMessage.length > 0 || errorRepeater.count > 0
            spacing: 4

            Text {
                id: statusText
                objectName: "collectorStatusMessage"
                Layout.fillWidth: true
                visible: presenter.statusMessage.length > 0
                text: presenter.statusMessage
                textFormat: Text.PlainText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            Repeater {
                id: errorRepeater
                model: presenter.errorLines

                Text {
                    required property var model

                    objectName: "collectorErrorLine"
                    Layout.fillWidth: true
                    text: model.text
                    textFormat: Text.PlainText
                    font: Theme.caption2Font
                    color: Theme.red
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    CleanupConfirmationDialog {
        id: confirmationDialog
        presenter: bar.presenter.confirmation
    }
}

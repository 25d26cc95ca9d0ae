import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What the filter shows and what to do next: the visible count and the space ready now, the
// counts by risk, and the batch apply of the ready safe profiles (or a hint when none is
// ready). The texts, chips and action sit in a row where they fit, else one under the other.
PanelSurface {
    id: card

    required property DevCleanupWorkspacePresenter presenter
    readonly property bool wide: availableWidth >= texts.implicitWidth + chips.implicitWidth
                                 + action.implicitWidth + 48

    objectName: "devCleanupSummaryCard"
    cornerRadius: 14
    visualState: presenter.summaryState
    padding: 12

    contentItem: Item {
        implicitHeight: layout.implicitHeight

        Rectangle {
            anchors.fill: parent
            anchors.margins: -12
            radius: 14
            color: Qt.rgba(card.presenter.summaryTint.r, card.presenter.summaryTint.g,
                           card.presenter.summaryTint.b, 0.1)
            border.width: 1
            border.color: Qt.rgba(card.presenter.summaryTint.r, card.presenter.summaryTint.g,
                                  card.presenter.summaryTint.b, 0.18)
        }

        // What the risk-review tip speaks of, the labels by risk and the batch apply, out to the
        // card's edges: the tip points at them from just below the card.
        Item {
            objectName: "devCleanupRiskReviewTarget"
            x: riskReviewTarget.x - 12
            y: card.wide ? -12 : riskReviewTarget.y
            width: riskReviewTarget.width + 24
            height: parent.height + 12 - y
            OnboardingCoachMark.anchor: "devCleanupRiskReview"
        }
        GridLayout {
            id: layout
            width: parent.width
            columns: card.wide ? 2 : 1
            columnSpacing: 12
            rowSpacing: 10

            ColumnLayout {
                id: texts
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "devCleanupSummaryTitle"
                    Layout.fillWidth: true
                    text: card.presenter.summaryTitle
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "devCleanupSummaryMessage"
                    Layout.fillWidth: true
                    text: card.presenter.summaryMessage
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            GridLayout {
                id: riskReviewTarget
                Layout.fillWidth: !card.wide
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                columns: card.wide ? 2 : 1
                columnSpacing: 12
                rowSpacing: 10

                Flow {
                    id: chips
                    objectName: "devCleanupRiskChips"
                    Layout.fillWidth: !card.wide
                    Layout.preferredWidth: card.wide ? implicitWidth : -1
                    spacing: 8

                    Repeater {
                        model: card.presenter.riskChipTexts
                        delegate: Rectangle {
                            required property string modelData
                            required property int index

                            implicitWidth: chipRow.implicitWidth + 16
                            implicitHeight: chipRow.implicitHeight + 12
                            radius: 8
                            color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.3)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData

                            Row {
                                id: chipRow
                                x: 8
                                y: 6
                                spacing: 6

                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: card.presenter.riskChipSymbols[index]
                                    size: 10
                                    color: card.presenter.riskChipTints[index]
                                }
                                Text {
                                    text: modelData
                                    font: Theme.captionSemiboldFont
                                    color: card.presenter.riskChipTints[index]
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    id: action
                    Layout.alignment: card.wide ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
                    spacing: 8

                    LargestActionButton {
                        objectName: "devCleanupApplySafeBatchButton"
                        visible: card.presenter.showsApplySafeButton
                        prominent: true
                        text: card.presenter.applySafeButtonTitle
                        enabled: card.presenter.canApplySafeBatch
                        onClicked: card.presenter.applySafeBatch()
                    }
                    Rectangle {
                        objectName: "devCleanupIdleAction"
                        visible: !card.presenter.showsApplySafeButton
                        implicitWidth: idleRow.implicitWidth + 20
                        implicitHeight: idleRow.implicitHeight + 16
                        radius: height / 2
                        color: Qt.rgba(card.presenter.idleActionTint.r, card.presenter.idleActionTint.g,
                                       card.presenter.idleActionTint.b, 0.12)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: card.presenter.idleActionText

                        Row {
                            id: idleRow
                            x: 10
                            y: 8
                            spacing: 6

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: card.presenter.idleActionSymbol
                                size: 12
                                color: card.presenter.idleActionTint
                            }
                            Text {
                                text: card.presenter.idleActionText
                                font: Theme.captionSemiboldFont
                                color: card.presenter.idleActionTint
                            }
                        }
                    }
                    BusyIndicator {
                        objectName: "devCleanupBatchSpinner"
                        visible: card.presenter.isSafeBatchBusy
                        running: visible
                        implicitWidth: 18
                        implicitHeight: 18
                    }
                }
            }
        }
    }
}

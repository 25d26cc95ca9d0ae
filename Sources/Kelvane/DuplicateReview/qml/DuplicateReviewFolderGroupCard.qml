import QtQuick
import Kelvane

// The card of one exact-folder group: name, metrics and proof, the risk and overlap chips, the
// recommendation, and the member rows with the note for those it leaves out.
Rectangle {
    id: groupCard

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicatesSlice duplicates
    required property Localizer localization
    required property string groupID

    objectName: "folderGroupCard_" + groupID
    implicitHeight: column.implicitHeight + 28
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.16)

    DuplicateReviewFolderGroupCardPresenter {
        id: presenter
        duplicates: groupCard.duplicates
        localization: groupCard.localization
        dark: Theme.isDark
        groupID: groupCard.groupID
    }

    Column {
        id: column
        x: 14
        y: 14
        width: groupCard.width - 28
        spacing: 12

        // The summary with the Auto-select menu to its right while the summary keeps some room,
        // else the menu under it; the menu keeps its own size either way.
        Item {
            id: header
            readonly property bool menuBeside: width - autoSelect.implicitWidth - 16 >= 320

            width: parent.width
            implicitHeight: menuBeside ? Math.max(summary.implicitHeight, autoSelect.implicitHeight)
                                       : summary.implicitHeight + 6 + autoSelect.implicitHeight

            Column {
                id: summary
                objectName: "folderGroupSummary"
                width: header.menuBeside ? parent.width - autoSelect.implicitWidth - 16
                                         : parent.width
                spacing: 8

                Text {
                    objectName: "groupName"
                    width: parent.width
                    text: presenter.name
                    font.family: Theme.calloutFont.family
                    font.pixelSize: Theme.calloutFont.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.primaryLabel
                    elide: Text.ElideMiddle
                }
                // The four figures in a row while they fit, else the two that matter stacked.
                Item {
                    width: parent.width
                    implicitHeight: wideMetrics.visible ? wideMetrics.implicitHeight
                                                        : narrowMetrics.implicitHeight

                    Row {
                        id: wideMetrics
                        objectName: "folderGroupWideMetrics"
                        spacing: 12
                        visible: implicitWidth <= parent.width

                        Repeater {
                            model: presenter.wideMetrics

                            DuplicateReviewMetricCell {
                                required property var model
                                label: model.title
                                value: model.detail
                            }
                        }
                    }
                    Column {
                        id: narrowMetrics
                        objectName: "folderGroupNarrowMetrics"
                        spacing: 5
                        visible: !wideMetrics.visible

                        Repeater {
                            model: presenter.narrowMetrics

                            DuplicateReviewMetricCell {
                                required property var model
                                label: model.title
                                value: model.detail
                            }
                        }
                    }
                }
                // The proof wraps under its seal rather than lose its end in a long language.
                Row {
                    width: parent.width
                    spacing: 4

                    FontMetrics {
                        id: proofMetrics
                        font: Theme.captionSemiboldFont
                    }
                    SymbolIcon {
                        y: Math.max(0, (proofMetrics.height - size) / 2)
                        symbol: "checkmark.seal.fill"
                        size: 12
                        color: Theme.secondaryLabel
                    }
                    Text {
                        objectName: "folderProofLabel"
                        width: parent.width - 16
                        text: presenter.proofLabel
                        font: Theme.captionSemiboldFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
                Text {
                    width: parent.width
                    text: presenter.proofCaveat
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            DuplicateFolderReviewPresetMenu {
                id: autoSelect
                x: header.menuBeside ? header.width - width : 0
                y: header.menuBeside ? 0 : summary.implicitHeight + 6
                width: implicitWidth
                duplicates: groupCard.duplicates
                localization: groupCard.localization
                groupID: groupCard.groupID
            }
        }
        Flow {
            objectName: "folderGroupChips"
            width: parent.width
            visible: presenter.chips.count > 0
            spacing: 6

            Repeater {
                model: presenter.chips

                DuplicateReviewChip {
                    required property var model
                    text: model.title
                    symbol: model.symbol
                    tint: model.tint
                }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: recommendation.implicitHeight + 16
            radius: 8
            color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b,
                           0.07)

            Column {
                id: recommendation
                x: 10
                y: 8
                width: parent.width - 20
                spacing: 5

                Text {
                    width: parent.width
                    text: presenter.recommendationTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "folderRecommendation"
                    width: parent.width
                    text: presenter.recommendationText
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
        Column {
            width: parent.width

            Repeater {
                model: presenter.members

                DuplicateReviewFolderMemberRow {
                    width: column.width
                    card: presenter
                    frame: groupCard.frame
                }
            }
            Text {
                objectName: "hiddenMembersNote"
                width: parent.width
                topPadding: 8
                visible: presenter.showsHiddenNote
                text: presenter.hiddenNoteText
                font: Theme.captionFont
                color: presenter.hiddenNoteTint
                wrapMode: Text.Wrap
            }
        }
    }
}

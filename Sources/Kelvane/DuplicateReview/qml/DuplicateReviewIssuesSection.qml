import QtQuick
import Kelvane

// The active mode's access and policy notes: a grid of issue cards with the count of the groups
// left out, the failure callout after a failed scan, else the empty note.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicateReviewIssuesPresenter presenter

    readonly property int columns: Math.max(1, Math.floor((availableWidth + 12) / (240 + 12)))

    objectName: "duplicateReviewIssuesSection"
    title: frame.texts.issuesTitle
    subtitle: presenter.subtitle

    DuplicateReviewFailureCallout {
        width: section.availableWidth
        visible: section.presenter.content === "failure"
        title: section.presenter.failureTitle
        message: section.presenter.failureMessage
        recovery: section.presenter.failureRecovery
    }
    Flow {
        objectName: "issueGrid"
        width: section.availableWidth
        visible: section.presenter.content === "issues"
        spacing: 12

        Repeater {
            model: section.presenter.cards

            Rectangle {
                id: card
                required property var model
                objectName: "issueCard_" + model.id
                width: (section.availableWidth - (section.columns - 1) * 12) / section.columns
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 8
                color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.1)
                border.width: 1
                border.color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.2)

                Column {
                    id: cardColumn
                    x: 12
                    y: 12
                    width: card.width - 24
                    spacing: 8

                    Row {
                        spacing: 10

                        SymbolIcon {
                            symbol: card.model.symbol
                            size: 16
                            color: card.model.tint
                        }
                        Column {
                            spacing: 3

                            // A title longer than the card wraps: the cards are narrow in the
                            // wide window, where more of them stand side by side.
                            Text {
                                objectName: "issueTitle"
                                width: Math.min(implicitWidth, cardColumn.width - 26)
                                text: card.model.title
                                font: Theme.subheadlineSemiboldFont
                                color: Theme.primaryLabel
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "issueCount"
                                text: card.model.countText
                                font: Theme.captionFont
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: card.model.message
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: card.model.samplePaths

                        Text {
                            required property string modelData
                            objectName: "issueSamplePath"
                            width: cardColumn.width
                            text: modelData
                            font.family: "monospace"
                            font.pixelSize: Theme.captionFont.pixelSize
                            color: Theme.secondaryLabel
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }
        }
    }
    Text {
        objectName: "issuesHiddenNote"
        width: section.availableWidth
        visible: section.presenter.content === "issues" && text !== ""
        text: section.presenter.hiddenNote
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Row {
        objectName: "issuesEmpty"
        visible: section.presenter.content === "empty"
        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "checkmark.circle.fill"
            size: 14
            color: Theme.secondaryLabel
        }
        Text {
            objectName: "issuesEmptyText"
            width: section.availableWidth - 20
            text: section.presenter.emptyText
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}

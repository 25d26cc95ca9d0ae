import QtQuick
import Kelvane

// The card of one exact-file group: name, workflow line, chips, selection explanation and the
// member rows with the note for those it leaves out.
Rectangle {
    id: groupCard

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicatesSlice duplicates
    required property Localizer localization
    required property string groupID

    objectName: "fileGroupCard_" + groupID
    implicitHeight: column.implicitHeight + 28
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.16)

    DuplicateReviewFileGroupCardPresenter {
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

        Text {
            objectName: "groupName"
            width: parent.width
            text: presenter.name
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            elide: Text.ElideMiddle
        }
        Rectangle {
            width: parent.width
            implicitHeight: workflow.implicitHeight + 16
            radius: 8
            color: Qt.rgba(presenter.workflowTint.r, presenter.workflowTint.g,
                           presenter.workflowTint.b, 0.07)
            border.width: 1
            border.color: Qt.rgba(presenter.workflowTint.r, presenter.workflowTint.g,
                                  presenter.workflowTint.b, 0.16)

            Text {
                id: workflow
                objectName: "groupWorkflow"
                x: 10
                y: 8
                width: parent.width - 20
                text: presenter.workflowText
                font: Theme.captionSemiboldFont
                color: presenter.workflowTint
                wrapMode: Text.Wrap
            }
        }
        Flow {
            width: parent.width
            spacing: 6

            Repeater {
                model: presenter.headerChips

                DuplicateReviewChip {
                    required property var model
                    text: model.title
                    symbol: model.symbol
                    tint: model.tint
                }
            }
        }
        Text {
            width: parent.width
            text: presenter.selectionExplanation
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Column {
            width: parent.width

            Repeater {
                model: presenter.members

                DuplicateReviewFileMemberRow {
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

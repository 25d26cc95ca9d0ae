import QtQuick
import Kelvane

// The exact folder groups: the compact card while scanning, the group cards in the order the
// scan confirmed them, or the empty text of the folder scan state.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicatesSlice duplicates
    required property Localizer localization

    objectName: "duplicateReviewFolderGroupsSection"
    title: frame.texts.folderGroupsTitle
    subtitle: frame.texts.folderGroupsSubtitle

    DuplicateReviewFolderGroupsPresenter {
        id: presenter
        duplicates: section.duplicates
        localization: section.localization
        dark: Theme.isDark
    }

    Column {
        objectName: "folderGroupList"
        width: section.availableWidth
        visible: presenter.content === "list"
        spacing: 12

        Repeater {
            model: presenter.groups

            DuplicateReviewFolderGroupCard {
                required property var model
                width: section.availableWidth
                frame: section.frame
                duplicates: section.duplicates
                localization: section.localization
                groupID: model.id
            }
        }
    }
    DuplicateReviewGroupsNote {
        width: section.availableWidth
        visible: presenter.content !== "list"
        text: presenter.content === "compact" ? presenter.compactText : presenter.emptyText
        detail: presenter.content === "compact" ? presenter.hiddenText : ""
    }
    Text {
        objectName: "hiddenGroupsNote"
        width: section.availableWidth
        visible: presenter.content === "list" && presenter.hiddenText !== ""
        text: presenter.hiddenText
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    KLButton {
        objectName: "showMoreGroupsButton"
        visible: presenter.content === "list" && presenter.showMoreText !== ""
        text: presenter.showMoreText
        onClicked: presenter.showMore()
    }
}

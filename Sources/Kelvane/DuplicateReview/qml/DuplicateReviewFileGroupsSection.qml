import QtQuick
import Kelvane

// The confirmed file groups: the compact card while scanning, the review list, or the empty
// text of the scan state.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicatesSlice duplicates
    required property ScanSlice scan
    required property Localizer localization

    objectName: "duplicateReviewFileGroupsSection"
    title: frame.texts.groupsTitle
    subtitle: frame.texts.groupsSubtitle

    DuplicateReviewFileGroupsPresenter {
        id: presenter
        duplicates: section.duplicates
        localization: section.localization
        dark: Theme.isDark
    }

    // Wider than the section (a small window, large text) the filter takes further rows.
    KLWrappingSegmentedPicker {
        id: filter
        objectName: "queueFilterPicker"
        width: Math.min(oneRowWidth, section.availableWidth)
        visible: presenter.content === "list"
        selectedIndex: presenter.filterIndex
        Accessible.name: section.frame.texts.queueFilter

        Repeater {
            model: presenter.filterSegments

            KLSegmentButton {
                required property var model
                required property int index
                text: model.title
                width: implicitWidth + 20
                onClicked: {
                    presenter.pickFilter(index);
                    filter.currentIndex = Qt.binding(() => presenter.filterIndex);
                }
            }
        }
    }
    Flow {
        width: section.availableWidth
        visible: presenter.content === "list"
        spacing: 6

        Repeater {
            model: presenter.summaryChips

            DuplicateReviewChip {
                required property var model
                text: model.title
                symbol: model.symbol
                tint: model.tint
            }
        }
    }
    Text {
        width: section.availableWidth
        visible: presenter.content === "list" && presenter.reviewNotice !== ""
        text: presenter.reviewNotice
        font: Theme.captionFont
        color: Theme.orange
        wrapMode: Text.Wrap
    }
    Column {
        objectName: "fileGroupList"
        width: section.availableWidth
        visible: presenter.content === "list"
        spacing: 12

        Repeater {
            model: presenter.groups

            DuplicateReviewFileGroupCard {
                required property var model
                width: section.availableWidth
                frame: section.frame
                duplicates: section.duplicates
                scan: section.scan
                localization: section.localization
                groupID: model.id
            }
        }
    }
    DuplicateReviewGroupsNote {
        width: section.availableWidth
        visible: presenter.content === "compact" || presenter.emptyText !== ""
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

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The review list of the guided apply sheet: its heading with the selection status, Select all
// and Clear for the item lists, and one row per review item; or, before the preflight listed
// any, a banner in their place.
ColumnLayout {
    id: list

    required property DevCleanupGuidedApplySheetPresenter presenter

    objectName: "guidedReviewList"
    spacing: 12

    KLSectionHeaderRow {
        objectName: "guidedReviewListHeader"
        Layout.fillWidth: true
        title: list.presenter.listTitle
        message: list.presenter.listMessage

        Text {
            objectName: "guidedReviewListStatus"
            visible: text.length > 0
            text: list.presenter.listStatusText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: list.presenter.showsSelectionControls
        spacing: 8

        KLButton {
            objectName: "guidedSelectAllButton"
            text: list.presenter.selectAllTitle
            enabled: list.presenter.canSelectAll
            onClicked: list.presenter.selectAll()
        }
        KLButton {
            objectName: "guidedClearButton"
            text: list.presenter.clearTitle
            enabled: list.presenter.canClear
            onClicked: list.presenter.clearSelection()
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "guidedSelectionSummary"
            text: list.presenter.selectionSummaryText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: list.presenter.hasReviewItems
        spacing: 10

        Repeater {
            model: list.presenter.reviewRows

            DevCleanupGuidedReviewRow {
                required property var model
                Layout.fillWidth: true
                presenter: list.presenter
                row: model
                showsOpen: list.presenter.layout === "itemList"
            }
        }
    }
    KLStatusBanner {
        objectName: "guidedReviewListEmpty"
        Layout.fillWidth: true
        visible: !list.presenter.hasReviewItems
        tone: "warning"
        title: list.presenter.listEmptyTitle
        message: list.presenter.listEmptyMessage
    }
}

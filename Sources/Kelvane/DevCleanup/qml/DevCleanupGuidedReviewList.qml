import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The review list of the guided apply sheet: its heading with the selection status, Select all
// and Clear for the item lists (beside the selection count, or above it with the support
// versions' preset), and one row per review item; or, before the preflight listed any, a banner
// in their place.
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
        objectName: "guidedSelectionControls"
        Layout.fillWidth: true
        visible: list.presenter.showsSelectionControls
        spacing: 8

        KLFitsHorizontally {
            objectName: "guidedSelectionButtons"
            // Only with the count on its own row may the buttons take the width and fall into a
            // column; else they stay one row beside it.
            Layout.fillWidth: list.presenter.showsSummaryOnOwnRow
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
            KLButton {
                objectName: "guidedKeepPresetButton"
                visible: list.presenter.showsKeepPreset
                text: list.presenter.keepPresetTitle
                enabled: list.presenter.canKeepPreset
                onClicked: list.presenter.keepPreset()
            }
        }
        Item {
            Layout.fillWidth: true
            visible: !list.presenter.showsSummaryOnOwnRow
        }
        Text {
            objectName: "guidedSelectionSummary"
            visible: !list.presenter.showsSummaryOnOwnRow
            text: list.presenter.selectionSummaryText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
    Text {
        objectName: "guidedKeepPresetHint"
        Layout.fillWidth: true
        visible: text.length > 0
        text: list.presenter.keepPresetHint
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "guidedSelectionSummaryRow"
        Layout.alignment: Qt.AlignRight
        visible: list.presenter.showsSelectionControls && list.presenter.showsSummaryOnOwnRow
        text: list.presenter.selectionSummaryText
        font: Theme.captionFont
        color: Theme.secondaryLabel
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: list.presenter.hasReviewItems
        spacing: 10

        Repeater {
            model: list.presenter.reviewRows

            Loader {
                id: rowLoader
                required property var model
                required property int index
                Layout.fillWidth: true
                sourceComponent: model.isGroupHeader ? groupHeading : itemRow

                Component {
                    id: groupHeading

                    KLSectionHeaderRow {
                        objectName: "guidedReviewGroup_" + rowLoader.index
                        width: rowLoader.width
                        title: rowLoader.model.title
                        status: rowLoader.model.summary
                    }
                }
                Component {
                    id: itemRow

                    DevCleanupGuidedReviewRow {
                        width: rowLoader.width
                        presenter: list.presenter
                        row: rowLoader.model
                        index: rowLoader.index
                        showsOpen: list.presenter.layout === "itemList"
                    }
                }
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

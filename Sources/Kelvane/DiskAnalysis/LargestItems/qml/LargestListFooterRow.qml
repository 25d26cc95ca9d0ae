import QtQuick
import QtQuick.Controls
import Kelvane

// Under the item rows: the loading indicator with Cancel, "Load more results" or "End of
// results", centred; nothing for an empty list.
Item {
    id: footer

    required property LargestListPresenter presenter

    objectName: "largestListFooter"
    implicitHeight: presenter.showsLoadingRow || presenter.showsLoadMore
                    || presenter.showsEndOfResults ? 44 : 0

    Row {
        objectName: "largestLoadingRow"
        anchors.centerIn: parent
        visible: footer.presenter.showsLoadingRow
        spacing: 8

        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            running: parent.visible
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: footer.presenter.loadingText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
        LargestActionButton {
            objectName: "largestCancelLoadingButton"
            anchors.verticalCenter: parent.verticalCenter
            text: footer.presenter.cancelLoadingTitle
            onClicked: footer.presenter.cancelLoading()
        }
    }
    LargestActionButton {
        objectName: "largestLoadMoreButton"
        anchors.centerIn: parent
        visible: footer.presenter.showsLoadMore
        prominent: true
        text: footer.presenter.loadMoreTitle
        onClicked: footer.presenter.loadMore()
    }
    Text {
        objectName: "largestEndOfResults"
        anchors.centerIn: parent
        visible: footer.presenter.showsEndOfResults
        text: footer.presenter.endOfResultsText
        font: Theme.captionFont
        color: Theme.secondaryLabel
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// Under the item rows: the loading indicator with Cancel, "Load more results" or "End of
// results", centred; nothing for an empty list.
Item {
    id: footer

    required property LargestListPresenter presenter
    // Whether the page shows the row: below the fold its spinner would turn unseen, drawing
    // frames of the window.
    property bool isInView: true

    objectName: "largestListFooter"
    implicitHeight: presenter.showsLoadingRow || presenter.showsLoadMore
                    || presenter.showsEndOfResults ? 44 : 0

    Row {
        objectName: "largestLoadingRow"
        anchors.centerIn: parent
        visible: footer.presenter.showsLoadingRow
        spacing: 8

        // Made only while it turns in view, so that no stopped spinner finishes a turn unseen.
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            active: parent.visible && footer.isInView

            sourceComponent: BusyIndicator {
                running: true
            }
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

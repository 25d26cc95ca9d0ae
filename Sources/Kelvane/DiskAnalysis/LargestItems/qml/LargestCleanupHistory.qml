import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The newest cleanups, at most ten: when, which action, how many items and the bytes freed. Each
// column is at least as wide as its text, so no language's words are cut short.
ColumnLayout {
    id: section

    required property LargestListPresenter presenter

    objectName: "largestCleanupHistory"
    spacing: 8

    Text {
        objectName: "largestHistoryTitle"
        text: section.presenter.historyTitle
        font: Theme.sectionHeadlineFont
        color: Theme.primaryLabel
    }
    ListView {
        objectName: "largestHistoryList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(220, Math.max(120, contentHeight))
        clip: true
        // Wider apart than the lines of one row, which a narrow list wraps.
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: section.presenter.history

        // A row wider than the list goes on over the next lines: the list scrolls only up and
        // down, so a text beyond its side would be lost.
        delegate: Flow {
            id: historyRow

            required property int index
            required property string timestampText
            required property string actionText
            required property string itemsText
            required property string bytesText

            objectName: "largestHistoryRow_" + index
            width: ListView.view.width
            spacing: 4

            Text {
                id: timestamp
                width: Math.max(140, implicitWidth)
                height: 22
                verticalAlignment: Text.AlignVCenter
                text: historyRow.timestampText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
            Text {
                id: actionLabel
                // Wide enough for the action in most languages, so the rows line up.
                width: Math.max(200, implicitWidth)
                height: 22
                verticalAlignment: Text.AlignVCenter
                text: historyRow.actionText
                font: Theme.calloutFont
                color: Theme.primaryLabel
            }
            Text {
                id: items
                width: Math.max(120, implicitWidth)
                height: 22
                verticalAlignment: Text.AlignVCenter
                text: historyRow.itemsText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
            Text {
                // At the row's end when it has room on the first line, else on a line of its own.
                width: Math.max(implicitWidth, historyRow.width - timestamp.width
                                               - actionLabel.width - items.width
                                               - 3 * historyRow.spacing)
                height: 22
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: historyRow.bytesText
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
            }
        }
    }
}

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
        boundsBehavior: Flickable.StopAtBounds
        model: section.presenter.history

        delegate: RowLayout {
            required property int index
            required property string timestampText
            required property string actionText
            required property string itemsText
            required property string bytesText

            objectName: "largestHistoryRow_" + index
            width: ListView.view.width
            height: 28
            spacing: 8

            Text {
                Layout.preferredWidth: Math.max(140, implicitWidth)
                text: timestampText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
            Text {
                // Wide enough for the action in most languages, so the rows line up.
                Layout.preferredWidth: Math.max(200, implicitWidth)
                text: actionText
                font: Theme.calloutFont
                color: Theme.primaryLabel
                elide: Text.ElideRight
            }
            Text {
                Layout.preferredWidth: Math.max(120, implicitWidth)
                text: itemsText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: bytesText
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
            }
        }
    }
}

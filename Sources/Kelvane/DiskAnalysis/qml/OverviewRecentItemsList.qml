import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Recent visible items": one row per visible preview item (name over path, size), a divider
// between rows, on a lightly frosted rounded rectangle.
ColumnLayout {
    id: list

    required property OverviewResultPresenter result

    objectName: "overviewRecentItems"
    spacing: 8

    Text {
        objectName: "recentItemsTitle"
        Layout.fillWidth: true
        text: list.result.recentItemsTitle
        font: Theme.subheadlineSemiboldFont
        color: Theme.primaryLabel
    }
    Control {
        Layout.fillWidth: true
        leftPadding: 12
        rightPadding: 12

        contentItem: ColumnLayout {
            spacing: 0

            Repeater {
                model: list.result.recentItems
                delegate: OverviewItemRow {
                    required property string nodeID
                    required property string path
                    required property bool isLast
                    required name
                    required sizeText

                    objectName: "recentItem_" + nodeID
                    Layout.fillWidth: true
                    detail: path
                    showsDivider: !isLast
                }
            }
        }
        background: Rectangle {
            radius: 12
            color: list.result.recentItemsFillColor
        }
    }
}

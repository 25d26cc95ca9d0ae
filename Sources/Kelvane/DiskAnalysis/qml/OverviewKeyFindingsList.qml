import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Key Findings": the insight's evidence rows (symbol, title over subtitle, size), a divider
// between rows, on a lightly frosted rounded rectangle; an empty box when there are none.
ColumnLayout {
    id: list

    required property OverviewResultPresenter result

    objectName: "overviewKeyFindings"
    spacing: 8

    Text {
        objectName: "keyFindingsTitle"
        Layout.fillWidth: true
        text: list.result.keyFindingsTitle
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
                model: list.result.keyFindings
                delegate: OverviewItemRow {
                    required property string findingID
                    required property string systemImage
                    required property string title
                    required property string subtitle
                    required property string bytesText
                    required property bool isLast

                    objectName: "finding_" + findingID
                    Layout.fillWidth: true
                    symbol: systemImage
                    name: title
                    detail: subtitle
                    detailLineCount: 2
                    sizeText: bytesText
                    showsDivider: !isLast
                }
            }
        }
        background: Rectangle {
            radius: 12
            color: list.result.keyFindingsFillColor
        }
    }
}

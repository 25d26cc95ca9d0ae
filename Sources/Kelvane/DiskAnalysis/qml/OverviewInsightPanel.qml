import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The primary insight: its label and symbol in the insight's colour, the title, the message and
// the largest-item line, on a rounded rectangle tinted and outlined in that colour.
Control {
    id: panel

    required property OverviewResultPresenter result

    objectName: "overviewInsightPanel"
    padding: 14

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            spacing: 6

            SymbolIcon {
                objectName: "insightSymbol"
                symbol: panel.result.insightSystemImage
                color: panel.result.insightTint
                size: 13
            }
            Text {
                objectName: "insightLabel"
                text: panel.result.insightLabel
                font: Theme.captionSemiboldFont
                color: panel.result.insightTint
            }
        }
        Text {
            objectName: "insightTitle"
            Layout.fillWidth: true
            text: panel.result.insightTitle
            font: Theme.title3SemiboldFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "insightMessage"
            Layout.fillWidth: true
            text: panel.result.insightMessage
            font: Theme.subheadlineFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        SecondaryCaptionText {
            objectName: "insightSupportingText"
            Layout.fillWidth: true
            visible: panel.result.showsInsightSupportingText
            message: panel.result.insightSupportingText
        }
    }
    background: Rectangle {
        radius: 14
        color: panel.result.insightFillColor
        RoundedOutline {
            cornerRadius: 14
            strokeColor: panel.result.insightStrokeColor
        }
    }
}

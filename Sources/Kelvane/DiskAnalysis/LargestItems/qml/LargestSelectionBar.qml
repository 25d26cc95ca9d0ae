import QtQuick
import QtQuick.Layouts
import Kelvane

// The bulk selection: its summary, the collector's summary as a pill and the two buttons, in
// one row when it fits, else stacked, on an accent-tinted rounded rectangle.
Rectangle {
    id: bar

    required property LargestListPresenter presenter
    readonly property real wideImplicitWidth: summary.implicitWidth + 12 + pill.implicitWidth + 12
                                              + sendButton.implicitWidth + 8
                                              + clearButton.implicitWidth + 24

    // Either button empties the selection, and the bar goes with the button that was pressed.
    signal selectionLeft()

    objectName: "largestSelectionBar"
    implicitHeight: layout.implicitHeight + 24
    radius: 12
    color: presenter.selectionBarFillColor
    border.width: 1
    border.color: presenter.selectionBarBorderColor

    GridLayout {
        id: layout
        x: 12
        y: 12
        width: parent.width - 24
        columns: bar.presenter.usesWideSelectionBar ? 4 : 1
        columnSpacing: 12
        rowSpacing: 8

        RowLayout {
            id: summary
            objectName: "largestSelectionSummary"
            spacing: 6

            SymbolIcon {
                symbol: "checkmark.circle.fill"
                color: Theme.accent
                size: 13
            }
            Text {
                objectName: "largestSelectionSummaryText"
                text: bar.presenter.selectionSummaryText
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
            }
        }
        KLPill {
            id: pill
            objectName: "largestSelectionCollectorPill"
            text: bar.presenter.collectorSummaryText
            textColor: Theme.primaryLabel
            fillColor: bar.presenter.selectionPillFillColor
        }
        Item {
            Layout.fillWidth: true
            visible: bar.presenter.usesWideSelectionBar
        }
        Row {
            spacing: 8

            LargestActionButton {
                id: sendButton
                objectName: "largestSendSelectedButton"
                prominent: true
                text: bar.presenter.sendSelectedTitle
                onClicked: {
                    bar.presenter.sendSelectedToCollector();
                    bar.selectionLeft();
                }
            }
            LargestActionButton {
                id: clearButton
                objectName: "largestClearSelectionButton"
                text: bar.presenter.clearSelectionTitle
                onClicked: {
                    bar.presenter.clearSelection();
                    bar.selectionLeft();
                }
            }
        }
    }
}

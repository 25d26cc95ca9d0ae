import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A situation with its severity: tone symbol, heading, explanation and the caller's actions,
// with optional highlight chips under them (side by side when they fit, else in a column).
PanelSurface {
    id: card

    // A KLFeedbackTone: a slice's status tone, or a case name ("warning"); an unknown name is an
    // error in the log.
    property var tone: "info"
    property string title
    property string message
    property var highlights: []
    property alias actions: actionsHolder.data

    cornerRadius: 14
    padding: 12
    visualState: "normal"

    KLSeveritySummaryCardPresenter {
        id: presenter
        dark: Theme.isDark
        tone: card.tone
        highlights: card.highlights
    }

    contentItem: ColumnLayout {
        id: column
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            SymbolIcon {
                objectName: "severitySymbol"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                symbol: presenter.symbolName
                color: presenter.toneColor
                size: 16
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "severityTitle"
                    Layout.fillWidth: true
                    text: card.title
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "severityMessage"
                    Layout.fillWidth: true
                    text: card.message
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Row {
                id: actionsHolder
                visible: children.length > 0
                Layout.alignment: Qt.AlignTop
            }
        }
        KLFitsHorizontally {
            objectName: "severityHighlights"
            Layout.fillWidth: true
            visible: presenter.showsHighlights
            spacing: 8

            Repeater {
                model: card.highlights
                delegate: KLPill {
                    required property string modelData
                    text: modelData
                    cornerRadius: 8
                    textColor: presenter.toneColor
                    fillColor: presenter.chipFillColor
                }
            }
        }
    }

    RoundedOutline {
        objectName: "severityBorder"
        z: 2
        cornerRadius: 14
        strokeColor: presenter.borderColor
    }
}

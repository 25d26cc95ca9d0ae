import QtQuick
import QtQuick.Layouts
import Kelvane

// The composition card: the header with the total as a badge, the bar of the segments (each
// piece as wide as the presenter gives it, empty ones faint stubs) and the legend grid.
PanelSurface {
    id: card

    required property AppUninstallPlanOverviewPresenter presenter

    objectName: "compositionCard"
    cornerRadius: 12
    padding: 12

    contentItem: ColumnLayout {
        id: content
        spacing: 12

        Binding {
            target: card.presenter
            property: "compositionBarAvailableWidth"
            value: content.width
        }

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: card.presenter.compositionTitle
            message: card.presenter.compositionSubtitle

            DevCleanupTag {
                objectName: "compositionBadge"
                title: card.presenter.compositionBadge
                tint: card.presenter.compositionBadgeTint
                verticalInset: 3
            }
        }
        Row {
            objectName: "compositionBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 12
            spacing: 4
            clip: true

            Repeater {
                model: card.presenter.compositionCells
                delegate: Rectangle {
                    required property real barWidth
                    required property real barOpacity
                    required property color tint

                    width: barWidth
                    height: 12
                    radius: 6
                    color: Qt.rgba(tint.r, tint.g, tint.b, barOpacity)
                }
            }
        }
        GridLayout {
            objectName: "compositionLegend"
            Layout.fillWidth: true
            columns: card.presenter.compositionLegendColumns
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: card.presenter.compositionCells
                delegate: Rectangle {
                    id: cell

                    required property string title
                    required property string bytesText
                    required property string countText
                    required property color tint

                    objectName: "compositionCell"
                    Layout.fillWidth: true
                    // A title that wraps makes its cell taller; the row's cells keep one height.
                    Layout.fillHeight: true
                    Layout.preferredWidth: 150
                    implicitHeight: lines.implicitHeight + 20
                    radius: 12
                    color: Qt.rgba(tint.r, tint.g, tint.b, 0.08)
                    border.width: 1
                    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.18)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: title + " " + bytesText + " " + countText

                    ColumnLayout {
                        id: lines
                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 6

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Rectangle {
                                // Centred on the title's first line.
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: Math.max(0, (titleLine.height - 8) / 2)
                                implicitWidth: 8
                                implicitHeight: 8
                                radius: 4
                                color: cell.tint
                            }
                            FontMetrics {
                                id: titleLine
                                font: Theme.captionSemiboldFont
                            }
                            Text {
                                Layout.fillWidth: true
                                text: cell.title
                                font: Theme.captionSemiboldFont
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                            }
                        }
                        Text {
                            objectName: "compositionCellBytes"
                            text: cell.bytesText
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                        }
                        Text {
                            text: cell.countText
                            font: Theme.caption2Font
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}

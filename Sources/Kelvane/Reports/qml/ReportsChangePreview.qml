import QtQuick
import QtQuick.Layouts
import Kelvane

// The strongest signals of the pair before its rows: biggest growth, shrink and new area, or
// the pair's net change.
PanelSurface {
    id: panel

    required property ReportsWorkspacePresenter presenter

    objectName: "reportsChangePreview"
    cornerRadius: 14
    padding: 14
    implicitHeight: column.implicitHeight + 28

    contentItem: ColumnLayout {
        id: column
        spacing: 10

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.previewTitle
            message: panel.presenter.previewMessage
            status: panel.presenter.previewStatus
        }
        KLInlineExplanationCard {
            objectName: "previewEmptyCard"
            Layout.fillWidth: true
            visible: signals.count === 0
            systemImage: "arrow.left.and.right.circle"
            title: panel.presenter.previewEmptyTitle
            message: panel.presenter.previewEmptyMessage
            tint: panel.presenter.baselineTint
        }
        GridLayout {
            Layout.fillWidth: true
            visible: signals.count > 0
            columns: Math.max(1, Math.floor((width + 10) / 190))
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                id: signals
                model: panel.presenter.previewSignals
                delegate: Rectangle {
                    required property var model
                    objectName: "signal_" + model.id
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: signalColumn.implicitHeight + 24
                    radius: 12
                    color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b,
                                   Theme.isDark ? 0.18 : 0.08)
                    border.width: 1
                    border.color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b,
                                          Theme.isDark ? 0.30 : 0.16)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: model.title + " " + model.subject + " " + model.value

                    ColumnLayout {
                        id: signalColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: model.title
                                font: Theme.captionSemiboldFont
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                            }
                            ReportsTagBadge {
                                text: model.value
                                tint: model.tint
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: model.subject
                            font: Theme.sectionHeadlineFont
                            color: Theme.primaryLabel
                            elide: Text.ElideMiddle
                        }
                        Text {
                            Layout.fillWidth: true
                            text: model.message
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The read-only duplicate evidence of the latest duplicate scan: its figures, the change since
// the previous scan, the top locations and the three exports.
PanelSurface {
    id: panel

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel

    objectName: "reportsDuplicateEvidence"
    cornerRadius: 14
    padding: 14
    implicitHeight: column.implicitHeight + 28

    contentItem: ColumnLayout {
        id: column
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.duplicatesTitle
            message: panel.presenter.duplicatesMessage
            status: panel.presenter.duplicatesStatus

            ReportsButton {
                objectName: "duplicatesRefreshButton"
                text: panel.presenter.duplicatesRefreshTitle
                enabled: panel.presenter.canRefreshDuplicates
                onClicked: panel.viewModel.reports.refreshDuplicateEvidence()
            }
            BusyIndicator {
                implicitWidth: 16
                implicitHeight: 16
                visible: panel.presenter.isDuplicatesRefreshing
                running: visible
            }
        }
        KLStatusBanner {
            objectName: "duplicatesErrorBanner"
            Layout.fillWidth: true
            visible: panel.presenter.showsDuplicatesError
            tone: "error"
            title: panel.presenter.duplicatesErrorTitle
            message: panel.presenter.duplicatesErrorMessage
        }
        KLInlineExplanationCard {
            objectName: "duplicatesEmptyCard"
            Layout.fillWidth: true
            visible: !panel.presenter.hasDuplicateReport
            systemImage: "doc.text.magnifyingglass"
            title: panel.presenter.duplicatesEmptyTitle
            message: panel.presenter.duplicatesEmptyMessage
            tint: panel.presenter.targetTint
        }
        ColumnLayout {
            objectName: "duplicatesReport"
            Layout.fillWidth: true
            visible: panel.presenter.hasDuplicateReport
            spacing: 10

            ReportsCardGrid {
                Layout.fillWidth: true
                cards: panel.presenter.duplicateMetrics
            }
            ReportsInfoCard {
                objectName: "duplicatesDeltaCard"
                Layout.fillWidth: true
                title: panel.presenter.duplicatesDeltaTitle
                message: panel.presenter.duplicatesDeltaMessage
            }
            Text {
                Layout.fillWidth: true
                visible: locations.count > 0
                text: panel.presenter.duplicatesLocationsTitle
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
            }
            Repeater {
                id: locations
                model: panel.presenter.duplicateLocations
                delegate: ReportsInfoCard {
                    required property var model
                    Layout.fillWidth: true
                    title: model.title
                    message: model.subject
                    badge: model.value
                    badgeTint: model.tint
                }
            }
            KLInlineExplanationCard {
                Layout.fillWidth: true
                visible: locations.count === 0
                systemImage: "doc.text.magnifyingglass"
                title: panel.presenter.duplicatesLocationsEmptyTitle
                message: panel.presenter.duplicatesLocationsEmptyMessage
                tint: panel.presenter.baselineTint
            }
            ReportsExportActions {
                objectName: "duplicatesExportActions"
                Layout.fillWidth: true
                markdownTitle: panel.presenter.duplicatesExportMarkdownTitle
                jsonTitle: panel.presenter.exportJsonTitle
                csvTitle: panel.presenter.exportCsvTitle
                enabled: panel.presenter.canExportDuplicates
                running: panel.presenter.isDuplicatesExportRunning
                onExportRequested: format => panel.viewModel.reports.exportDuplicateReport(format)
            }
            ReportsExportStatusBanner {
                Layout.fillWidth: true
                presenter: panel.presenter
            }
        }
    }
}

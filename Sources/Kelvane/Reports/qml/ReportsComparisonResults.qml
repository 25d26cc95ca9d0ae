import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The comparison: its counts and net change, the exports and their status, the breadcrumb and
// the rows of the level shown; before a comparison exists, what is missing.
PanelSurface {
    id: panel

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel

    objectName: "reportsComparisonResults"
    cornerRadius: 14
    padding: 14
    visualState: presenter.hasDiff ? "focused" : "normal"
    implicitHeight: column.implicitHeight + 28

    contentItem: ColumnLayout {
        id: column
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.resultsTitle
            message: panel.presenter.resultsMessage
            status: panel.presenter.resultsStatus

            ReportsTagBadge {
                objectName: "netDeltaBadge"
                visible: panel.presenter.hasDiff
                text: panel.presenter.netDeltaText
                tint: panel.presenter.netDeltaTint
            }
        }
        KLInlineExplanationCard {
            objectName: "noDiffCard"
            Layout.fillWidth: true
            Layout.minimumHeight: 220
            visible: !panel.presenter.hasDiff
            systemImage: "arrow.left.and.right.circle"
            title: panel.presenter.noDiffTitle
            message: panel.presenter.noDiffMessage
            tint: panel.presenter.baselineTint
            actions: [
                ReportsButton {
                    objectName: "noDiffBuildButton"
                    visible: panel.presenter.noDiffOffersBuild
                    text: panel.presenter.buildDiffTitle
                    prominent: true
                    onClicked: panel.viewModel.reports.buildReportDiff()
                },
                ReportsButton {
                    objectName: "noDiffCaptureButton"
                    visible: !panel.presenter.noDiffOffersBuild
                    text: panel.presenter.captureTitle
                    // The hero offers the same capture: this one is named with its card.
                    Accessible.name: text + " " + panel.presenter.noDiffTitle
                    prominent: true
                    enabled: panel.presenter.canCapture
                    onClicked: panel.viewModel.reports.captureReportSnapshot()
                }
            ]
        }
        ColumnLayout {
            objectName: "diffBody"
            Layout.fillWidth: true
            visible: panel.presenter.hasDiff
            spacing: 12

            ReportsCardGrid {
                Layout.fillWidth: true
                minimumColumnWidth: 140
                cards: panel.presenter.diffMetrics
            }
            ReportsExportActions {
                objectName: "diffExportActions"
                Layout.fillWidth: true
                markdownTitle: panel.presenter.exportMarkdownTitle
                jsonTitle: panel.presenter.exportJsonTitle
                csvTitle: panel.presenter.exportCsvTitle
                enabled: panel.presenter.canExportDiff
                running: panel.viewModel.reports.isReportExportRunning
                onExportRequested: format => panel.viewModel.reports.exportReportDiff(format)
            }
            ReportsExportStatusBanner {
                Layout.fillWidth: true
                presenter: panel.presenter
            }
            Flickable {
                objectName: "breadcrumb"
                Layout.fillWidth: true
                // Room for the focus ring, which the clip would cut.
                implicitHeight: crumbs.implicitHeight + 8
                contentWidth: crumbs.implicitWidth + 8
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: crumbs
                    x: 4
                    y: 4
                    spacing: 8

                    Repeater {
                        model: panel.presenter.breadcrumb
                        delegate: ReportsButton {
                            required property var model
                            required property int index
                            objectName: "crumb_" + index
                            text: model.text
                            prominent: index === panel.presenter.breadcrumb.count - 1
                            tint: panel.presenter.targetTint
                            onClicked: panel.viewModel.reports.navigateReportDiffToLevel(index)
                        }
                    }
                }
            }
            KLContentStateCard {
                objectName: "emptyLevelCard"
                Layout.fillWidth: true
                Layout.minimumHeight: 220
                visible: rows.count === 0
                systemImage: "folder.badge.questionmark"
                title: panel.presenter.emptyLevelTitle
                message: panel.presenter.emptyLevelMessage
            }
            Repeater {
                id: rows
                model: panel.presenter.diffRows
                delegate: ReportsDiffRow {
                    Layout.fillWidth: true
                    presenter: panel.presenter
                    viewModel: panel.viewModel
                }
            }
        }
    }
}

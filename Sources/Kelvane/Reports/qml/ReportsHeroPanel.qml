import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The hero: what the selected pair says, its baseline and target blocks with the summary
// metrics, and the capture and refresh actions.
KLHeroActionPanel {
    id: hero

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel

    objectName: "reportsHero"
    OnboardingCoachMark.anchor: "reportsSnapshot"
    eyebrow: presenter.heroEyebrow
    title: presenter.heroTitle
    message: presenter.heroMessage
    tint: presenter.heroTint

    supportingContent: ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        KLFitsHorizontally {
            objectName: "reportsPairBadges"
            Layout.fillWidth: true
            spacing: 12
            visible: hero.presenter.hasBaseline || hero.presenter.hasTarget

            ReportsSnapshotSummaryBlock {
                objectName: "baselineBlock"
                visible: hero.presenter.hasBaseline
                badge: hero.presenter.baselineBadgeTitle
                tint: hero.presenter.baselineTint
                lines: hero.presenter.baselineLines
            }
            ReportsSnapshotSummaryBlock {
                objectName: "targetBlock"
                visible: hero.presenter.hasTarget
                badge: hero.presenter.targetBadgeTitle
                tint: hero.presenter.targetTint
                lines: hero.presenter.targetLines
            }
        }
        ReportsCardGrid {
            objectName: "reportsSummaryMetrics"
            Layout.fillWidth: true
            minimumColumnWidth: 130
            cards: hero.presenter.summaryMetrics
        }
    }

    actions: KLFitsHorizontally {
        objectName: "reportsHeroActions"
        Layout.fillWidth: true
        spacing: 8

        ReportsButton {
            objectName: "captureButton"
            text: hero.presenter.captureTitle
            prominent: true
            enabled: hero.presenter.canCapture
            onClicked: hero.viewModel.reports.captureReportSnapshot()
        }
        ReportsButton {
            objectName: "refreshButton"
            text: hero.presenter.refreshTitle
            enabled: hero.presenter.canRefresh
            onClicked: hero.viewModel.reports.refreshReportSnapshots()
        }
        BusyIndicator {
            objectName: "reportsProgress"
            implicitWidth: 16
            implicitHeight: 16
            visible: hero.presenter.showsProgress
            running: visible
        }
    }
}

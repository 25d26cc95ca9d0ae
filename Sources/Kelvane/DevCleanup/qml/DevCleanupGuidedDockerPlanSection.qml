import QtQuick
import QtQuick.Layouts
import Kelvane

// What the Docker cleanup would reclaim under the chosen mode: four figures, and the
// requirements until the preflight has run.
ColumnLayout {
    id: plan

    required property DevCleanupGuidedApplySheetPresenter presenter

    objectName: "guidedDockerPlan"
    spacing: 12

    KLSectionHeaderRow {
        Layout.fillWidth: true
        title: plan.presenter.planTitle
        message: plan.presenter.planMessage
    }
    DevCleanupGuidedMetricGrid {
        Layout.fillWidth: true
        minimumWidth: 160
        cards: plan.presenter.planCards
    }
    KLStatusBanner {
        objectName: "guidedDockerPlanRequirements"
        Layout.fillWidth: true
        tone: "warning"
        title: plan.presenter.requirementsTitle
        message: plan.presenter.heroMessage
    }
}

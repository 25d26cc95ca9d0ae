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
        visible: plan.presenter.usageGroups.length === 0
        tone: "warning"
        title: plan.presenter.requirementsTitle
        message: plan.presenter.heroMessage
    }
    Repeater {
        model: plan.presenter.usageGroups

        Rectangle {
            id: group
            required property var modelData
            required property int index
            objectName: "guidedUsageGroup_" + index
            Layout.fillWidth: true
            implicitHeight: groupColumn.implicitHeight + 24
            radius: 12
            color: Qt.rgba(modelData.tint.r, modelData.tint.g, modelData.tint.b, 0.08)
            border.width: 1
            border.color: Qt.rgba(modelData.tint.r, modelData.tint.g, modelData.tint.b, 0.18)

            ColumnLayout {
                id: groupColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10

                KLSectionHeaderRow {
                    Layout.fillWidth: true
                    title: group.modelData.title
                    status: group.modelData.status
                }
                Repeater {
                    model: group.modelData.rows

                    Rectangle {
                        id: usage
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: usageColumn.implicitHeight + 20
                        radius: 10
                        color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.3)

                        ColumnLayout {
                            id: usageColumn
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 6

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8

                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 3

                                    Text {
                                        Layout.fillWidth: true
                                        text: usage.modelData.title
                                        font: Theme.subheadlineSemiboldFont
                                        color: Theme.primaryLabel
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: usage.modelData.coverage
                                        font: Theme.captionFont
                                        color: Theme.secondaryLabel
                                        wrapMode: Text.Wrap
                                    }
                                }
                                Text {
                                    Layout.alignment: Qt.AlignTop
                                    text: usage.modelData.reclaimable
                                    font: Theme.subheadlineSemiboldFont
                                    color: Theme.primaryLabel
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: usage.modelData.activeTotal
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
}

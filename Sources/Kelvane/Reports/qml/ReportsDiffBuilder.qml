import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The pair's pickers, the two filters and Build Diff, in one row when they fit, else stacked.
PanelSurface {
    id: panel

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel

    objectName: "reportsDiffBuilder"
    cornerRadius: 14
    padding: 14
    implicitHeight: column.implicitHeight + 28

    // A picker as wide as its widest name (at least 200), within the panel, so that the end of a
    // name, which tells two captures of one scan apart, is not cut.
    function pickerWidth(textWidth, box) {
        return Math.min(Math.max(200, textWidth + box.leftPadding + box.rightPadding),
                        Math.max(200, width - 48))
    }

    contentItem: ColumnLayout {
        id: column
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.builderTitle
            message: panel.presenter.builderMessage
            status: panel.presenter.builderStatus
        }
        KLFitsHorizontally {
            objectName: "builderControls"
            Layout.fillWidth: true
            spacing: 10

            ReportsBuilderCard {
                caption: panel.presenter.baselinePickerTitle
                KLComboBox {
                    id: baselinePicker
                    objectName: "baselinePicker"
                    implicitWidth: panel.pickerWidth(baselinePicker.widestEntryWidth, baselinePicker)
                    Accessible.name: panel.presenter.baselinePickerTitle
                    enabled: panel.presenter.arePickersEnabled
                    model: panel.presenter.baselinePickerOptions
                    currentIndex: panel.presenter.baselinePickerIndex
                    onActivated: index => panel.viewModel.reports.chooseReportBaselineAt(index - 1)
                }
            }
            ReportsBuilderCard {
                caption: panel.presenter.targetPickerTitle
                KLComboBox {
                    id: targetPicker
                    objectName: "targetPicker"
                    implicitWidth: panel.pickerWidth(targetPicker.widestEntryWidth, targetPicker)
                    Accessible.name: panel.presenter.targetPickerTitle
                    enabled: panel.presenter.arePickersEnabled
                    model: panel.presenter.targetPickerOptions
                    currentIndex: panel.presenter.targetPickerIndex
                    onActivated: index => panel.viewModel.reports.chooseReportTargetAt(index - 1)
                }
            }
            ReportsBuilderCard {
                caption: panel.presenter.minimumDeltaTitle
                ReportsStepper {
                    objectName: "minimumDeltaStepper"
                    name: panel.presenter.minimumDeltaTitle
                    valueText: panel.presenter.minimumDeltaText
                    onStepped: steps => panel.presenter.stepMinimumDelta(steps)
                }
            }
            ReportsBuilderCard {
                caption: panel.presenter.rowsTitle
                ReportsStepper {
                    objectName: "rowsStepper"
                    name: panel.presenter.rowsTitle
                    valueText: panel.presenter.rowsText
                    onStepped: steps => panel.presenter.stepRows(steps)
                }
            }
            ReportsButton {
                objectName: "buildDiffButton"
                text: panel.presenter.buildDiffTitle
                prominent: true
                enabled: panel.presenter.canBuildDiff
                onClicked: panel.viewModel.reports.buildReportDiff()
            }
        }
    }
}

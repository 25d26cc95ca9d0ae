import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The staged filters: editing a field only stores it in the view model (which persists it);
// Apply, Return in the search field and Reset query the list. While a staged field differs from
// the listed rows' query, Apply is the prominent button. The search row takes its one-row
// form when it fits, as the presenter decides; the pickers wrap onto the next line as needed.
PanelSurface {
    id: panel

    required property LargestListPresenter presenter
    required property ShellViewModel viewModel
    readonly property real wideSearchRowImplicitWidth: 320 + 8 + applyButton.implicitWidth + 8
                                                       + resetButton.implicitWidth

    objectName: "largestFiltersPanel"
    OnboardingCoachMark.anchor: "largestFilters"
    cornerRadius: 12
    padding: 12
    visualState: "normal"

    contentItem: ColumnLayout {
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.filtersTitle
            message: panel.presenter.filtersMessage
        }

        GridLayout {
            objectName: "largestSearchRow"
            Layout.fillWidth: true
            columns: panel.presenter.usesWideSearchRow ? 3 : 1
            columnSpacing: 8
            rowSpacing: 8

            KLTextField {
                id: searchField
                objectName: "largestSearchField"
                Layout.fillWidth: true
                Layout.minimumWidth: panel.presenter.usesWideSearchRow ? 320 : 0
                placeholderText: panel.presenter.searchPlaceholder
                text: panel.viewModel.scan.largestSearchQuery
                onTextEdited: panel.viewModel.scan.largestSearchQuery = text
                onAccepted: panel.presenter.apply()
                Accessible.name: panel.presenter.searchPlaceholder
            }
            Row {
                spacing: 8
                Layout.columnSpan: panel.presenter.usesWideSearchRow ? 2 : 1

                LargestActionButton {
                    id: applyButton
                    objectName: "largestApplyButton"
                    prominent: panel.presenter.filtersPending
                    text: panel.presenter.applyTitle
                    enabled: panel.presenter.canApply
                    onClicked: panel.presenter.apply()
                }
                LargestActionButton {
                    id: resetButton
                    objectName: "largestResetButton"
                    text: panel.presenter.resetTitle
                    enabled: panel.presenter.canReset
                    onClicked: panel.presenter.reset()
                }
            }
        }

        Flow {
            objectName: "largestPickersRow"
            Layout.fillWidth: true
            spacing: 12

            LargestPickerField {
                objectName: "largestTypePicker"
                width: Math.min(180, parent.width)
                label: panel.presenter.typePickerLabel
                model: panel.presenter.nodeTypeTitles
                currentIndex: panel.presenter.nodeTypeIndex
                onActivated: index => panel.presenter.selectNodeTypeIndex(index)
            }
            LargestPickerField {
                objectName: "largestSortPicker"
                // As wide as its longest order, so that no language's is cut.
                width: Math.min(Math.max(220, implicitWidth), parent.width)
                label: panel.presenter.sortPickerLabel
                model: panel.presenter.sortTitles
                currentIndex: panel.presenter.sortIndex
                onActivated: index => panel.presenter.selectSortIndex(index)
            }
            KLSegmentedPicker {
                id: pagePicker
                objectName: "largestPagePicker"
                width: Math.min(280, parent.width)
                selectedIndex: panel.presenter.pageSizeIndex
                Accessible.name: panel.presenter.pagePickerLabel

                Repeater {
                    model: panel.presenter.pageSizeTitles

                    KLSegmentButton {
                        required property int index
                        required property string modelData
                        objectName: "largestPageSize" + index
                        text: modelData
                        width: pagePicker.width
                               / Math.max(1, panel.presenter.pageSizeTitles.length)
                        onClicked: panel.presenter.selectPageSizeIndex(index)
                    }
                }
            }
            RowLayout {
                objectName: "largestMinimumSize"
                spacing: 6

                Text {
                    objectName: "largestMinimumSizeText"
                    text: panel.presenter.minimumSizeText
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                }
                LargestActionButton {
                    objectName: "largestMinimumSizeDecrease"
                    text: "−"
                    enabled: panel.presenter.canDecreaseMinimumSize
                    Accessible.name: panel.presenter.decreaseMinimumSizeName
                    Accessible.description: panel.presenter.minimumSizeText
                    onClicked: panel.presenter.decreaseMinimumSize()
                }
                LargestActionButton {
                    objectName: "largestMinimumSizeIncrease"
                    text: "+"
                    enabled: panel.presenter.canIncreaseMinimumSize
                    Accessible.name: panel.presenter.increaseMinimumSizeName
                    Accessible.description: panel.presenter.minimumSizeText
                    onClicked: panel.presenter.increaseMinimumSize()
                }
            }
        }
    }
}

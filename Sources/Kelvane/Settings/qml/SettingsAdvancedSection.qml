import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The folded Advanced section of Settings: the turbo cold scan and its budget, and the three
// disk-map defaults the Disk Map reads too.
Rectangle {
    id: section

    required property var view
    readonly property SettingsViewPresenter presenter: view.presenter
    readonly property var labels: presenter.labels
    readonly property ScanSlice scan: view.viewModel.scan

    implicitHeight: disclosure.implicitHeight + 24
    radius: 12
    color: Theme.controlBackground
    border.width: 1
    border.color: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b, 0.1)

    component RowLabel: Row {
        property string symbol
        property string text

        Layout.minimumWidth: 120
        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: parent.symbol
            size: 12
            color: Theme.secondaryLabel
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.text
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
    }
    component ValueText: Text {
        font: Theme.captionSemiboldFont
        color: Theme.secondaryLabel
    }

    KLDisclosure {
        id: disclosure
        objectName: "settingsAdvancedDisclosure"
        localization: section.view.localization
        x: 12
        y: 12
        width: section.width - 24
        title: section.labels.advancedTitle
        subtitle: section.labels.advancedSubtitle
        font: Theme.subheadlineSemiboldFont
        expanded: section.view.isAdvancedSettingsExpanded
        onExpandedChanged: section.view.isAdvancedSettingsExpanded = expanded

        ColumnLayout {
            objectName: "settingsAdvancedContent"
            width: disclosure.width
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: section.labels.scanPerformanceTitle
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.primaryLabel
                }
                KLSwitch {
                    objectName: "settingsTurboSwitch"
                    Layout.fillWidth: true
                    text: section.labels.turboToggle
                    value: section.scan.turboColdModeEnabled
                    onToggledTo: enabled => section.scan.turboColdModeEnabled = enabled
                }
                Text {
                    Layout.fillWidth: true
                    text: section.labels.turboDescription
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    objectName: "settingsBudgetStepper"
                    spacing: 8

                    Text {
                        objectName: "settingsBudgetText"
                        text: section.presenter.budgetText
                        font: Theme.captionFont
                        color: Theme.primaryLabel
                        opacity: section.scan.turboColdModeEnabled ? 1 : 0.5
                    }
                    KLButton {
                        objectName: "settingsBudgetDownButton"
                        symbol: "minus"
                        Accessible.name: "−"
                        enabled: section.presenter.canStepBudgetDown
                        onClicked: section.presenter.stepBudget(-1)
                    }
                    KLButton {
                        objectName: "settingsBudgetUpButton"
                        symbol: "plus"
                        Accessible.name: "+"
                        enabled: section.presenter.canStepBudgetUp
                        onClicked: section.presenter.stepBudget(1)
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separator
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    Layout.fillWidth: true
                    text: section.labels.diskMapTitle
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: section.labels.diskMapSubtitle
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                // One grid, so the sliders start where the longest label ends in every language.
                GridLayout {
                    Layout.fillWidth: true
                    columns: 3
                    columnSpacing: 10
                    rowSpacing: 8

                    RowLabel {
                        objectName: "settingsDetailLabel"
                        symbol: "line.3.horizontal.decrease.circle"
                        text: section.labels.detail
                    }
                    KLSlider {
                        objectName: "settingsDetailSlider"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 80
                        Layout.maximumWidth: 220
                        from: 0.2
                        to: 50
                        stepSize: 0.2
                        snapMode: Slider.SnapAlways
                        value: section.view.minimumVisibleSharePercent
                        Accessible.name: section.labels.detail
                        onMoved: section.view.minimumVisibleSharePercent = value
                    }
                    ValueText {
                        objectName: "settingsDetailValue"
                        text: section.presenter.minimumShareText
                    }
                    RowLabel {
                        objectName: "settingsGapLabel"
                        symbol: "square.split.2x2"
                        text: section.labels.treemapGap
                    }
                    KLSlider {
                        objectName: "settingsGapSlider"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 80
                        Layout.maximumWidth: 220
                        from: 0.4
                        to: 10
                        stepSize: 0.1
                        snapMode: Slider.SnapAlways
                        value: section.view.treemapGapScale
                        Accessible.name: section.labels.treemapGap
                        onMoved: section.view.treemapGapScale =
                                 section.presenter.treemapGapWriteValue(value)
                    }
                    ValueText {
                        objectName: "settingsGapValue"
                        text: section.presenter.treemapGapText
                    }
                    RowLabel {
                        objectName: "settingsSlicesLabel"
                        symbol: "scissors"
                        text: section.labels.slices
                    }
                    KLSegmentedPicker {
                        id: cutPicker
                        objectName: "settingsCutStylePicker"
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        Layout.maximumWidth: 280
                        implicitWidth: 280
                        selectedIndex: section.presenter.cutStyleIndex
                        Accessible.name: section.labels.sliceCut

                        Repeater {
                            model: [
                                { name: "Thin", title: section.labels.sliceCutThin },
                                { name: "Medium", title: section.labels.sliceCutMedium },
                                { name: "Deep", title: section.labels.sliceCutDeep }
                            ]

                            KLSegmentButton {
                                required property int index
                                required property var modelData
                                objectName: "settingsCutStyle" + modelData.name
                                text: modelData.title
                                width: cutPicker.width / 3
                                onClicked: section.view.topLevelCutStyle =
                                           section.presenter.cutStyleRawValue(index)
                            }
                        }
                    }
                }
            }
        }
    }
}

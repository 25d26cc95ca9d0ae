import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Focus the list": the ecosystem picker and a row of chips bound to the same filter.
PanelSurface {
    id: panel

    required property DevCleanupWorkspacePresenter presenter
    readonly property alias picker: picker

    objectName: "devCleanupFilterPanel"
    cornerRadius: 14
    padding: 12

    contentItem: ColumnLayout {
        spacing: 10

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.filterTitle
            message: panel.presenter.filterMessage

            KLComboBox {
                id: picker
                objectName: "devCleanupEcosystemPicker"
                width: 220
                model: panel.presenter.filterOptionTitles
                currentIndex: panel.presenter.filterIndex
                Accessible.name: panel.presenter.filterPickerLabel
                onActivated: index => panel.presenter.selectFilter(index)
            }
        }
        // The chips wrap into rows where the panel is narrower than all of them, so that none
        // is cut at its edge and each one Tab reaches is in view.
        Flow {
            id: chips
            objectName: "devCleanupFilterChips"
            Layout.fillWidth: true
            topPadding: 2
            bottomPadding: 2
            spacing: 8

            Repeater {
                model: panel.presenter.filterOptionTitles
                delegate: AbstractButton {
                    id: chip

                    required property string modelData
                    required property int index
                    readonly property bool selected: index === panel.presenter.filterIndex

                    objectName: "devCleanupFilterChip" + index
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: chipRow.implicitWidth + 20
                    implicitHeight: chipRow.implicitHeight + 12
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData
                    // The button's own state, which it hands to a screen reader whenever one starts
                    // listening (over Accessible.checked); not checkable, so a click never flips it.
                    checked: selected
                    onClicked: panel.presenter.selectFilter(index)

                    background: Rectangle {
                        radius: 10
                        color: chip.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g,
                                                       Theme.accent.b, 0.2)
                                             : Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.35)
                        border.width: 1
                        border.color: chip.selected ? Qt.rgba(Theme.accent.r, Theme.accent.g,
                                                              Theme.accent.b, 0.5)
                                                    : Qt.rgba(1, 1, 1, Theme.isDark ? 0.12
                                                                                    : 0.3)
                    }
                    contentItem: Item {
                        Row {
                            id: chipRow
                            x: 10
                            y: 6
                            spacing: 6

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: panel.presenter.filterOptionSymbols[chip.index]
                                size: 12
                                color: Theme.primaryLabel
                            }
                            Text {
                                text: chip.modelData
                                font: Theme.captionSemiboldFont
                                color: Theme.primaryLabel
                            }
                        }
                    }
                    KLFocusFrame {
                        cornerRadius: 10
                    }
                }
            }
        }
    }
}

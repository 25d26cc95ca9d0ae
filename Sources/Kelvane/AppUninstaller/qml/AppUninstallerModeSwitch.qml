import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The two underlined mode tabs above a thin rule, stacked when they do not fit side by side;
// the whole label area takes clicks.
ColumnLayout {
    id: modeSwitch

    required property AppUninstallerWorkspacePresenter workspace

    spacing: 0
    Accessible.role: Accessible.PageTabList
    Accessible.name: workspace.modeTitle

    // Side by side while both tabs fit at their natural widths, else one under the other.
    KLFitsHorizontally {
        id: tabs
        objectName: "modeTabs"
        Layout.fillWidth: true
        spacing: modeSwitch.workspace.modeTabSpacing

        Repeater {
            model: [modeSwitch.workspace.installedModeTitle, modeSwitch.workspace.removedModeTitle]

            delegate: AbstractButton {
                id: tab

                required property int index
                required property string modelData
                readonly property bool selected: (index === 1) === modeSwitch.workspace.isRemovedMode

                objectName: index === 0 ? "installedModeTab" : "removedModeTab"
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: selected
                onClicked: modeSwitch.workspace.selectMode(index)

                contentItem: ColumnLayout {
                    spacing: 8

                    RowLayout {
                        spacing: 6
                        SymbolIcon {
                            symbol: tab.index === 0 ? "app.badge.checkmark" : "archivebox"
                            color: tab.selected ? Theme.accent : Theme.secondaryLabel
                            size: 15
                        }
                        Text {
                            Layout.fillWidth: true
                            text: tab.modelData
                            elide: Text.ElideRight
                            font: tab.selected ? Theme.subheadlineSemiboldFont : Theme.subheadlineFont
                            color: tab.selected ? Theme.accent : Theme.secondaryLabel
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 2.5
                        radius: 1.25
                        color: tab.selected ? Theme.accent : "transparent"
                    }
                }
                background: Item {}

                KLFocusFrame {
                    cornerRadius: 4
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b, 0.08)
    }
}

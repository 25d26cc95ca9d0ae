import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What the list holds beside its last refresh: the removed apps' summary tiles, or the extra
// folders the inventory searches, each with Remove; folded into a disclosure unless spacious.
ColumnLayout {
    id: header

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallerInventoryPresenter inventory
    property bool isFoldersExpanded: false
    readonly property bool isSpacious: workspace.isSpacious

    signal foldersExpansionToggled()

    spacing: 8

    Flow {
        objectName: "removedSummaryTiles"
        Layout.fillWidth: true
        visible: header.workspace.isRemovedMode
        spacing: 8

        Repeater {
            // The condensed form leaves out the Safe tile.
            model: header.isSpacious ? [0, 1, 2, 3] : [0, 1, 3]

            delegate: KLMetricCard {
                required property int modelData
                width: 150
                title: header.inventory.summaryTileTitles[modelData]
                value: header.inventory.summaryTileValues[modelData]
                tint: Theme.accent
            }
        }
    }

    Rectangle {
        objectName: "extraFoldersBlock"
        Layout.fillWidth: true
        visible: !header.workspace.isRemovedMode && header.inventory.extraFolders.length > 0
        implicitHeight: folders.implicitHeight + 20
        radius: 10
        color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.18)

        ColumnLayout {
            id: folders
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6

            AbstractButton {
                id: disclosure
                objectName: "extraFoldersDisclosure"
                Layout.fillWidth: true
                enabled: !header.isSpacious
                focusPolicy: header.isSpacious ? Qt.NoFocus : Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: header.inventory.extraFoldersTitle
                onClicked: header.foldersExpansionToggled()
                contentItem: RowLayout {
                    spacing: 8
                    SymbolIcon {
                        visible: !header.isSpacious
                        symbol: header.isFoldersExpanded ? "chevron.down" : "chevron.forward"
                        color: Theme.secondaryLabel
                        size: 12
                    }
                    Text {
                        Layout.fillWidth: true
                        text: header.inventory.extraFoldersTitle
                        font: Theme.captionSemiboldFont
                        color: Theme.primaryLabel
                        elide: Text.ElideRight
                    }
                    KLPill {
                        visible: !header.isSpacious
                        text: header.inventory.extraFolders.length
                        textColor: Theme.blue
                        fillColor: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.16)
                    }
                }
                background: Item {}
                KLFocusFrame {
                    cornerRadius: 4
                }
            }
            Repeater {
                model: header.isSpacious || header.isFoldersExpanded ? header.inventory.extraFolders
                                                                     : []

                delegate: RowLayout {
                    required property int index
                    required property string modelData

                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        objectName: "extraFolderPath"
                        Layout.fillWidth: true
                        text: parent.modelData
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        elide: Text.ElideMiddle
                    }
                    AppUninstallerButton {
                        objectName: "removeExtraFolderButton"
                        text: header.inventory.removeTitle
                        onClicked: header.inventory.removeExtraFolder(parent.index)
                    }
                }
            }
        }
    }
}

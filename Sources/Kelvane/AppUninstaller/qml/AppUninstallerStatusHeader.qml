import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What the list holds beside its last refresh: the removed apps' summary tiles; or, for the
// installed apps, the progress of the size calculation and the extra folders the inventory
// searches, each with Remove. Spacious, both are blocks of their own; otherwise the progress is
// a chip and the folders unfold from a disclosure that counts them.
ColumnLayout {
    id: header

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallerInventoryPresenter inventory
    property bool isFoldersExpanded: false
    readonly property bool isSpacious: workspace.isSpacious
    readonly property bool isInstalledMode: !workspace.isRemovedMode
    readonly property bool hasExtraFolders: inventory.extraFolders.length > 0

    signal foldersExpansionToggled()

    // Hidden while it holds nothing: a layout keeps the last height of an emptied one, which
    // left a blank band after a switch from the removed apps' tiles.
    visible: workspace.isRemovedMode || hasExtraFolders || inventory.isLoadingSizes
    spacing: 8

    Flow {
        objectName: "removedSummaryTiles"
        Layout.fillWidth: true
        visible: header.workspace.isRemovedMode
        spacing: 8

        Repeater {
            model: 4

            delegate: KLMetricCard {
                required property int index
                width: 150
                title: header.inventory.summaryTileTitles[index]
                value: header.inventory.summaryTileValues[index]
                tint: Theme.accent
            }
        }
    }

    // Spacious: the sizing block.
    Rectangle {
        objectName: "sizingBlock"
        Layout.fillWidth: true
        visible: header.isInstalledMode && header.isSpacious && header.inventory.isLoadingSizes
        implicitHeight: sizing.implicitHeight + 20
        radius: 10
        color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.18)

        ColumnLayout {
            id: sizing
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                BusyIndicator {
                    running: parent.visible
                    implicitWidth: 16
                    implicitHeight: 16
                }
                Text {
                    objectName: "sizingTitle"
                    Layout.fillWidth: true
                    text: header.inventory.sizingHeaderTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "sizingCounter"
                    visible: text.length > 0
                    text: header.inventory.sizingCounterText
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                }
            }
            ProgressBar {
                objectName: "sizingBar"
                Layout.fillWidth: true
                // The style's moving strip of an indeterminate bar runs past its ends.
                clip: true
                indeterminate: header.inventory.sizingProgress < 0
                value: Math.max(0, header.inventory.sizingProgress)
                Accessible.name: header.inventory.sizingHeaderTitle
            }
        }
    }

    // Condensed: the sizing chip and a tile counting the extra folders, side by side where the
    // width holds both, else one above the other; the folders unfold from the disclosure below.
    Flow {
        objectName: "condensedStatusTiles"
        Layout.fillWidth: true
        visible: header.isInstalledMode && !header.isSpacious
                 && (header.inventory.isLoadingSizes || header.hasExtraFolders)
        spacing: 8

        Rectangle {
            objectName: "sizingChip"
            visible: header.inventory.isLoadingSizes
            implicitWidth: chip.implicitWidth + 20
            implicitHeight: chip.implicitHeight + 12
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.16)

            AppUninstallerSizingChip {
                id: chip
                x: 10
                y: 6
                inventory: header.inventory
            }
        }
        DevCleanupMetricTile {
            objectName: "extraFoldersTile"
            visible: header.hasExtraFolders
            title: header.inventory.extraFoldersTitle
            value: header.inventory.extraFoldersCountText
            fillOpacity: 0.22
        }
    }

    Rectangle {
        objectName: "extraFoldersBlock"
        Layout.fillWidth: true
        visible: header.isInstalledMode && header.hasExtraFolders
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
                        wrapMode: Text.Wrap
                    }
                    KLPill {
                        visible: !header.isSpacious
                        text: header.inventory.extraFoldersCountText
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

                    // One line, selectable for copying; a long path scrolls within its line.
                    TextInput {
                        objectName: "extraFolderPath"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: parent.modelData
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnPress: true
                        clip: true
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        selectionColor: Theme.accentFill
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    AppUninstallerButton {
                        objectName: "removeExtraFolderButton"
                        Layout.leftMargin: header.isSpacious ? 0 : 8
                        text: header.inventory.removeTitle
                        onClicked: header.inventory.removeExtraFolder(parent.index)
                    }
                }
            }
        }
    }
}

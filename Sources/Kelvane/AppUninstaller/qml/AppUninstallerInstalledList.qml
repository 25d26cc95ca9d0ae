import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The installed applications: heading with the sizing badge, search as typed, sort, the
// added-folders filter, sizing progress and count, then the rows or the empty card.
ColumnLayout {
    id: list

    required property AppUninstallerInventoryPresenter inventory
    required property UninstallerSlice uninstaller
    property real listHeight: 0

    // The rows take the keyboard; the search field while there are none to hold it.
    function takeKeyboard(reason) {
        (rows.count > 0 ? rows : search).forceActiveFocus(reason);
    }

    KLSectionHeaderRow {
        Layout.fillWidth: true
        title: list.inventory.installedTitle
        message: list.inventory.installedSubtitle

        KLPill {
            visible: list.inventory.isLoadingSizes
            text: list.inventory.sizingBadgeText
            textColor: Theme.accent
            fillColor: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
        }
    }
    KLTextField {
        id: search
        objectName: "installedSearchField"
        Layout.fillWidth: true
        placeholderText: list.inventory.installedSearchPlaceholder
        text: list.uninstaller.appInventorySearchQuery
        Accessible.name: placeholderText
        // A hint longer than the field is elided; the pointer resting on the field shows it whole.
        ToolTip.text: placeholderText
        ToolTip.visible: hovered && text.length === 0
        ToolTip.delay: 600
        onTextEdited: list.uninstaller.appInventorySearchQuery = text
    }
    Flow {
        Layout.fillWidth: true
        spacing: 10

        KLComboBox {
            id: sort
            objectName: "installedSortPicker"
            // As wide as its longest order, so that no language's is cut.
            width: Math.min(Math.max(190, implicitWidth), parent.width)
            model: list.inventory.sortTitles
            currentIndex: list.inventory.sortIndex
            Accessible.name: list.inventory.sortTitle
            onActivated: index => list.inventory.selectSort(index)
        }
        KLSwitch {
            id: addedOnly
            objectName: "addedFoldersSwitch"
            visible: list.inventory.showsAddedFoldersSwitch
            text: list.inventory.addedFoldersTitle
            font: Theme.captionFont
            value: list.uninstaller.appInventoryShowOnlyAdditionalRoots
            onToggledTo: shown => list.uninstaller.appInventoryShowOnlyAdditionalRoots = shown
        }
        AppUninstallerSizingChip {
            visible: list.inventory.isLoadingSizes
            height: sort.height
            inventory: list.inventory
        }
        Text {
            objectName: "installedCountText"
            height: sort.height
            verticalAlignment: Text.AlignVCenter
            text: list.inventory.installedCountText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: list.listHeight <= 0
        Layout.preferredHeight: list.listHeight > 0 ? list.listHeight : -1
        visible: rows.count > 0

        ListView {
            id: rows
            anchors.fill: parent
            objectName: "installedAppList"
            clip: true
            spacing: 8
            model: list.inventory.installedRows
            // The arrows move the selection itself, so the list's current row is the selected one
            // and the first Down goes on from it.
            keyNavigationEnabled: false
            activeFocusOnTab: true
            currentIndex: list.inventory.selectedInstalledRow
            Accessible.role: Accessible.List
            Accessible.name: list.inventory.installedTitle
            Keys.onUpPressed: list.inventory.moveInstalledSelection(-1)
            Keys.onDownPressed: list.inventory.moveInstalledSelection(1)
            Keys.onReturnPressed: list.inventory.selectInstalledRow(currentIndex)
            Keys.onEnterPressed: list.inventory.selectInstalledRow(currentIndex)
            Keys.onSpacePressed: list.inventory.selectInstalledRow(currentIndex)
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            ScrollBar.vertical: ScrollBar {}

            delegate: InstalledAppRowView {
                width: rows.width - 10
                focusedList: ListView.isCurrentItem ? rows : null
                onClicked: {
                    rows.forceActiveFocus(Qt.MouseFocusReason)
                    list.inventory.selectInstalledRow(index)
                }
            }
        }
        // Rings the list itself only while it has no current row to ring. A child of the list,
        // not of its scrolled content, so it rings the whole list.
        KLFocusFrame {
            parent: rows
            target: rows.currentItem === null ? rows : null
            around: rows
            outset: 0
            activatesOnReturn: false
        }
    }
    KLContentStateCard {
        objectName: "installedEmptyCard"
        Layout.fillWidth: true
        Layout.fillHeight: list.listHeight <= 0
        Layout.minimumHeight: list.listHeight
        visible: rows.count === 0
        systemImage: "magnifyingglass"
        title: list.inventory.installedEmptyTitle
        message: list.inventory.installedEmptyMessage
    }
}

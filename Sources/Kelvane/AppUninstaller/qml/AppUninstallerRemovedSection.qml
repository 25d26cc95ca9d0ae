import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The leftovers of removed applications: heading, search as typed, summary, then the cards,
// the scanning state, the folder prompt or the empty state, and the manual search below.
ColumnLayout {
    id: section

    required property AppUninstallerInventoryPresenter inventory
    required property UninstallerSlice uninstaller
    property real listHeight: 0

    // The cards take the keyboard; the search field while there are none to hold it.
    function takeKeyboard(reason) {
        (section.inventory.removedContent === "list" ? cards : search).forceActiveFocus(reason);
    }

    KLSectionHeaderRow {
        Layout.fillWidth: true
        title: section.inventory.removedTitle
        message: section.inventory.removedSubtitle

        KLPill {
            visible: section.inventory.isScanningLeftovers
            text: section.inventory.scanningText
            textColor: Theme.accent
            fillColor: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
        }
    }
    KLTextField {
        id: search
        objectName: "removedSearchField"
        Layout.fillWidth: true
        placeholderText: section.inventory.removedSearchPlaceholder
        text: section.uninstaller.removedAppInventorySearchQuery
        Accessible.name: placeholderText
        // A hint longer than the field is elided; the pointer resting on the field shows it whole.
        ToolTip.text: placeholderText
        ToolTip.visible: hovered && text.length === 0
        ToolTip.delay: 600
        onTextEdited: section.uninstaller.removedAppInventorySearchQuery = text
    }
    Flow {
        Layout.fillWidth: true
        spacing: 10

        KLPill {
            visible: section.inventory.showsReclaimable
            objectName: "reclaimablePill"
            text: section.inventory.reclaimableTitle + " " + section.inventory.reclaimableText
            textColor: Theme.primaryLabel
            fillColor: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b, 0.07)
        }
        Text {
            objectName: "removedCountText"
            text: section.inventory.removedCountText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: section.listHeight <= 0
        Layout.preferredHeight: section.listHeight > 0 ? section.listHeight : -1
        // The list scrolls, so it is what yields when the access area and an open manual search
        // share a short window.
        Layout.minimumHeight: 56
        visible: section.inventory.removedContent === "list"

        ListView {
            id: cards
            anchors.fill: parent
            objectName: "removedAppList"
            clip: true
            spacing: 8
            model: section.inventory.removedCards
            // As in the installed list: the arrows move the selection itself, so the current
            // card is the selected one and the first Down goes on from it.
            keyNavigationEnabled: false
            activeFocusOnTab: true
            currentIndex: section.inventory.selectedRemovedRow
            Accessible.role: Accessible.List
            Accessible.name: section.inventory.removedTitle
            Keys.onUpPressed: section.inventory.moveRemovedSelection(-1)
            Keys.onDownPressed: section.inventory.moveRemovedSelection(1)
            Keys.onReturnPressed: section.inventory.selectRemovedCard(currentIndex)
            Keys.onEnterPressed: section.inventory.selectRemovedCard(currentIndex)
            Keys.onSpacePressed: section.inventory.selectRemovedCard(currentIndex)
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            ScrollBar.vertical: ScrollBar {}

            delegate: RemovedAppLeftoverCardView {
                width: cards.width - 10
                focusedList: ListView.isCurrentItem ? cards : null
                onClicked: {
                    cards.forceActiveFocus(Qt.MouseFocusReason)
                    section.inventory.selectRemovedCard(index)
                }
            }
        }
        // Rings the list itself only while it has no current card to ring. A child of the list,
        // not of its scrolled content, so it rings the whole list.
        KLFocusFrame {
            parent: cards
            target: cards.currentItem === null ? cards : null
            around: cards
            outset: 0
            activatesOnReturn: false
        }
    }
    ColumnLayout {
        objectName: "removedStateCard"
        Layout.fillWidth: true
        Layout.fillHeight: section.listHeight <= 0
        Layout.minimumHeight: section.listHeight
        visible: section.inventory.removedContent !== "list"
        spacing: 12

        KLContentStateCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            systemImage: section.inventory.removedContent === "prompt" ? "folder.badge.questionmark"
                                                                        : "shippingbox"
            title: section.inventory.removedStateTitle
            message: section.inventory.removedStateMessage
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: section.inventory.removedContent === "prompt"
            spacing: 8
            AppUninstallerButton {
                prominent: true
                text: section.inventory.promptPrimaryTitle
                enabled: section.inventory.promptPrimaryEnabled
                onClicked: section.inventory.performPromptPrimary()
            }
            AppUninstallerButton {
                visible: section.inventory.showsPromptSecondary
                text: section.inventory.promptSecondaryTitle
                enabled: section.inventory.promptSecondaryEnabled
                onClicked: section.inventory.performPromptSecondary()
            }
        }
    }
    RemovedAppManualSearchForm {
        Layout.fillWidth: true
        inventory: section.inventory
        uninstaller: section.uninstaller
    }
}

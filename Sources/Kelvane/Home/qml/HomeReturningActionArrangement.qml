import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The buttons of a returning-dashboard card, optionally followed by the Start Fresh Scan menu:
// in one row when they fit the offered width, else the first button alone with the others in
// a row below it. The first button carries the coach mark's "homeStartScan" anchor when asked.
Item {
    id: arrangement

    required property HomeReturningPresenter presenter
    required property HomeActionButtonListModel buttons
    property bool showsFreshScanMenu: false
    property bool anchorsStartCoachMark: false
    property real availableWidth: width

    signal triggered(string action)

    readonly property bool fitsRow: rowWidth() <= availableWidth

    objectName: "actionArrangement"
    implicitWidth: fitsRow ? rowArrangement.implicitWidth : columnArrangement.implicitWidth
    implicitHeight: fitsRow ? rowArrangement.implicitHeight : columnArrangement.implicitHeight

    function rowWidth() {
        let total = 0;
        let count = 0;
        for (let index = 0; index < rowButtons.count; ++index) {
            const button = rowButtons.itemAt(index);
            if (button) {
                total += button.implicitWidth;
                ++count;
            }
        }
        if (showsFreshScanMenu) {
            total += rowMenu.implicitWidth;
            ++count;
        }
        return total + Math.max(0, count - 1) * 10;
    }

    component ActionButton: OverviewSourceActionButton {
        required property string actionName
        required property string title
        required prominent
        required property bool isEnabled
        required property int index

        objectName: "actionButton_" + actionName
        text: title
        enabled: isEnabled
        // Both arrangements hold the button; only the one shown publishes the anchor.
        OnboardingCoachMark.anchor: index === 0 && arrangement.anchorsStartCoachMark
                                    && visible ? "homeStartScan" : ""
        onClicked: arrangement.triggered(actionName)
    }

    component FreshScanMenuButton: OverviewSourceActionButton {
        id: menuButton
        objectName: "freshScanMenuButton"
        text: arrangement.presenter.freshScanTitle
        symbol: arrangement.presenter.freshScanSymbol
        enabled: arrangement.presenter.isFreshScanMenuEnabled
        onClicked: freshScanMenu.popup(menuButton, 0, menuButton.height)

        KLMenu {
            id: freshScanMenu
            objectName: "freshScanMenu"

            KLMenuEntries {
                menu: freshScanMenu
                model: arrangement.presenter.freshScanSources
                delegate: KLMenuItem {
                    required property string actionName
                    required property string title
                    objectName: "freshScanMenuEntry_" + actionName
                    text: title
                    onChosen: arrangement.presenter.startFreshScan(actionName)
                }
            }
        }
    }

    RowLayout {
        id: rowArrangement
        objectName: "rowArrangement"
        width: arrangement.width
        visible: arrangement.fitsRow
        spacing: 10

        Repeater {
            id: rowButtons
            model: arrangement.buttons
            delegate: ActionButton {}
        }
        FreshScanMenuButton {
            id: rowMenu
            visible: arrangement.showsFreshScanMenu
        }
        Item {
            Layout.fillWidth: true
        }
    }

    ColumnLayout {
        id: columnArrangement
        objectName: "columnArrangement"
        width: arrangement.width
        visible: !arrangement.fitsRow
        spacing: 10

        Repeater {
            model: arrangement.buttons
            delegate: ActionButton {
                visible: index === 0
            }
        }
        RowLayout {
            spacing: 10

            Repeater {
                model: arrangement.buttons
                delegate: ActionButton {
                    visible: index > 0
                }
            }
            FreshScanMenuButton {
                visible: arrangement.showsFreshScanMenu
            }
        }
    }
}

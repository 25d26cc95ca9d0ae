import QtQuick
import QtQuick.Controls
import Kelvane

// A borderless menu button of a group card (Auto-select, Status): its symbol and title open a
// KLMenu of the presenter's entries below it; `triggered` names the chosen entry.
AbstractButton {
    id: button

    property string symbol
    property var entries
    readonly property alias menu: menu

    signal triggered(string id)

    implicitWidth: row.implicitWidth + 12
    implicitHeight: Math.max(24, row.implicitHeight + 8)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: text
    onClicked: menu.popupBelow(button)

    contentItem: Row {
        id: row
        x: 6
        spacing: 4
        opacity: button.enabled ? 1 : 0.45

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            size: 12
            color: Theme.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: Theme.captionSemiboldFont
            color: Theme.accent
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.down"
            size: 9
            color: Theme.accent
        }
    }
    background: Rectangle {
        radius: 5
        color: button.hovered || button.down ? Theme.highlightFill : "transparent"
    }

    KLFocusFrame {
        cornerRadius: 5
    }

    KLMenu {
        id: menu
        // Wide enough for the longest preset title in either language.
        width: 300

        Repeater {
            model: button.entries

            // A separator row is an inert hairline entry, so the rows keep the model's order.
            KLMenuItem {
                id: entry
                required property var model
                objectName: model.isSeparator ? "menuSeparator" : "menuEntry_" + model.id
                text: model.title
                enabled: model.isEnabled
                implicitHeight: model.isSeparator ? 7 : 30
                Accessible.ignored: model.isSeparator
                onTriggered: button.triggered(model.id)

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: entry.width
                    height: 1
                    visible: entry.model.isSeparator
                    color: Theme.separator
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A borderless button in the accent colour, its symbol, title and a chevron, that opens its
// KLMenu below it. The entries declared inside it fill the menu.
AbstractButton {
    id: button

    property string symbol
    readonly property alias menu: menu
    default property alias menuContent: menu.contentData

    implicitWidth: row.implicitWidth + 12
    implicitHeight: Math.max(24, row.implicitHeight + 8)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: text
    onClicked: menu.popupBelow(button)

    contentItem: Item {
        Row {
            id: row
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            opacity: button.enabled ? 1 : 0.45

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol !== ""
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
    }
    background: Rectangle {
        radius: 5
        color: button.enabled && (button.hovered || button.down) ? Theme.highlightFill
                                                                 : "transparent"
    }

    KLFocusFrame {
        cornerRadius: 5
    }

    KLMenu {
        id: menu
    }
}

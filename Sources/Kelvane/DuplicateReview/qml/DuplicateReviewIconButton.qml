import QtQuick
import QtQuick.Controls
import Kelvane

// A small borderless button that shows only its symbol; its tooltip is its name.
AbstractButton {
    id: button

    property string symbol
    property string toolTip

    implicitWidth: 26
    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: toolTip

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            symbol: button.symbol
            size: 14
            color: Theme.secondaryLabel
        }
    }
    background: Rectangle {
        radius: 5
        color: button.hovered || button.down ? Theme.highlightFill : "transparent"
    }

    KLToolTip {
        text: button.toolTip
    }
    KLFocusFrame {
        cornerRadius: 5
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A small borderless button that shows only its symbol; its tooltip and its accessible name are
// its `toolTip`, so it never stands unnamed.
AbstractButton {
    id: button

    property string symbol
    property string toolTip

    implicitWidth: 26
    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: toolTip

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            symbol: button.symbol
            size: 14
            color: Theme.secondaryLabel
            opacity: button.enabled ? 1 : 0.45
        }
    }
    background: Rectangle {
        radius: 5
        color: button.enabled && (button.hovered || button.down) ? Theme.highlightFill
                                                                 : "transparent"
    }

    KLToolTip {
        text: button.toolTip
    }
    KLFocusFrame {
        cornerRadius: 5
    }
}

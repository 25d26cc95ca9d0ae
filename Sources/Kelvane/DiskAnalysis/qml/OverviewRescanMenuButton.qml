import QtQuick
import QtQuick.Controls
import Kelvane

// The rescan menu's button: its symbol and title at their natural width, bordered.
Button {
    id: button

    property string symbol

    font: Theme.captionSemiboldFont
    Accessible.name: text

    contentItem: Row {
        spacing: 6
        opacity: button.enabled ? 1 : 0.6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            color: Theme.primaryLabel
            size: 14
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: Theme.primaryLabel
        }
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b,
                       button.down ? 0.16 : 0.07)
        border.width: 1
        border.color: Theme.separator
    }
}

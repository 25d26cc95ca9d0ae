import QtQuick
import QtQuick.Controls
import Kelvane

// An action of the details panel: a symbol and a title centred in a button as wide as it is
// offered; prominent ones are filled with the accent.
Button {
    id: button

    property string symbol
    property string help
    property bool prominent: false

    font: Theme.captionSemiboldFont
    hoverEnabled: true
    Accessible.name: text
    Accessible.description: help

    KLToolTip {
        text: button.help
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        opacity: button.enabled ? 1 : 0.6

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: button.symbol
                color: button.prominent ? "white" : Theme.primaryLabel
                size: 14
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, button.availableWidth - 20))
                text: button.text
                font: button.font
                color: button.prominent ? "white" : Theme.primaryLabel
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(button.font.pixelSize * 0.82)
            }
        }
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.prominent ? Theme.accentFill
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A button of the collector bar at its natural width: filled with the accent when prominent,
// else bordered; smaller while the bar is compact.
Button {
    id: button

    property bool prominent: false
    property bool compact: false
    property string symbol

    readonly property color labelColor: prominent ? "white" : Theme.primaryLabel

    font: compact ? Theme.caption2SemiboldFont : Theme.captionSemiboldFont
    leftPadding: compact ? 9 : 12
    rightPadding: compact ? 9 : 12
    topPadding: 0
    bottomPadding: 0
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        opacity: button.enabled ? 1 : 0.6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol.length > 0
            symbol: button.symbol
            color: button.labelColor
            size: button.compact ? 12 : 14
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.labelColor
        }
    }

    background: Rectangle {
        implicitHeight: button.compact ? 24 : 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: button.prominent ? (button.down ? Qt.darker(Theme.accentFill, 1.15) : Theme.accentFill)
                                : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                          Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.prominent ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

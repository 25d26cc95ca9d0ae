import QtQuick
import QtQuick.Controls
import Kelvane

// A button of "Next Best Views": filled with the accent when prominent, else bordered.
Button {
    id: button

    property bool prominent: false

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.prominent ? "white" : Theme.primaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitHeight: 28
        radius: 6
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

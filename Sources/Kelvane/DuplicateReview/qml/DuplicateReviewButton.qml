import QtQuick
import QtQuick.Controls
import Kelvane

// A text button of the Duplicate Review screen: prominent ones are filled with their tint, the
// others bordered on a light tint. A disabled prominent button loses its fill, so in the dark
// scheme too it does not read as ready.
Button {
    id: button

    property bool prominent: false
    property color tint: Theme.accent
    readonly property bool filled: prominent && enabled

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.filled ? "white" : button.enabled ? Theme.primaryLabel : Theme.secondaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.6
        color: button.filled ? button.tint
                             : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                       Theme.primaryLabel.b, button.down ? 0.16 : 0.07)
        border.width: button.filled ? 0 : 1
        border.color: Theme.separator
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

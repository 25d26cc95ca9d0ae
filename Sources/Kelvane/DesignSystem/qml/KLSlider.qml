import QtQuick
import QtQuick.Controls
import Kelvane

// A slider in the theme's colours: the track on the control surface, its filled part and the
// knob's ring in the accent colour, dimmed when disabled, with the focus ring. Give it an
// `Accessible.name`.
Slider {
    id: control

    implicitHeight: 24

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 200
        implicitHeight: 4
        width: control.availableWidth
        height: implicitHeight
        radius: 2
        color: Theme.separator
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: Theme.accent
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 8
        color: Theme.controlBackground
        border.width: control.pressed ? 2 : 1
        border.color: Theme.accent
        opacity: control.enabled ? 1 : 0.5
    }

    KLFocusFrame {}
}

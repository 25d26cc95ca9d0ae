import QtQuick
import QtQuick.Controls
import Kelvane

// An on/off switch with its label, drawn in the theme's colours. It shows `value`; Space or a
// click emits `toggledTo` with the other value and goes on showing `value`, so the owner decides
// whether the change holds.
Switch {
    id: control

    property bool value

    signal toggledTo(bool value)

    checked: value
    font: Theme.subheadlineFont
    spacing: 8
    Accessible.name: text
    onToggled: {
        const chosen = checked;
        checked = Qt.binding(() => control.value);
        control.toggledTo(chosen);
    }

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: 34
        implicitHeight: 20
        radius: height / 2
        color: control.checked ? Theme.green : Theme.controlBackground
        border.width: 1
        border.color: control.checked ? Theme.green : Theme.separator
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "white"
            border.width: 1
            border.color: Theme.separator
        }
    }
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: Theme.primaryLabel
        opacity: control.enabled ? 1 : 0.5
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    KLFocusFrame {}
}

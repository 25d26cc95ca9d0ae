import QtQuick
import QtQuick.Controls
import Kelvane

// A check box with its label, drawn in the theme's colours so it reads in light and dark, and
// dimmed when disabled. Its owner adds the focus frame.
CheckBox {
    id: control

    font: Theme.captionFont
    spacing: 6
    implicitWidth: leftPadding + rightPadding
                   + (text !== "" ? contentItem.implicitWidth : indicator.implicitWidth)
    implicitHeight: topPadding + bottomPadding
                    + Math.max(indicator.implicitHeight, contentItem.implicitHeight)
    Accessible.name: text

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: control.checked ? Theme.accentFill : Theme.controlBackground
        border.width: 1
        border.color: control.checked ? Theme.accentFill : Theme.secondaryLabel
        opacity: control.enabled ? 1 : 0.4

        SymbolIcon {
            anchors.centerIn: parent
            visible: control.checked
            symbol: "checkmark"
            size: 11
            color: "white"
        }
    }
    contentItem: Text {
        leftPadding: control.text !== "" ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: Theme.primaryLabel
        opacity: control.enabled ? 1 : 0.5
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A button of the Integrations screen: its system symbol before its text.
Button {
    id: button

    property string symbol

    font: Theme.captionSemiboldFont
    padding: 8
    Accessible.name: text

    // Prominent: tinted with the accent; bordered: the control background. Theme colours, so
    // the dark scheme draws it dark.
    background: Rectangle {
        implicitHeight: 28
        radius: 6
        color: button.highlighted
               ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, button.down ? 0.32 : 0.2)
               : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b,
                         button.down ? 0.14 : 0.07)
        border.width: 1
        border.color: button.highlighted ? Theme.accent : Theme.separator
        opacity: button.enabled ? 1 : 0.5
    }

    contentItem: Row {
        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.symbol
            size: 13
            color: button.highlighted ? Theme.accent : Theme.primaryLabel
            opacity: button.enabled ? 1 : 0.5
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: Theme.primaryLabel
            opacity: button.enabled ? 1 : 0.5
        }
    }

    KLFocusFrame {}
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A button of the uninstaller: filled with the accent when prominent, else bordered. While the
// work behind it runs, a small spinner stands before its running title.
Button {
    id: button

    property bool prominent: false
    /// A symbol before the title; none when empty.
    property string symbol
    property bool running: false

    // Off while its work runs, the button gets its focus back when on again, but not as focus
    // that came from the keyboard: one the keyboard was on says again that its focus came from
    // there, so that it rings as before.
    property bool keyboardWasHere: false
    onVisualFocusChanged: {
        if (enabled)
            keyboardWasHere = visualFocus;
    }
    onEnabledChanged: {
        if (enabled)
            Qt.callLater(takeKeyboardBack);
    }

    function takeKeyboardBack() {
        if (enabled && activeFocus && keyboardWasHere && !visualFocus)
            focusReason = Qt.TabFocusReason;
    }

    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text

    contentItem: Item {
        id: content

        readonly property real symbolWidth: button.symbol.length > 0 || button.running ? 19 : 0

        implicitWidth: symbolWidth + label.implicitWidth
        implicitHeight: label.implicitHeight
        opacity: button.enabled ? 1 : 0.45

        Row {
            anchors.centerIn: parent
            spacing: 6

            BusyIndicator {
                objectName: "buttonSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.running
                running: visible
                implicitWidth: 13
                implicitHeight: 13
                padding: 0
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol.length > 0 && !button.running
                symbol: button.symbol
                size: 13
                color: label.color
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, content.width - content.symbolWidth)
                text: button.text
                font: button.font
                color: button.prominent ? "white" : Theme.primaryLabel
                elide: Text.ElideRight
            }
        }
    }
    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.6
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

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A destructive confirmation: title, message, Cancel (focused, Escape) and the red action.
Dialog {
    id: dialog

    property string message
    property string cancelTitle
    property string confirmTitle
    property KLFocusReturn focusReturn: KLFocusReturn {
        popup: dialog
    }

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 48 : 460)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20
    onOpened: cancelButton.forceActiveFocus()

    background: Rectangle {
        radius: 12
        color: Theme.controlBackground
        border.width: 1
        border.color: Theme.separator
    }
    header: Text {
        topPadding: 20
        leftPadding: 20
        rightPadding: 20
        text: dialog.title
        font: Theme.title3SemiboldFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    contentItem: ColumnLayout {
        spacing: 16
        Text {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: dialog.message
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            AppUninstallerButton {
                id: cancelButton
                objectName: "dialogCancel"
                text: dialog.cancelTitle
                onClicked: dialog.close()
            }
            AppUninstallerButton {
                objectName: "dialogConfirm"
                prominent: true
                text: dialog.confirmTitle
                // Confirmed before it closes: what the confirmation named is still in place.
                onClicked: {
                    dialog.confirmed()
                    dialog.close()
                }
                background: Rectangle {
                    implicitHeight: 28
                    radius: 6
                    color: Theme.red
                }
            }
        }
    }
}

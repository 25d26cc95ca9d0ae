import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The alert that confirms a cleanup: open while the presenter holds a pending request. Only the
// destructive button runs the cleanup; closing the alert any other way cancels it.
Dialog {
    id: dialog

    required property CleanupConfirmationPresenter presenter

    objectName: "cleanupConfirmationDialog"
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (Overlay.overlay ? Overlay.overlay.width : 440) - 48)
    modal: true
    visible: presenter.isPresented
    title: presenter.title
    closePolicy: Popup.CloseOnEscape
    // The keyboard's focus moves into the alert, so Escape, Tab and Return act on it.
    focus: true
    onClosed: presenter.dismiss()
    // Cancel, not the cleanup, answers a Return pressed right away, and shows that it would.
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: dialog
    }

    Text {
        objectName: "cleanupConfirmationMessage"
        width: dialog.availableWidth
        text: dialog.presenter.message
        font: Theme.calloutFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitWidth: buttons.implicitWidth + 24
        implicitHeight: buttons.implicitHeight + 24

        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Button {
                id: cancelButton
                objectName: "cleanupConfirmationCancelButton"
                text: dialog.presenter.cancelTitle
                onClicked: dialog.presenter.dismiss()

                KLFocusFrame {}
            }
            Button {
                objectName: "cleanupConfirmationDestructiveButton"
                text: dialog.presenter.buttonTitle
                palette.buttonText: Theme.red
                font.bold: true
                onClicked: dialog.presenter.confirm()

                KLFocusFrame {}
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Asks before a snapshot is deleted: open while a deletion is pending. Only Delete deletes;
// closing the dialog any other way (Cancel, Escape) clears the pending snapshot.
Dialog {
    id: dialog

    required property ReportsWorkspacePresenter presenter

    signal dismissed()

    objectName: "reportsDeleteDialog"
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (Overlay.overlay ? Overlay.overlay.width : 440) - 48)
    modal: true
    visible: presenter.snapshotPendingDeletionID.length > 0
    title: presenter.deleteDialogTitle
    closePolicy: Popup.CloseOnEscape
    focus: true
    onClosed: dismissed()
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: dialog
    }

    contentItem: Text {
        objectName: "reportsDeleteMessage"
        text: dialog.presenter.deleteDialogMessage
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
                objectName: "reportsDeleteConfirmButton"
                text: dialog.presenter.deleteTitle
                palette.buttonText: Theme.red
                font.bold: true
                Accessible.name: text
                onClicked: {
                    dialog.presenter.confirmSnapshotDeletion();
                    dialog.close();
                }

                KLFocusFrame {}
            }
            Button {
                id: cancelButton
                objectName: "reportsDeleteCancelButton"
                text: dialog.presenter.cancelTitle
                Accessible.name: text
                onClicked: dialog.close()

                KLFocusFrame {}
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// The read-only preview of one copy, in the screen: the image scaled to fit, the first lines of
// text, else only its metadata. Closing it in any way ends the preview.
Dialog {
    id: dialog

    required property DuplicateReviewMemberPreviewPresenter presenter
    property real maximumHeight: 600

    objectName: "memberPreviewDialog"
    anchors.centerIn: Overlay.overlay
    padding: 12
    modal: true
    visible: presenter.isPresented
    title: presenter.title
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    onOpened: closeButton.forceActiveFocus(Qt.TabFocusReason)
    onClosed: presenter.close()

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: dialog
    }

    background: Rectangle {
        radius: 12
        color: Theme.controlBackground
        border.width: 1
        border.color: Theme.separator
    }
    header: DuplicateReviewDialogTitle {
        width: dialog.width
        text: dialog.title
        wrapMode: Text.NoWrap
        elide: Text.ElideMiddle
    }

    Column {
        width: dialog.availableWidth
        spacing: 10

        Image {
            objectName: "previewImage"
            width: parent.width
            height: visible ? Math.min(dialog.maximumHeight - 220, 380) : 0
            visible: dialog.presenter.kind === "image" && status !== Image.Error
            source: dialog.presenter.imageSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            autoTransform: true
            sourceSize.width: 1280
        }
        ScrollView {
            width: parent.width
            height: visible ? Math.min(dialog.maximumHeight - 220, previewText.implicitHeight) : 0
            visible: dialog.presenter.kind === "text"
            clip: true

            Text {
                id: previewText
                objectName: "previewText"
                width: dialog.availableWidth
                text: dialog.presenter.text
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: Theme.captionFont.pixelSize
                color: Theme.primaryLabel
                wrapMode: Text.WrapAnywhere
            }
        }
        Repeater {
            model: dialog.presenter.metadata

            Text {
                required property string modelData
                objectName: "previewMetadata"
                width: dialog.availableWidth
                text: modelData
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "previewNote"
            width: parent.width
            visible: text !== ""
            text: dialog.presenter.note
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    footer: Item {
        implicitWidth: closeButton.implicitWidth + 24
        implicitHeight: closeButton.implicitHeight + 24

        KLButton {
            id: closeButton
            objectName: "previewCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.presenter.closeTitle
            onClicked: dialog.close()
        }
    }
}

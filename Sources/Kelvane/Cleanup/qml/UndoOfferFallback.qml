import QtQuick
import Kelvane

// After an undo that left items in the Trash: the orange line that says so, the undo's error
// lines and Open Trash, so the rest can be put back by hand.
Rectangle {
    id: fallback

    required property UndoOfferPresenter presenter

    objectName: "undoOfferFallback"
    visible: presenter.showsFallback
    implicitHeight: visible ? column.implicitHeight + 20 : 0
    radius: 10
    color: presenter.fallbackFillColor

    Column {
        id: column
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 6

        Row {
            width: parent.width
            spacing: 10

            Text {
                objectName: "undoFallbackText"
                width: parent.width - openTrashButton.width - 10
                anchors.verticalCenter: parent.verticalCenter
                text: fallback.presenter.fallbackText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            KLButton {
                id: openTrashButton
                objectName: "undoFallbackOpenTrashButton"
                text: fallback.presenter.openTrashTitle
                onClicked: fallback.presenter.openTrash()
            }
        }
        Repeater {
            model: fallback.presenter.fallbackErrorLines

            Text {
                required property var model
                objectName: "undoFallbackError"
                width: column.width
                text: model.text
                font: Theme.captionFont
                color: Theme.red
                wrapMode: Text.Wrap
                elide: Text.ElideMiddle
                maximumLineCount: 2
            }
        }
    }
}

import QtQuick
import Kelvane

// After a Move to Trash: the green banner with what moved, the undo window's countdown, Undo and
// Dismiss. Undo takes the keyboard's focus when the banner comes, since the window is short.
Rectangle {
    id: banner

    required property UndoOfferPresenter presenter

    // The banner went while the keyboard was on Undo or Dismiss (the undo done, the offer
    // dismissed or run out): the screen gives the keyboard a place to go on from, `ringed` when
    // it came from the keyboard rather than a click. Without one Tab starts at the window's top.
    signal keyboardLeft(bool ringed)

    objectName: "undoOfferBanner"
    visible: presenter.isShown
    implicitHeight: visible ? row.implicitHeight + 24 : 0
    radius: 12
    color: presenter.fillColor
    border.width: 1
    border.color: presenter.borderColor
    // Later: Undo is enabled by the same change that shows the banner, and only then takes focus.
    onVisibleChanged: {
        if (visible) {
            Qt.callLater(() => undoButton.forceActiveFocus(Qt.TabFocusReason));
        } else if (keyboardWasHere) {
            keyboardWasHere = false;
            keyboardLeft(keyboardRinged);
        }
    }

    // Whether the keyboard was last on one of the buttons: kept while the focus goes to no
    // control, as it does when the banner hides with it.
    property bool keyboardWasHere: false
    property bool keyboardRinged: false
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        const focused = focusedItem;
        if (focused === null || !focused.visible)
            return;
        if (focused === undoButton || focused === dismissButton) {
            keyboardWasHere = true;
            keyboardRinged = focused.visualFocus === true;
        } else if (focused.activeFocusOnTab) {
            keyboardWasHere = false;
        }
    }

    Row {
        id: row
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12

        Column {
            width: row.width - undoButton.width - dismissButton.width - 24
            spacing: 4

            // The title and the countdown wrap rather than end in "…": the seconds left must
            // read whole beside the buttons of a narrow page.
            Text {
                objectName: "undoTitle"
                width: parent.width
                text: banner.presenter.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "undoSummary"
                width: parent.width
                text: banner.presenter.summary
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            // The names of what moved wrap too, within a path where need be: cut in the middle,
            // they no longer said which copy went.
            Text {
                objectName: "undoNames"
                width: parent.width
                visible: text !== ""
                text: banner.presenter.names
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
        KLButton {
            id: undoButton
            objectName: "undoOfferUndoButton"
            anchors.verticalCenter: parent.verticalCenter
            prominent: true
            text: banner.presenter.undoTitle
            enabled: banner.presenter.canUndo
            onClicked: banner.presenter.undo()
        }
        KLButton {
            id: dismissButton
            objectName: "undoDismissButton"
            anchors.verticalCenter: parent.verticalCenter
            text: banner.presenter.dismissTitle
            onClicked: banner.presenter.dismiss()
        }
    }
}

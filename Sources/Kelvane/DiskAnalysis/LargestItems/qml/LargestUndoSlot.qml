import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// After a move to the Trash: the green banner with the undo window's countdown and Undo, Open
// Trash and Dismiss; after an undo that left items behind, the orange line with Open Trash.
// The banner wins when both apply.
Item {
    id: slot

    required property LargestListPresenter presenter

    // The banner went while the keyboard was on it (Undo pressed, the offer dismissed or run
    // out): the view gives the focus a place to go.
    signal keyboardLeft()

    objectName: "largestUndoSlot"
    // From the presenter, not from the children's `visible`, which stays false while the slot
    // itself is hidden: an offer made after the view appeared would never show.
    implicitHeight: presenter.showsUndoBanner ? banner.implicitHeight
                                              : presenter.showsUndoFallback
                                                ? fallback.implicitHeight : 0

    Rectangle {
        id: banner
        objectName: "largestUndoBanner"
        width: parent.width
        visible: slot.presenter.showsUndoBanner
        onVisibleChanged: {
            if (visible) {
                slot.takeKeyboard();
            } else {
                if (hadKeyboard && !slot.keyboardIsOnAControl())
                    slot.keyboardLeft();
                hadKeyboard = false;
            }
        }

        // Whether the keyboard was last on one of the banner's buttons: kept while the focus
        // goes to no control, as it does when the banner hides with it.
        property bool hadKeyboard: false
        function noteKeyboard() {
            if (undoButton.activeFocus || openTrashButton.activeFocus || dismissButton.activeFocus)
                hadKeyboard = true;
            else if (slot.keyboardIsOnAControl())
                hadKeyboard = false;
        }
        implicitHeight: bannerRow.implicitHeight + 24
        radius: 12
        color: slot.presenter.undoFillColor
        border.width: 1
        border.color: slot.presenter.undoBorderColor

        // Side by side while the texts fit beside the buttons, else the buttons go below them,
        // as many to a line as fit: the countdown must read whole. Only implicit widths decide,
        // so no height feeds back into the layout.
        GridLayout {
            id: bannerRow
            x: 12
            y: 12
            width: parent.width - 24
            columns: stacksButtons ? 1 : 2
            columnSpacing: 12
            rowSpacing: 10

            readonly property real textsWidth: Math.max(undoTitle.implicitWidth,
                                                        undoSummary.implicitWidth)
            readonly property real buttonsInALine: undoButton.implicitWidth
                                                   + openTrashButton.implicitWidth
                                                   + dismissButton.implicitWidth
                                                   + 2 * buttons.columnSpacing
            readonly property bool stacksButtons: width - buttonsInALine - columnSpacing
                                                  < textsWidth

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    id: undoTitle
                    objectName: "largestUndoTitle"
                    Layout.fillWidth: true
                    text: slot.presenter.undoTitle
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    elide: Text.ElideRight
                }
                Text {
                    id: undoSummary
                    objectName: "largestUndoSummary"
                    Layout.fillWidth: true
                    text: slot.presenter.undoSummaryText
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    // One line: a height that followed the width would re-run the row's layout.
                    elide: Text.ElideRight
                }
            }
            GridLayout {
                id: buttons
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                columnSpacing: 12
                rowSpacing: 8
                columns: {
                    if (!bannerRow.stacksButtons || bannerRow.buttonsInALine <= bannerRow.width)
                        return 3;
                    const two = Math.max(undoButton.implicitWidth + openTrashButton.implicitWidth
                                         + columnSpacing, dismissButton.implicitWidth);
                    return two <= bannerRow.width ? 2 : 1;
                }

                LargestActionButton {
                    id: undoButton
                    objectName: "largestUndoButton"
                    onActiveFocusChanged: banner.noteKeyboard()
                    prominent: true
                    text: slot.presenter.undoButtonTitle
                    enabled: slot.presenter.canUndo
                    onClicked: slot.presenter.undo()
                }
                LargestActionButton {
                    id: openTrashButton
                    objectName: "largestUndoOpenTrashButton"
                    onActiveFocusChanged: banner.noteKeyboard()
                    text: slot.presenter.openTrashTitle
                    onClicked: slot.presenter.openTrash()
                }
                LargestActionButton {
                    id: dismissButton
                    objectName: "largestUndoDismissButton"
                    onActiveFocusChanged: banner.noteKeyboard()
                    text: slot.presenter.dismissTitle
                    onClicked: slot.presenter.dismissUndo()
                }
            }
        }
    }

    Rectangle {
        id: fallback
        objectName: "largestUndoFallback"
        width: parent.width
        visible: slot.presenter.showsUndoFallback
        implicitHeight: fallbackRow.implicitHeight + 20
        radius: 10
        color: slot.presenter.undoFallbackFillColor

        RowLayout {
            id: fallbackRow
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 10

            Text {
                objectName: "largestUndoFallbackText"
                Layout.fillWidth: true
                text: slot.presenter.undoFallbackText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            LargestActionButton {
                objectName: "largestFallbackOpenTrashButton"
                text: slot.presenter.openTrashTitle
                onClicked: slot.presenter.openTrash()
            }
        }
    }

    // The banner comes at the column's top until the layout places it, and the focus that Undo
    // takes on its coming scrolls the page there: placed (or moved by a card that leaves above
    // it), Undo is scrolled into view again while it holds the focus.
    onYChanged: {
        if (undoButton.activeFocus)
            revealUndo();
    }

    function revealUndo() {
        for (let view = slot.parent; view !== null; view = view.parent)
            ScrollReveal.reveal(undoButton, view, 12);
    }

    // The confirmed row goes and the keyboard's focus with it: the focus goes to Undo, which the
    // undo window leaves too little time to reach by Tab. An open dialog or menu keeps it (the
    // view asks again when the confirmation closes).
    function takeKeyboard() {
        if (banner.visible && !ItemTree.liesWithin(Window.activeFocusItem, Overlay.overlay))
            undoButton.forceActiveFocus(Qt.TabFocusReason);
    }

    // Hidden with the focus, a button leaves the window's focus on no control.
    function keyboardIsOnAControl() {
        const focused = Window.activeFocusItem;
        return focused !== null && focused.activeFocusOnTab && focused.visible;
    }
}

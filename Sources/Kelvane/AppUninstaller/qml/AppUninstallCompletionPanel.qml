import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// After a removal: the check, what was removed and freed (counting up with a filling bar unless
// motion is reduced), what that means for the disk, what is left behind and the next actions.
// It scrolls nothing itself: its implicit height is its whole height, which the plan column
// gives it as part of the page or in a scrolling box of its own.
Item {
    id: panel

    required property AppUninstallCompletionPanelPresenter completion
    property real displayedFreed: completion.startFreedBytes
    property real fillFraction: completion.startFillFraction
    readonly property alias emptyTrashAlert: emptyTrashAlert

    // Undo has taken the keyboard: the column keeps the row of ways on, Undo among them, in view.
    signal undoOffered(Item actions)
    // The panel went while the keyboard was on one of its buttons (Undo done, another app or the
    // leftovers chosen): the workspace gives the keyboard a place to go on from, `ringed` when
    // it came from the keyboard rather than a click.
    signal keyboardLeft(bool ringed)

    objectName: "completionPanel"
    implicitHeight: body.implicitHeight

    onVisibleChanged: {
        if (visible) {
            showCompletion();
        } else if (keyboardWasHere) {
            keyboardWasHere = false;
            keyboardLeft(keyboardRinged);
        }
    }
    Component.onCompleted: if (visible) showCompletion()

    function showCompletion() {
        startCountUp();
        Qt.callLater(offerUndo);
    }

    // The undo offer lasts seconds and the panel may come far down the page: Undo takes the
    // keyboard as the panel comes, and the column that holds the panel keeps it in view.
    function offerUndo() {
        if (!visible || !undoButton.visible)
            return;
        undoButton.forceActiveFocus(Qt.TabFocusReason);
        undoOffered(actions);
    }

    // Whether the keyboard was last on one of the panel's buttons: kept while the focus goes to
    // no control, as it does when the panel hides with it.
    property bool keyboardWasHere: false
    property bool keyboardRinged: false
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: noteKeyboard()

    function noteKeyboard() {
        const focused = focusedItem;
        if (focused === null || !focused.visible)
            return;
        if (ItemTree.liesWithin(focused, panel)) {
            keyboardWasHere = true;
            keyboardRinged = focused.visualFocus === true;
        } else if (focused.activeFocusOnTab) {
            keyboardWasHere = false;
        }
    }

    function startCountUp() {
        countUp.stop()
        displayedFreed = completion.startFreedBytes
        fillFraction = completion.startFillFraction
        if (!completion.reduceMotion)
            countUp.start()
    }

    ParallelAnimation {
        id: countUp
        NumberAnimation {
            target: panel
            property: "displayedFreed"
            to: panel.completion.freedBytes
            duration: 1200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: panel
            property: "fillFraction"
            to: 1
            duration: 600
            easing.type: Easing.OutBack
        }
    }

    ColumnLayout {
        id: body
        width: panel.width
        spacing: 20

        Item {
            Layout.preferredHeight: 4
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80
            radius: 40
            color: Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "checkmark.circle.fill"
                color: Theme.green
                size: 56
                scale: panel.completion.checkScale
            }
        }
        Text {
            objectName: "completionTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: panel.completion.title
            font: Theme.heroHeadlineFont
            color: Theme.primaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "completionFreed"
            Layout.alignment: Qt.AlignHCenter
            text: panel.completion.bytesText(Math.round(panel.displayedFreed))
            font: Theme.roundedSemibold18Font
            color: Theme.primaryLabel
        }
        Rectangle {
            objectName: "completionBar"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            implicitHeight: 6
            radius: 3
            color: Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.28)
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * panel.fillFraction
                height: parent.height
                radius: 3
                color: Theme.green
            }
        }
        KLInlineExplanationCard {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            systemImage: "info.circle.fill"
            title: panel.completion.subtitle
            message: panel.completion.explanation
            tint: Theme.green
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            visible: panel.completion.leftoversText.length > 0
            implicitHeight: leftovers.implicitHeight + 24
            radius: 14
            color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.1)
            RowLayout {
                id: leftovers
                x: 12
                y: 12
                width: parent.width - 24
                Text {
                    Layout.fillWidth: true
                    text: panel.completion.leftoversText
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                AppUninstallerButton {
                    objectName: "viewLeftoversButton"
                    text: panel.completion.viewLeftoversTitle
                    onClicked: panel.completion.viewLeftovers()
                }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: panel.completion.bundlePath
            font.family: "monospace"
            font.pixelSize: Theme.captionFont.pixelSize
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
        }
        Flow {
            id: actions
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: panel.width - 48
            Layout.bottomMargin: 24
            spacing: 8

            AppUninstallerButton {
                id: removeAnother
                objectName: "removeAnotherButton"
                prominent: true
                text: panel.completion.removeAnotherTitle
                onClicked: panel.completion.removeAnother()
            }
            AppUninstallerButton {
                id: undoButton
                objectName: "undoButton"
                visible: panel.completion.showsUndo
                text: panel.completion.undoTitle
                onClicked: panel.completion.undo()
                // When the offer ends under the keyboard, the next way on takes it.
                onVisibleChanged: {
                    if (!visible && focus)
                        removeAnother.forceActiveFocus(panel.keyboardRinged ? Qt.TabFocusReason
                                                                            : Qt.OtherFocusReason);
                }
            }
            AppUninstallerButton {
                objectName: "emptyTrashButton"
                visible: panel.completion.showsEmptyTrash
                text: panel.completion.emptyTrashTitle
                onClicked: emptyTrashAlert.open()
            }
            AppUninstallerButton {
                objectName: "openTrashButton"
                visible: panel.completion.showsOpenTrash
                text: panel.completion.openTrashTitle
                onClicked: panel.completion.emptyOrOpenTrash()
            }
        }
    }

    AppUninstallerConfirmationDialog {
        id: emptyTrashAlert
        objectName: "emptyTrashAlert"
        title: panel.completion.emptyTrashAlertTitle
        message: panel.completion.emptyTrashAlertMessage
        cancelTitle: panel.completion.emptyTrashAlertCancel
        confirmTitle: panel.completion.emptyTrashAlertConfirm
        onConfirmed: panel.completion.emptyOrOpenTrash()
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// Preview Removal and the move of the selection to the Trash, side by side where they fit the
// section, else one under the other, so that neither reaches past the section's edge.
KLFitsHorizontally {
    id: actions

    // A selection's presenter: the copies' or the folders'.
    required property QtObject presenter
    required property string previewText
    required property string moveText
    property string previewObjectName
    property string moveObjectName

    signal moveRequested()

    // Preview Removal is off while the preview runs, which takes the keyboard's focus away
    // from it: once the preview has run, the focus goes to the move where the preview allows
    // it, else back to Preview Removal, ringed when the preview was started from the keys.
    // Focus taken to another control meanwhile stays there. Preview Removal, enabled again,
    // takes the focus back by itself, but as no key press would, without its ring.
    property bool previewHadKeyboard: false
    property bool previewWasRinged: false

    function settleKeyboard() {
        const focused = Window.activeFocusItem;
        if (focused !== null && focused !== previewButton && focused.activeFocusOnTab
                && focused.enabled)
            previewHadKeyboard = false;
        if (!previewHadKeyboard)
            return;
        const next = moveButton.enabled ? moveButton : previewButton.enabled ? previewButton : null;
        if (next === null)
            return;
        previewHadKeyboard = false;
        const reason = previewWasRinged ? Qt.TabFocusReason : Qt.OtherFocusReason;
        next.forceActiveFocus(reason);
        next.focusReason = reason;
    }

    Connections {
        target: actions.presenter

        function onOutputsChanged() {
            Qt.callLater(actions.settleKeyboard);
        }
    }

    spacing: 10
    columnSpacing: 8

    KLButton {
        id: previewButton
        objectName: actions.previewObjectName
        text: actions.previewText
        enabled: actions.presenter.isPreviewEnabled
        onClicked: {
            actions.previewHadKeyboard = activeFocus;
            actions.previewWasRinged = visualFocus;
            actions.presenter.previewRemoval();
        }
    }
    KLButton {
        id: moveButton
        objectName: actions.moveObjectName
        prominent: true
        tint: Theme.orange
        text: actions.moveText
        enabled: actions.presenter.isMoveEnabled
        onClicked: actions.moveRequested()
    }
    BusyIndicator {
        implicitWidth: 20
        implicitHeight: 20
        running: visible
        visible: actions.presenter.showsSpinner
        // Only the row shows it; its width counts in both arrangements, so hiding it never
        // changes which one fits.
        opacity: actions.inRow ? 1 : 0
    }
}

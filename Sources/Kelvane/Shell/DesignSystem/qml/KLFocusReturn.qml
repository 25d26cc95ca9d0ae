import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// Gives the keyboard's focus back, when `popup` closes, to the item that held it when the popup
// opened: Qt Quick leaves it on the window's content, from where Tab starts over. A popup that
// opened on top of it (a confirmation started from a menu) keeps the focus it took.
QtObject {
    id: focusReturn

    required property T.Popup popup
    property Item owner: null

    readonly property Connections watcher: Connections {
        target: focusReturn.popup

        function onAboutToShow() {
            const anchor = focusReturn.popup.parent;
            focusReturn.owner = anchor ? anchor.Window.activeFocusItem : null;
        }

        function onClosed() {
            const owner = focusReturn.owner;
            focusReturn.owner = null;
            if (owner !== null && owner.visible && !focusReturn.isInPopup(owner.Window.activeFocusItem))
                owner.forceActiveFocus(Qt.PopupFocusReason);
        }
    }

    function isInPopup(item) {
        for (let ancestor = item; ancestor !== null; ancestor = ancestor.parent) {
            if (ancestor === focusReturn.popup.Overlay.overlay)
                return true;
        }
        return false;
    }
}

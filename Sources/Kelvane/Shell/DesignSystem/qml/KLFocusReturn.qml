import QtQuick
import QtQuick.Templates as T

// Gives the keyboard's focus back, when `popup` closes, to the item that held it when the popup
// opened: Qt Quick leaves it on the window's content, from where Tab starts over. A control that
// took the focus meanwhile keeps it (a confirmation opened from a menu, an undo offer).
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
            if (owner === null || !owner.visible)
                return;
            const holder = owner.Window.activeFocusItem;
            if (holder === null || !holder.activeFocusOnTab)
                owner.forceActiveFocus(Qt.PopupFocusReason);
        }
    }
}

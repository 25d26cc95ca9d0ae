import QtQuick
import QtQuick.Templates as T
import Kelvane

// Gives the keyboard's focus back, when `popup` closes, to the item that held it when the popup
// opened: Qt Quick leaves it on the window's content, from where Tab starts over. A control that
// took the focus meanwhile keeps it (a confirmation opened from a menu, an undo offer). Closed
// from the keyboard, the focus comes back as Tab would bring it, so its holder shows the ring;
// closed with the pointer, it comes back without one, as after a click.
QtObject {
    id: focusReturn

    required property T.Popup popup
    property Item owner: null

    readonly property LastPressOrigin lastPress: LastPressOrigin {}

    readonly property Connections watcher: Connections {
        target: focusReturn.popup

        function onAboutToShow() {
            const anchor = focusReturn.popup.parent;
            focusReturn.owner = anchor ? anchor.Window.activeFocusItem : null;
            focusReturn.lastPress.window = anchor ? anchor.Window.window : null;
        }

        function onClosed() {
            const owner = focusReturn.owner;
            const fromKeyboard = focusReturn.lastPress.fromKeyboard;
            focusReturn.owner = null;
            focusReturn.lastPress.window = null;
            if (owner === null || !owner.visible)
                return;
            const reason = fromKeyboard ? Qt.TabFocusReason : Qt.PopupFocusReason;
            const holder = owner.Window.activeFocusItem;
            // In an ApplicationWindow Qt Quick itself hands the focus back to the owner, always
            // with the popup's reason; a control's reason can be told anew.
            if (holder === owner && owner.focusReason !== undefined)
                owner.focusReason = reason;
            else if (holder === null || !holder.activeFocusOnTab)
                owner.forceActiveFocus(reason);
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// The menu every screen opens: the theme's surface and entries, and always inside the window
// (a menu that would run past an edge is moved in, 8 from it). Fill it with KLMenuItem and
// KLMenuSeparator; entries made from actions are KLMenuItems too. `popupBelow(button)` opens it
// under a button, its trailing edge on the button's. It is as wide as its widest entry, so that
// no entry is cut short in a language with long words.
Menu {
    id: menu

    margins: 8
    padding: 4
    delegate: KLMenuItem {}
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            widestEntryWidth + leftPadding + rightPadding)

    readonly property real widestEntryWidth: {
        let widest = 0;
        for (let index = 0; index < count; ++index) {
            const entry = itemAt(index);
            if (entry)
                widest = Math.max(widest, entry.implicitWidth);
        }
        return Math.ceil(widest);
    }

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: menu
    }

    background: Rectangle {
        implicitWidth: 200
        radius: 8
        color: Theme.controlBackground
        border.width: 1
        border.color: Theme.separator
    }

    function popupBelow(button) {
        menu.popup(button, button.width - menu.width, button.height + 4);
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A group card's menu button (Auto-select, Status): the presenter's entries, in their order, in
// the menu it opens; `triggered` names the chosen entry.
KLMenuButton {
    id: button

    property var entries

    signal triggered(string id)

    // At least 300 wide, and as wide as its widest entry (KLMenu), so no title is cut short.
    menu.width: Math.max(300, menu.implicitWidth)

    Repeater {
        model: button.entries

        // A separator row is an inert hairline entry, so the rows keep the model's order.
        KLMenuItem {
            id: entry
            required property var model
            objectName: model.isSeparator ? "menuSeparator" : "menuEntry_" + model.id
            text: model.title
            enabled: model.isEnabled
            implicitHeight: model.isSeparator ? 7 : 30
            Accessible.ignored: model.isSeparator
            onTriggered: button.triggered(model.id)

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: entry.width
                height: 1
                visible: entry.model.isSeparator
                color: Theme.separator
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// The drop-down every screen picks a value with: the theme's control surface light or dark, its
// list in the KLMenu style, as wide as its widest entry so none is cut short, and always inside
// the window (8 from its edges), the focus ring.
// The arrow keys step through the values, Space or Return opens the list and takes the entry
// under the keyboard, Escape closes it untouched. Give it an `Accessible.name`.
ComboBox {
    id: box

    implicitHeight: 26
    leftPadding: 8
    rightPadding: indicator.width + 14
    font: Theme.captionFont
    Accessible.role: Accessible.ComboBox
    Accessible.description: displayText

    contentItem: Text {
        text: box.displayText
        font: box.font
        color: Theme.primaryLabel
        opacity: box.enabled ? 1 : 0.45
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    indicator: SymbolIcon {
        x: box.width - width - 8
        y: (box.height - height) / 2
        symbol: "chevron.down"
        size: 12
        color: Theme.secondaryLabel
    }

    background: Rectangle {
        implicitWidth: 120
        radius: 6
        color: Theme.controlBackground
        border.width: 1
        border.color: box.pressed || box.popup.visible ? Theme.accent : Theme.separator
    }

    readonly property real entryPadding: 12
    // The one-line width of its widest entry, in its font.
    readonly property alias widestEntryWidth: widestEntry.textWidth

    ComboBoxWidestEntry {
        id: widestEntry
        comboBox: box
    }

    delegate: ItemDelegate {
        id: entry

        required property int index
        required property var model

        objectName: "comboBoxEntry" + index
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 28
        leftPadding: box.entryPadding
        rightPadding: box.entryPadding
        text: model[box.textRole !== "" ? box.textRole : "modelData"]
        font: box.font
        highlighted: box.highlightedIndex === index
        Accessible.role: Accessible.ListItem
        Accessible.name: text

        contentItem: Text {
            text: entry.text
            font: entry.font
            color: Theme.primaryLabel
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 5
            color: entry.highlighted || entry.hovered ? Theme.highlightFill : "transparent"
        }
    }

    popup: Popup {
        objectName: "comboBoxPopup"
        y: box.height + 4
        width: Math.max(box.width, widestEntry.textWidth + 2 * (box.entryPadding + padding))
        margins: 8
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Rectangle {
            radius: 8
            color: Theme.controlBackground
            border.width: 1
            border.color: Theme.separator
        }
    }

    KLFocusFrame {}
}

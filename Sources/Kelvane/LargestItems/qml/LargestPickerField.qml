import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A labelled menu picker of the filters: the label, then the drop-down filling the rest.
RowLayout {
    id: field

    property string label
    property alias model: box.model
    property alias currentIndex: box.currentIndex

    signal activated(int index)

    spacing: 6

    Text {
        text: field.label
        font: Theme.captionSemiboldFont
        color: Theme.secondaryLabel
    }
    ComboBox {
        id: box
        Layout.fillWidth: true
        font: Theme.captionFont
        Accessible.name: field.label
        onActivated: index => field.activated(index)
        KLFocusFrame {}
    }
}

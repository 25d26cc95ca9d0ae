import QtQuick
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
    KLComboBox {
        id: box
        objectName: "pickerBox"
        Layout.fillWidth: true
        Accessible.name: field.label
        onActivated: index => field.activated(index)
    }
}

import QtQuick
import QtQuick.Controls
import Kelvane

// A pop-up picker with its label beside it: a KLComboBox over `model` (rows with `textRole`
// and `valueRole`), showing the entry whose value is `currentValue`. Choosing an entry emits
// `picked` with its value; the owner stores it, and the shown entry follows the stored value.
Row {
    id: picker

    property string label
    property alias model: box.model
    property alias textRole: box.textRole
    property alias valueRole: box.valueRole
    property var currentValue
    property real maximumWidth: 320
    readonly property alias box: box

    signal picked(var value)

    spacing: 8

    Text {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        text: picker.label
        font: Theme.captionFont
        color: Theme.primaryLabel
        opacity: picker.enabled ? 1 : 0.45
    }

    KLComboBox {
        id: box
        objectName: "popUpPickerBox"
        width: Math.max(120, Math.min(implicitWidth, picker.maximumWidth - caption.width
                                      - picker.spacing))
        currentIndex: box.indexOfValue(picker.currentValue)
        Accessible.name: picker.label
        onActivated: index => {
            picker.picked(box.valueAt(index));
            box.currentIndex = Qt.binding(() => box.indexOfValue(picker.currentValue));
        }
        onCountChanged: box.currentIndex = Qt.binding(() => box.indexOfValue(picker.currentValue))
    }
}

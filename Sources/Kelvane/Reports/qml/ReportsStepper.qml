import QtQuick
import QtQuick.Layouts
import Kelvane

// A value with a minus and a plus button; the arrow keys step it too.
RowLayout {
    id: stepper

    property string name
    property string valueText

    signal stepped(int steps)

    spacing: 6

    ReportsButton {
        objectName: "stepDown"
        text: "\u2212"
        Accessible.name: stepper.name + " \u2212"
        onClicked: stepper.stepped(-1)
    }
    Text {
        objectName: "stepperValue"
        Layout.minimumWidth: 64
        horizontalAlignment: Text.AlignHCenter
        text: stepper.valueText
        font: Theme.captionSemiboldFont
        color: Theme.primaryLabel
    }
    ReportsButton {
        objectName: "stepUp"
        text: "+"
        Accessible.name: stepper.name + " +"
        onClicked: stepper.stepped(1)
    }
}

import QtQuick
import QtQuick.Layouts
import Kelvane

// The plan column before anything is chosen: the invitation of the mode, then the box "What you
// will see here" with its three lines.
ColumnLayout {
    id: empty

    required property AppUninstallPlanColumnPresenter plan

    objectName: "planEmptyState"
    spacing: 14

    KLContentStateCard {
        objectName: "planEmptyCard"
        Layout.fillWidth: true
        systemImage: empty.plan.emptySymbol
        title: empty.plan.emptyTitle
        message: empty.plan.emptyMessage
    }
    Rectangle {
        objectName: "planEmptyNext"
        Layout.fillWidth: true
        implicitHeight: lines.implicitHeight + 24
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.18)

        ColumnLayout {
            id: lines
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6

            Text {
                objectName: "planEmptyNextTitle"
                Layout.fillWidth: true
                text: empty.plan.emptyNextTitle
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Repeater {
                model: empty.plan.emptyNextLines
                Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

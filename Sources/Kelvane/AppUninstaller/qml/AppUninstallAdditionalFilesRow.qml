import QtQuick
import QtQuick.Layouts
import Kelvane

// A removed application's extra files that need manual review: how many, and the button that
// shows or hides them in the "Review First" section.
Rectangle {
    id: additional

    required property AppUninstallPlanColumnPresenter plan

    objectName: "additionalFilesRow"
    implicitHeight: content.implicitHeight + 20
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.16)

    RowLayout {
        id: content
        x: 10
        y: 10
        width: additional.width - 20
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "additionalFilesTitle"
                Layout.fillWidth: true
                text: additional.plan.additionalFilesTitle
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "additionalFilesMessage"
                Layout.fillWidth: true
                text: additional.plan.additionalFilesMessage
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        KLButton {
            objectName: "additionalFilesButton"
            text: additional.plan.additionalFilesButtonTitle
            onClicked: additional.plan.toggleAdditionalFiles()
        }
    }
}

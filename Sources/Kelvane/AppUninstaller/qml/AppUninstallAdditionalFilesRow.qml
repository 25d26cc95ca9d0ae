import QtQuick
import QtQuick.Layouts
import Kelvane

// The content of the additional-files row the overview shows for a removed application's
// leftovers: how many extra files need manual review, and the button that shows or hides them in
// the "Review First" section.
RowLayout {
    id: additional

    required property AppUninstallPlanColumnPresenter plan

    objectName: "additionalFilesRow"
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

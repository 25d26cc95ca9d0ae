import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Over the previous plan while the selected application's plan builds: a spinner, which
// application is being updated and that the old review stays until the new plan is ready.
Rectangle {
    id: card

    required property AppUninstallPlanColumnPresenter plan

    objectName: "planUpdatingCard"
    implicitWidth: Math.min(360, content.implicitWidth + 48)
    implicitHeight: content.implicitHeight + 48
    radius: 18
    color: Theme.isDark ? Qt.rgba(0.16, 0.16, 0.18, 0.86) : Qt.rgba(1, 1, 1, 0.86)
    border.width: 1
    border.color: Theme.separator

    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: card.width - 48
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: card.visible
        }
        Text {
            objectName: "planUpdatingTitle"
            Layout.fillWidth: true
            text: card.plan.updatingTitle
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "planUpdatingExplanation"
            Layout.fillWidth: true
            text: card.plan.updatingExplanation
            font: Theme.captionFont
            color: Theme.secondaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}

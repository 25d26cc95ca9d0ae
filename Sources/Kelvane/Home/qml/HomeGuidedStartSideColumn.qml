import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The guided start's side column: the first safe scan checklist while the first-run tip is
// active, then the card of what the first scan unlocks.
ColumnLayout {
    id: column

    required property HomeFirstRunPresenter presenter

    objectName: "guidedStartSideColumn"
    spacing: 14

    PanelSurface {
        objectName: "firstRunChecklistCard"
        Layout.fillWidth: true
        visible: column.presenter.showsChecklist
        cornerRadius: 20
        padding: 16

        contentItem: ColumnLayout {
            spacing: 12

            KLSectionHeaderRow {
                Layout.fillWidth: true
                title: column.presenter.checklistTitle
                message: column.presenter.checklistMessage

                Button {
                    objectName: "hideTipsButton"
                    flat: true
                    text: column.presenter.hideTipsTitle
                    Accessible.name: text
                    font: Theme.captionFont
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: Theme.secondaryLabel
                    }
                    background: Item {}
                    onClicked: column.presenter.hideOnboardingTips()
                    KLFocusFrame {}
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: column.presenter.checklist

                    HomeFirstRunChecklistRow {
                        required property var model
                        objectName: "checklistRow_" + model.id
                        Layout.fillWidth: true
                        title: model.title
                        message: model.message
                        systemImage: model.systemImage
                        tint: model.tint
                        status: model.status
                        statusTitle: model.statusTitle
                        badge: model.badge
                        actionTargets: model.actionTargets
                        actionTitles: model.actionTitles
                        actionSymbols: model.actionSymbols
                        onActionTriggered: target => column.presenter.performChecklistAction(target)
                    }
                }
            }
        }
    }

    HomeFirstRunPreviewsCard {
        Layout.fillWidth: true
        presenter: column.presenter
    }
}

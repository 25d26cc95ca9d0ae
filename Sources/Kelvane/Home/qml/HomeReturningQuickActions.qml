import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Other Workflows": the heading and the shortcut tiles in adaptive columns at least 200 wide.
PanelSurface {
    id: panel

    required property HomeReturningPresenter presenter

    objectName: "returningQuickActions"
    cornerRadius: 14
    visualState: "normal"
    padding: 14

    contentItem: ColumnLayout {
        spacing: 10

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.quickActionsTitle
            message: panel.presenter.quickActionsMessage
        }
        GridLayout {
            objectName: "quickActionGrid"
            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((width + columnSpacing) / (200 + columnSpacing)))
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: panel.presenter.quickActions
                delegate: HomeQuickActionCard {
                    required property string destination
                    required title
                    required subtitle
                    required systemImage
                    required isEnabled
                    objectName: "quickAction_" + destination
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 200
                    tint: Theme.secondaryLabel
                    style: "subdued"
                    onClicked: panel.presenter.openDestination(destination)
                }
            }
        }
    }
}

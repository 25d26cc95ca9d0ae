import QtQuick
import QtQuick.Layouts
import Kelvane

// Once access is ready: a folded "If files are still unavailable" section that keeps the App
// Management shortcuts at hand, then the last access check.
ColumnLayout {
    id: section

    required property AppUninstallerAccessPresenter access
    property bool expanded: false

    signal expansionToggled(bool expanded)

    objectName: "accessTroubleshooting"
    spacing: 4

    KLDisclosure {
        id: disclosure
        objectName: "accessTroubleshootingDisclosure"
        localization: section.access.localization
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        title: section.access.troubleshootingTitle
        subtitle: section.access.troubleshootingSubtitle
        expanded: section.expanded
        onExpandedChanged: if (expanded !== section.expanded) section.expansionToggled(expanded)

        ColumnLayout {
            width: parent.width
            spacing: 8

            Text {
                objectName: "accessTroubleshootingMessage"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: section.access.troubleshootingMessage
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: section.access.showsRuntimeHint
                text: section.access.runtimeHint
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            AppUninstallBroaderAccessHint {
                Layout.fillWidth: true
                access: section.access
            }
            GridLayout {
                id: grid
                objectName: "accessTroubleshootingActions"
                Layout.fillWidth: true
                // As many buttons of at least 170 points as fit share a row.
                columns: Math.max(1, Math.floor((width + columnSpacing) / (170 + columnSpacing)))
                columnSpacing: 8
                rowSpacing: 8

                Repeater {
                    model: section.access.troubleshootingActions

                    AppUninstallerButton {
                        required property int index
                        required property string title
                        required property bool isEnabled

                        objectName: "accessTroubleshootingAction" + index
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: title
                        enabled: isEnabled
                        onClicked: section.access.performTroubleshootingAction(index)
                    }
                }
            }
        }
    }
    Text {
        objectName: "accessTroubleshootingLastChecked"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        visible: text.length > 0
        text: section.access.lastCheckedText
        font: Theme.caption2Font
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
}

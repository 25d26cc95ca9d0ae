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
            // A store build that the system kept from removing a bundle: the way to the direct
            // build.
            Rectangle {
                objectName: "broaderAccessHint"
                Layout.fillWidth: true
                visible: section.access.showsBroaderAccessHint
                implicitHeight: hint.implicitHeight + 20
                radius: 10
                color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.2)

                ColumnLayout {
                    id: hint
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 8

                    RowLayout {
                        spacing: 6
                        SymbolIcon {
                            symbol: "link"
                            size: 12
                            color: Theme.blue
                        }
                        Text {
                            Layout.fillWidth: true
                            text: section.access.broaderAccessHintTitle
                            font: Theme.captionSemiboldFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: section.access.broaderAccessHintExplanation
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                    AppUninstallerButton {
                        objectName: "broaderAccessHintButton"
                        text: section.access.broaderAccessHintButtonTitle
                        onClicked: section.access.openDirectEditionPage()
                    }
                }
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

import QtQuick
import QtQuick.Layouts
import Kelvane

// The full introduction with its three numbered steps, or the short refresher card.
Item {
    id: slot

    required property AppUninstallerWorkspacePresenter workspace
    readonly property var texts: workspace.introTexts

    implicitHeight: workspace.introSlot === "full" ? full.implicitHeight : refresher.implicitHeight

    PanelSurface {
        anchors.fill: full
        visible: full.visible
        cornerRadius: 14
    }
    ColumnLayout {
        id: full
        objectName: "appUninstallerIntroduction"
        visible: slot.workspace.introSlot === "full"
        width: slot.width
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            Layout.margins: 14
            Layout.bottomMargin: 0
            title: slot.texts[0]
            message: slot.texts[1]

            AppUninstallerButton {
                objectName: "hideTipsButton"
                text: slot.workspace.hideTipsTitle
                onClicked: slot.workspace.hideTips()
            }
        }
        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            columns: Math.max(1, Math.min(3, Math.floor((slot.width - 28 + 10) / 190)))
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: 3

                delegate: Rectangle {
                    id: step

                    required property int index

                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: stepColumn.implicitHeight + 24
                    radius: 12
                    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.06 : 0.16)

                    ColumnLayout {
                        id: stepColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8

                        Rectangle {
                            implicitWidth: number.implicitWidth + 16
                            implicitHeight: number.implicitHeight + 8
                            radius: height / 2
                            color: Theme.accentFill
                            Text {
                                id: number
                                anchors.centerIn: parent
                                text: step.index + 1
                                font: Theme.captionSemiboldFont
                                color: "white"
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: slot.texts[2 + step.index * 2]
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                        Text {
                            Layout.fillWidth: true
                            text: slot.texts[3 + step.index * 2]
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.margins: 14
            Layout.topMargin: 0
            text: slot.texts[8]
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    KLInlineExplanationCard {
        id: refresher
        objectName: "appUninstallerRefresher"
        visible: slot.workspace.introSlot === "refresher"
        width: slot.width
        systemImage: "lightbulb.fill"
        title: slot.workspace.refresherTitle
        message: slot.workspace.refresherMessage
        tint: Theme.blue
        actions: [
            AppUninstallerButton {
                objectName: "showGuideButton"
                text: slot.workspace.showGuideTitle
                onClicked: slot.workspace.showGuide()
            }
        ]
    }
}

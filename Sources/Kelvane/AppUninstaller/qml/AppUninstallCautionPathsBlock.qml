import QtQuick
import QtQuick.Layouts
import Kelvane

// The content of the caution block the overview shows while the selection holds a caution
// path: a warning title, why, and the acknowledgement switch, with the block's orange outline
// laid over the overview's padding of 10 around it.
Item {
    id: block

    required property AppUninstallPlanColumnPresenter plan

    objectName: "cautionPathsBlock"
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Rectangle {
        objectName: "cautionPathsOutline"
        anchors.fill: parent
        anchors.margins: -10
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.22)
    }
    ColumnLayout {
        id: content
        width: parent.width
        spacing: 8

        RowLayout {
            spacing: 8
            SymbolIcon {
                symbol: "exclamationmark.triangle.fill"
                size: 14
                color: Theme.orange
            }
            Text {
                objectName: "cautionPathsTitle"
                Layout.fillWidth: true
                text: block.plan.cautionTitle
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "cautionPathsMessage"
            Layout.fillWidth: true
            text: block.plan.cautionMessage
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        KLSwitch {
            objectName: "cautionAcknowledgement"
            Layout.fillWidth: true
            text: block.plan.cautionAcknowledgementTitle
            value: block.plan.isCautionAcknowledged
            onToggledTo: value => block.plan.setCautionAcknowledged(value)
        }
    }
}

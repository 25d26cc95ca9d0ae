import QtQuick
import QtQuick.Layouts
import Kelvane

// Asks the user to confirm the caution paths in the selection: a warning title, why, and the
// acknowledgement switch, on an orange-tinted card. Shown while the selection holds one.
Rectangle {
    id: block

    required property AppUninstallPlanColumnPresenter plan

    objectName: "cautionPathsBlock"
    implicitHeight: content.implicitHeight + 20
    radius: 12
    color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.22)

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: block.width - 20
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

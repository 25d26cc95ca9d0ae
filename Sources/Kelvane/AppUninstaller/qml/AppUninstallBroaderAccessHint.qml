import QtQuick
import QtQuick.Layouts
import Kelvane

// A store build that the system kept from removing an application bundle: a light blue card
// that points to the direct build, with the button that opens its page. Shown only then.
Rectangle {
    id: card

    required property AppUninstallerAccessPresenter access

    objectName: "broaderAccessHint"
    visible: access.showsBroaderAccessHint
    implicitHeight: visible ? column.implicitHeight + 20 : 0
    radius: 10
    color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.2)

    ColumnLayout {
        id: column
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
                objectName: "broaderAccessHintTitle"
                Layout.fillWidth: true
                text: card.access.broaderAccessHintTitle
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "broaderAccessHintExplanation"
            Layout.fillWidth: true
            text: card.access.broaderAccessHintExplanation
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        AppUninstallerButton {
            objectName: "broaderAccessHintButton"
            text: card.access.broaderAccessHintButtonTitle
            onClicked: card.access.openDirectEditionPage()
        }
    }
}

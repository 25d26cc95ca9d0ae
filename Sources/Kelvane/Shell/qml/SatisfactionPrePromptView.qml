import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The question asked after a successful cleanup: a star, "Are you happy with the result?" and
// two answers. It only reports the answer; its host decides what follows and when it goes.
Control {
    id: card

    required property Localizer localization

    signal satisfied()
    signal notQuite()

    padding: 12

    SatisfactionPrePromptPresenter {
        id: presenter
        localization: card.localization
        dark: Theme.isDark
    }

    background: Rectangle {
        objectName: "prePromptFill"
        radius: 14
        color: presenter.fillColor
        border.width: 1
        border.color: presenter.borderColor
    }

    contentItem: RowLayout {
        spacing: 12

        SymbolIcon {
            objectName: "prePromptIcon"
            Layout.alignment: Qt.AlignVCenter
            symbol: presenter.iconSymbol
            color: Theme.accent
            size: 20
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "prePromptQuestion"
                text: presenter.questionText
                font: presenter.questionFont
                color: Theme.primaryLabel
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RowLayout {
                spacing: 8

                Button {
                    objectName: "prePromptYes"
                    text: presenter.yesText
                    font: Theme.captionSemiboldFont
                    highlighted: true
                    leftPadding: 10
                    rightPadding: 10
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitHeight: 22
                        radius: 6
                        color: Theme.accentFill
                        opacity: parent.down ? 0.8 : 1
                    }
                    Accessible.name: presenter.yesText
                    onClicked: card.satisfied()
                    KLFocusFrame {}
                }
                Button {
                    objectName: "prePromptNotQuite"
                    text: presenter.notQuiteText
                    font: Theme.captionFont
                    leftPadding: 10
                    rightPadding: 10
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: Theme.primaryLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitHeight: 22
                        radius: 6
                        color: parent.down ? Theme.separator : "transparent"
                        border.width: 1
                        border.color: Theme.separator
                    }
                    Accessible.name: presenter.notQuiteText
                    onClicked: card.notQuite()
                    KLFocusFrame {}
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }
}

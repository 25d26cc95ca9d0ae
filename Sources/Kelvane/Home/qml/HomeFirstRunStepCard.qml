import QtQuick
import QtQuick.Layouts
import Kelvane

// One step of the first session: its number in an accent capsule, the title and a subtitle that
// is never cut, on a card of the secondary label colour.
Item {
    id: card

    property int stepNumber
    property string title
    property string subtitle

    implicitWidth: 200
    implicitHeight: content.implicitHeight + 2 * presenter.padding
    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: subtitle

    HomeFirstRunStepCardPresenter {
        id: presenter
        dark: Theme.isDark
    }

    Rectangle {
        objectName: "stepCardSurface"
        anchors.fill: parent
        radius: presenter.cornerRadius
        color: presenter.surfaceFillColor
        border.width: 1
        border.color: presenter.outlineColor
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: presenter.padding
        spacing: 10

        Rectangle {
            objectName: "stepCardNumber"
            implicitWidth: numberLabel.implicitWidth + 16
            implicitHeight: numberLabel.implicitHeight + 8
            radius: height / 2
            color: presenter.numberFillColor

            Text {
                id: numberLabel
                anchors.centerIn: parent
                text: card.stepNumber
                font: presenter.numberFont
                color: presenter.numberColor
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "stepCardTitle"
            Layout.fillWidth: true
            text: card.title
            font: presenter.titleFont
            color: presenter.titleColor
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            objectName: "stepCardSubtitle"
            Layout.fillWidth: true
            text: card.subtitle
            font: presenter.subtitleFont
            color: presenter.subtitleColor
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}

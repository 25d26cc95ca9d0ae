import QtQuick
import QtQuick.Controls
import Kelvane

// One collected item: its name and size, and the button that takes it out of the collector.
Rectangle {
    id: chip

    required property GlobalCollectorBarPresenter presenter
    required property int index
    required property string path
    required property string name
    required property string sizeText

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: presenter.chipFillColor

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                objectName: "chipName"
                width: Math.min(implicitWidth, 180)
                text: chip.name
                textFormat: Text.PlainText
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "chipSize"
                text: chip.sizeText
                font: Theme.caption2Font
                color: Theme.secondaryLabel
            }
        }
        AbstractButton {
            objectName: "chipRemoveButton"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 16
            implicitHeight: 16
            Accessible.name: chip.name
            onClicked: chip.presenter.removeItem(chip.index, chip.path)
            // The strip scrolls only as asked: a chip reached with Tab is brought into it, so
            // that its focus is seen and the chips after it are made for Tab to reach.
            onActiveFocusChanged: {
                if (activeFocus && chip.ListView.view !== null)
                    chip.ListView.view.positionViewAtIndex(chip.index, ListView.Contain);
            }
            KLFocusFrame {
                cornerRadius: 8
            }

            contentItem: SymbolIcon {
                symbol: chip.presenter.chipRemoveSymbol
                color: Theme.secondaryLabel
                size: 14
                opacity: parent.down ? 0.6 : 1
            }
        }
    }
}

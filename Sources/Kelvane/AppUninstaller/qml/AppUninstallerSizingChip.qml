import QtQuick
import QtQuick.Controls
import Kelvane

// While sizes load: a small spinner until the total is known, then a short bar, beside
// "Sizing 7 / 20".
Row {
    id: chip

    required property AppUninstallerInventoryPresenter inventory

    spacing: 8

    BusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        visible: chip.inventory.sizingProgress < 0
        running: visible
        width: 16
        height: 16
    }
    ProgressBar {
        anchors.verticalCenter: parent.verticalCenter
        visible: chip.inventory.sizingProgress >= 0
        width: 54
        value: Math.max(0, chip.inventory.sizingProgress)
        Accessible.name: chip.inventory.sizingProgressText
    }
    Text {
        objectName: "sizingChipText"
        anchors.verticalCenter: parent.verticalCenter
        text: chip.inventory.sizingProgressText
        font: Theme.caption2SemiboldFont
        color: Theme.secondaryLabel
    }
}

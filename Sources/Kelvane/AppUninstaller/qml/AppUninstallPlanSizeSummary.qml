import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The hero's size block: the reference label, the one large figure or the loading pill, the
// verified line after a preview, the tiles, and the found-files count of removed leftovers.
ColumnLayout {
    id: size

    required property AppUninstallPlanOverviewPresenter presenter

    objectName: "planSizeSummary"
    spacing: 6

    Text {
        objectName: "sizeLabel"
        text: size.presenter.sizeLabel
        font: Theme.caption2Font
        color: Theme.secondaryLabel
    }
    Text {
        objectName: "sizeFigure"
        visible: !size.presenter.showsSizeLoadingPill
        text: size.presenter.sizeFigure
        font.family: Theme.roundedBold20Font.family
        font.weight: Font.Bold
        font.pixelSize: size.presenter.sizeFigurePixelSize
        color: Theme.primaryLabel
    }
    Rectangle {
        objectName: "sizeLoadingPill"
        visible: size.presenter.showsSizeLoadingPill
        implicitWidth: pill.implicitWidth + 20
        implicitHeight: pill.implicitHeight + 12
        radius: height / 2
        color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.16)

        Row {
            id: pill
            anchors.centerIn: parent
            spacing: 6

            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 14
                implicitHeight: 14
                running: parent.parent.visible
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: size.presenter.sizeLoadingText
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
            }
        }
    }
    Text {
        objectName: "verifiedContext"
        visible: text.length > 0
        text: size.presenter.verifiedContext
        font: Theme.caption2Font
        color: Theme.secondaryLabel
    }
    KLFitsHorizontally {
        objectName: "sizeTiles"
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: size.presenter.sizeTiles
            delegate: DevCleanupMetricTile {
                required property string tileTitle
                required property string tileValue
                title: tileTitle
                value: tileValue
                fillOpacity: 0.22
            }
        }
    }
    Text {
        objectName: "foundFiles"
        visible: text.length > 0
        text: size.presenter.foundFilesText
        font: Theme.caption2Font
        color: Theme.secondaryLabel
    }
}

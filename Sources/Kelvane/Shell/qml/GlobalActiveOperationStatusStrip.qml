import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The first running operation, how many more run, and one Stop for the first that can be
// cancelled, on one line that fits the header row. As wide as offered, up to 520; nothing at all
// while no operation runs.
Item {
    id: strip

    required property var localization
    required property var statuses
    property real offeredWidth: 0

    signal cancel(string id)

    readonly property alias presenter: presenter

    GlobalActiveOperationStatusStripPresenter {
        id: presenter
        localization: strip.localization
        statuses: strip.statuses
        offeredWidth: strip.offeredWidth
        dark: Theme.isDark
        onCancel: id => strip.cancel(id)
    }

    objectName: "activeOperationStrip"
    visible: presenter.isShown
    implicitWidth: presenter.width
    implicitHeight: row.implicitHeight + 2 * presenter.verticalPadding

    SoftShadow {
        cornerRadius: presenter.cornerRadius
        radius: presenter.shadowRadius
        offsetY: presenter.shadowOffsetY
        color: presenter.shadowColor
    }
    Rectangle {
        anchors.fill: parent
        radius: presenter.cornerRadius
        color: presenter.backgroundColor
        border.width: 1
        border.color: presenter.strokeColor
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: presenter.horizontalPadding
        anchors.rightMargin: presenter.horizontalPadding
        anchors.topMargin: presenter.verticalPadding
        anchors.bottomMargin: presenter.verticalPadding
        spacing: presenter.rowSpacing

        BusyIndicator {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            running: strip.visible
        }
        Text {
            objectName: "stripTitle"
            // The title keeps its width; the detail beside it takes what is left.
            Layout.preferredWidth: implicitWidth
            Layout.minimumWidth: Math.min(implicitWidth, strip.width / 2)
            text: presenter.title
            font: presenter.titleFont
            color: Theme.primaryLabel
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            id: badge
            objectName: "stripBadge"
            visible: presenter.showsBadge
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: badgeText.implicitHeight + 4
            radius: height / 2
            color: presenter.badgeFillColor

            Text {
                id: badgeText
                anchors.centerIn: parent
                text: presenter.badgeText
                font: presenter.badgeFont
                color: presenter.secondaryTextColor
            }
        }
        Text {
            objectName: "stripDetail"
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            text: presenter.detail
            font: presenter.detailFont
            color: presenter.secondaryTextColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Button {
            id: stopButton
            objectName: "stripStopButton"
            visible: presenter.showsStopButton
            text: presenter.stopTitle
            font: Theme.captionSemiboldFont
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            onClicked: presenter.stop()
            KLFocusFrame {
                cornerRadius: 5
            }

            background: Rectangle {
                radius: 5
                color: stopButton.down ? Qt.darker(presenter.badgeFillColor, 1.4)
                                       : presenter.badgeFillColor
                border.width: 1
                border.color: presenter.strokeColor
            }

            contentItem: RowLayout {
                spacing: 4

                SymbolIcon {
                    symbol: presenter.stopSymbolName
                    size: 10
                    color: Theme.primaryLabel
                }
                Text {
                    text: presenter.stopTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                }
            }
        }
    }

    Accessible.role: Accessible.Grouping
    Accessible.name: presenter.title + ", " + presenter.detail
}

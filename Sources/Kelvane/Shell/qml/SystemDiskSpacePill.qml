import QtQuick
import QtQuick.Layouts
import Kelvane

// The free space of the system disk: the drive symbol and a usage bar in the tone's colour, then
// the free amount. The bar goes when the pill is offered less than the wide row needs.
TitlebarPillContainer {
    id: pill

    required property var localization
    property real freeBytes: 0
    property real totalBytes: 0
    property real freeRatio: 0
    property int tone
    property real availableWidth: 0

    readonly property alias presenter: presenter

    SystemDiskSpacePillPresenter {
        id: presenter
        localization: pill.localization
        freeBytes: pill.freeBytes
        totalBytes: pill.totalBytes
        freeRatio: pill.freeRatio
        tone: pill.tone
        dark: Theme.isDark
        wideRowImplicitWidth: wideRow.implicitWidth
        availableWidth: pill.availableWidth
    }

    objectName: "systemDiskSpacePill"
    tooltipText: presenter.helpText
    accessibilityLabelText: presenter.accessibilityLabelText
    accessibilityValueText: presenter.helpText
    contentWidth: presenter.showsWideRow ? wideRow.implicitWidth : compactRow.implicitWidth

    RowLayout {
        id: wideRow
        objectName: "wideRow"
        visible: presenter.showsWideRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: presenter.rowSpacing

        SymbolIcon {
            symbol: presenter.symbolName
            size: 12
            color: presenter.toneColor
        }
        Item {
            objectName: "usageBar"
            Layout.preferredWidth: presenter.usageBarWidth
            Layout.preferredHeight: presenter.usageBarHeight

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: presenter.trackColor
            }
            Rectangle {
                objectName: "usageBarFill"
                width: presenter.fillWidth
                height: parent.height
                radius: height / 2
                color: presenter.toneColor
            }
        }
        Text {
            objectName: "freeText"
            text: presenter.freeText
            font: presenter.textFont
            color: presenter.textColor
        }
    }
    RowLayout {
        id: compactRow
        objectName: "compactRow"
        visible: !presenter.showsWideRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: presenter.rowSpacing

        SymbolIcon {
            symbol: presenter.symbolName
            size: 12
            color: presenter.toneColor
        }
        Text {
            text: presenter.freeText
            font: presenter.textFont
            color: presenter.textColor
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Kelvane

// What the developer-cache cleanup can safely free: the broom in the tint, then the amount with
// its label, or the bare amount when the pill is offered less than that needs.
TitlebarPillContainer {
    id: pill

    required property var localization
    property real reclaimableBytes: 0
    property real safeProfileCount: 0
    property color tint
    property real availableWidth: 0

    readonly property alias presenter: presenter

    DevCleanupReclaimablePillPresenter {
        id: presenter
        localization: pill.localization
        reclaimableBytes: pill.reclaimableBytes
        safeProfileCount: pill.safeProfileCount
        tint: pill.tint
        dark: Theme.isDark
        wideRowImplicitWidth: wideRow.implicitWidth
        availableWidth: pill.availableWidth
    }

    objectName: "devCleanupReclaimablePill"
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
            color: pill.tint
        }
        Text {
            objectName: "titleText"
            text: presenter.titleText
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
            color: pill.tint
        }
        Text {
            text: presenter.compactText
            font: presenter.textFont
            color: presenter.textColor
        }
    }
}

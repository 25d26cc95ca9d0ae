import QtQuick
import Kelvane

// The Disk Map's sub-header: "Focus Mode: Disk Map" and the scan-state pill, in one row when
// it fits, else the pill under the label.
Item {
    id: focusHeader

    required property StorageCleanupWorkspacePresenter presenter

    readonly property real wideImplicitWidth: label.implicitWidth + 10 + pill.implicitWidth
    readonly property bool wide: presenter.usesWideFocusHeader

    objectName: "diskAnalysisFocusModeHeader"
    implicitHeight: wide ? Math.max(label.implicitHeight, pill.implicitHeight)
                         : label.implicitHeight + 6 + pill.implicitHeight

    Row {
        id: label
        objectName: "focusModeLabel"
        y: focusHeader.wide ? (focusHeader.height - height) / 2 : 0
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: focusHeader.presenter.focusModeSymbol
            color: Theme.secondaryLabel
            size: 12
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: focusHeader.presenter.focusModeText
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
    }

    DiskAnalysisScanStatePill {
        id: pill
        presenter: focusHeader.presenter
        x: focusHeader.wide ? focusHeader.width - width : 0
        y: focusHeader.wide ? (focusHeader.height - height) / 2 : label.height + 6
    }
}

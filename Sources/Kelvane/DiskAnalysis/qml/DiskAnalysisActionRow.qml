import QtQuick
import Kelvane

// The Large Files controls: the scan controls, then the collector pill and the scan-state
// pill at the far end when they fit in one row, else each under the controls.
Item {
    id: row

    required property StorageCleanupWorkspacePresenter presenter

    readonly property real wideImplicitWidth: controls.implicitWidth + 10
                                              + (bridgePill.visible ? bridgePill.implicitWidth + 10
                                                                    : 0)
                                              + statePill.implicitWidth
    readonly property bool wide: presenter.usesWideActionRow

    objectName: "diskAnalysisActionRow"
    implicitHeight: wide ? Math.max(controls.implicitHeight, statePill.implicitHeight)
                         : controls.implicitHeight + 8 + statePill.implicitHeight
                           + (bridgePill.visible ? 8 + bridgePill.implicitHeight : 0)

    Row {
        id: controls
        y: row.wide ? (row.height - height) / 2 : 0
        spacing: 10

        DiskAnalysisRunScanMenu {
            presenter: row.presenter
        }
        DiskAnalysisCancelButton {
            presenter: row.presenter
        }
    }

    DiskAnalysisScanStatePill {
        id: statePill
        presenter: row.presenter
        x: row.wide ? row.width - width : 0
        y: row.wide ? (row.height - height) / 2 : controls.height + 8
    }

    DiskAnalysisBridgePill {
        id: bridgePill
        presenter: row.presenter
        visible: presenter.showsBridgePill
        x: row.wide ? statePill.x - 10 - width : 0
        y: row.wide ? (row.height - height) / 2 : statePill.y + statePill.height + 8
    }
}

import QtQuick
import Kelvane

// The Disk Map's status row on a quiet rounded fill: the scan controls, then the latest finish,
// the discovered size and the collector count, beside the controls when it fits, else under
// them.
Rectangle {
    id: strip

    required property StorageCleanupWorkspacePresenter presenter

    readonly property real wideImplicitWidth: 20 + controls.implicitWidth + 8
                                              + latest.implicitWidth + 8
                                              + discovered.implicitWidth + 8
                                              + collector.implicitWidth
    readonly property bool wide: presenter.usesWideStatusStrip

    objectName: "diskAnalysisStatusStrip"
    radius: 10
    color: presenter.quietFillColor
    implicitHeight: 16 + (wide ? Math.max(controls.implicitHeight, figures.implicitHeight)
                               : controls.implicitHeight + 8 + figures.implicitHeight)

    Row {
        id: controls
        x: 10
        y: strip.wide ? (strip.height - height) / 2 : 8
        spacing: 8

        DiskAnalysisRunScanMenu {
            presenter: strip.presenter
        }
        DiskAnalysisCancelButton {
            presenter: strip.presenter
        }
    }

    Grid {
        id: figures
        objectName: "diskAnalysisStatusFigures"
        x: strip.wide ? strip.width - 10 - width : 10
        y: strip.wide ? (strip.height - height) / 2 : controls.y + controls.height + 8
        columns: strip.wide ? 3 : 1
        columnSpacing: 8
        rowSpacing: 2

        Text {
            id: latest
            objectName: "statusLatestText"
            text: strip.presenter.latestText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
        Text {
            id: discovered
            objectName: "statusDiscoveredText"
            text: strip.presenter.discoveredText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
        Text {
            id: collector
            objectName: "statusCollectorText"
            text: strip.presenter.collectorText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }
}

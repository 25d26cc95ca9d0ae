import QtQuick
import Kelvane

// "Collector ready: <count> · <size>" in mint, while the collector holds something.
KLPill {
    required property StorageCleanupWorkspacePresenter presenter

    objectName: "diskAnalysisBridgePill"
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    text: presenter.bridgePillText
    textColor: presenter.collectorTint
    fillColor: presenter.bridgePillFillColor
}

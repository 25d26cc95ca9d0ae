import QtQuick
import Kelvane

// "Scan is running…" in orange or "Scan is idle": only running against not running.
KLPill {
    required property StorageCleanupWorkspacePresenter presenter

    objectName: "diskAnalysisScanStatePill"
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    text: presenter.scanStatePillText
    textColor: presenter.scanStatePillTextColor
    fillColor: presenter.quietFillColor
}

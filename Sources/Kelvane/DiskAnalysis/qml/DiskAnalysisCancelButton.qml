import QtQuick
import QtQuick.Controls
import Kelvane

// Cancels the running scan; shown only while one runs.
Button {
    required property StorageCleanupWorkspacePresenter presenter

    objectName: "diskAnalysisCancelButton"
    visible: presenter.isScanning
    text: presenter.cancelTitle
    font: Theme.captionSemiboldFont
    onClicked: presenter.cancelScan()

    KLFocusFrame {}
}

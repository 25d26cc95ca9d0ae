import QtQuick
import QtQuick.Controls
import Kelvane

// "Run Scan": a prominent button as wide as its label, opening the three scans; disabled while
// one runs.
Button {
    id: button

    required property StorageCleanupWorkspacePresenter presenter

    objectName: "diskAnalysisRunScanMenu"
    text: presenter.runScanTitle
    enabled: !presenter.isScanning
    font: Theme.captionSemiboldFont
    leftPadding: 12
    rightPadding: 12
    Accessible.name: text
    onClicked: menu.open()

    contentItem: Row {
        spacing: 6
        opacity: button.enabled ? 1 : 0.6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: button.presenter.runScanSymbol
            color: "white"
            size: 12
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: "white"
        }
    }

    background: Rectangle {
        implicitHeight: 28
        radius: 6
        opacity: button.enabled ? 1 : 0.45
        color: Theme.accentFill
    }

    KLMenu {
        id: menu
        objectName: "diskAnalysisRunScanItems"
        y: button.height

        KLMenuItem {
            objectName: "runHomeScanItem"
            text: button.presenter.runHomeScanTitle
            onTriggered: button.presenter.runHomeScan()
        }
        KLMenuItem {
            objectName: "runDeveloperScanItem"
            text: button.presenter.runDeveloperScanTitle
            onTriggered: button.presenter.runDeveloperScan()
        }
        KLMenuItem {
            objectName: "runSystemScanItem"
            text: button.presenter.runSystemScanTitle
            onTriggered: button.presenter.runSystemScan()
        }
    }

    KLFocusFrame {
        cornerRadius: 6
    }
}

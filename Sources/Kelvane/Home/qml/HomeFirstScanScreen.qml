import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The very first scan running: a calm explanation, the scan status card, the live telemetry once
// the scanner has published it (a spinner until then), and beside or below it what the result
// will unlock.
Item {
    id: screen

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeFirstScanScreen"
    implicitWidth: presenter.mainCardWidth
    implicitHeight: arrangement.implicitHeight

    HomeFirstRunPresenter {
        id: presenter
        scan: screen.viewModel.scan
        onboarding: screen.viewModel.onboarding
        frame: screen.viewModel.frame
        settings: screen.viewModel.settings
        devCleanup: screen.viewModel.devCleanup
        localization: screen.viewModel.localization
        home: screen.home
        dark: Theme.isDark
        availableWidth: screen.width
    }

    GridLayout {
        id: arrangement
        objectName: "firstScanArrangement"
        anchors.left: parent.left
        anchors.right: parent.right
        columns: presenter.isFirstScanWide ? 2 : 1
        columnSpacing: 18
        rowSpacing: 18

        PanelSurface {
            objectName: "scanningPanel"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            cornerRadius: 20
            padding: 24

            contentItem: ColumnLayout {
                spacing: 16

                Text {
                    objectName: "scanningTitle"
                    Layout.fillWidth: true
                    text: presenter.scanningTitle
                    font: presenter.screenTitleFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "scanningSubtitle"
                    Layout.fillWidth: true
                    text: presenter.scanningSubtitle
                    font: presenter.screenSubtitleFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    HomeScanStatusCard {
                        Layout.fillWidth: true
                        home: screen.home
                        viewModel: screen.viewModel
                    }
                }
                PanelSurface {
                    objectName: "liveTelemetryPanel"
                    Layout.fillWidth: true
                    visible: presenter.showsLiveTelemetry
                    cornerRadius: 14
                    visualState: "loading"
                    padding: 14

                    contentItem: HomeLiveTelemetrySection {
                        home: screen.home
                        viewModel: screen.viewModel
                    }
                }
                PanelSurface {
                    objectName: "telemetryPlaceholder"
                    Layout.fillWidth: true
                    visible: !presenter.showsLiveTelemetry
                    cornerRadius: 16
                    visualState: "loading"
                    padding: 18

                    contentItem: ColumnLayout {
                        spacing: 10

                        BusyIndicator {
                            running: parent.visible
                            // The spinner's colour is `dark` in the Basic style and `text` in others.
                            palette.dark: Theme.secondaryLabel
                            palette.text: Theme.secondaryLabel
                        }
                        Text {
                            objectName: "waitingRuntimeText"
                            Layout.fillWidth: true
                            text: presenter.waitingRuntimeText
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
        HomeFirstRunPreviewsCard {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: !presenter.isFirstScanWide
            Layout.preferredWidth: presenter.isFirstScanWide ? presenter.previewsWidth : -1
            presenter: presenter
        }
    }
}

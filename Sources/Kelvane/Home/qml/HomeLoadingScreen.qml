import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Shown while the latest scan session is still being restored: a title, and a spinner with a
// word about the local history on a loading panel.
ColumnLayout {
    id: screen

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeLoadingScreen"
    spacing: 18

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
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        Text {
            objectName: "loadingTitle"
            Layout.fillWidth: true
            text: presenter.loadingTitle
            font: presenter.screenTitleFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "loadingSubtitle"
            Layout.fillWidth: true
            text: presenter.loadingSubtitle
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }

    PanelSurface {
        objectName: "loadingPanel"
        Layout.fillWidth: true
        cornerRadius: 20
        visualState: "loading"
        padding: 24

        contentItem: ColumnLayout {
            spacing: 14

            BusyIndicator {
                objectName: "loadingSpinner"
                running: screen.visible
                // The spinner's colour is `dark` in the Basic style and `text` in others.
                palette.dark: Theme.secondaryLabel
                palette.text: Theme.secondaryLabel
            }
            Text {
                objectName: "loadingMessage"
                Layout.fillWidth: true
                text: presenter.loadingMessage
                font: Theme.subheadlineFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
    }
}

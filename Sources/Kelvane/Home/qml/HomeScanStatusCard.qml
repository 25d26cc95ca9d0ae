import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What the last scan action did: the start's feedback banner while a scan runs, above the
// banner of the scan state with its next sensible actions.
ColumnLayout {
    id: card

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeScanStatusCard"
    spacing: 8

    HomeScanStatusCardPresenter {
        id: presenter
        home: card.home
        scan: card.viewModel.scan
        onboarding: card.viewModel.onboarding
        frame: card.viewModel.frame
        settings: card.viewModel.settings
        devCleanup: card.viewModel.devCleanup
        localization: card.viewModel.localization
    }

    KLStatusBanner {
        objectName: "scanStatusFeedbackBanner"
        Layout.fillWidth: true
        visible: presenter.showsFeedback
        tone: card.home.actionFeedbackTone
        title: card.home.actionFeedbackTitle
        message: card.home.actionFeedbackMessage
        actions: OverviewSourceActionButton {
            objectName: "scanStatusDismissButton"
            text: presenter.dismissTitle
            onClicked: presenter.dismissFeedback()
        }
    }

    KLStatusBanner {
        objectName: "scanStatusBanner"
        Layout.fillWidth: true
        tone: presenter.tone
        title: presenter.title
        message: presenter.message
        actions: Row {
            spacing: 8

            Repeater {
                model: presenter.buttons
                delegate: OverviewSourceActionButton {
                    required property string actionName
                    required property string title
                    required prominent
                    objectName: "scanStatusButton_" + actionName
                    text: title
                    onClicked: presenter.perform(actionName)
                }
            }
        }
    }
}

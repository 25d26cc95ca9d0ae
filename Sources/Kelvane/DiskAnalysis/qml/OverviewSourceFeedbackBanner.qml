import QtQuick
import QtQuick.Controls
import Kelvane

// The banner of the last start or choose action with its Dismiss button; hidden without one.
KLStatusBanner {
    id: banner

    required property ScanWorkspacePresenter presenter

    objectName: "feedbackBanner"
    visible: presenter.hasFeedback
    tone: presenter.feedbackTone
    title: presenter.feedbackTitle
    message: presenter.feedbackMessage
    actions: OverviewSourceActionButton {
        objectName: "feedbackDismissButton"
        text: banner.presenter.dismissTitle
        onClicked: banner.presenter.dismissFeedback()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The custom path card of the Overview and the Home screen: the stored folder in a field, the
// Choose… and Clear buttons, and a banner saying whether the folder can be scanned. The banner
// reads the disk again whenever the card is shown or the application comes back to the front.
// The host keeps the feedback of the choose action.
ColumnLayout {
    id: card

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization
    readonly property alias presenter: presenter

    signal feedbackProduced(var tone, string title, string message)
    signal feedbackCleared()

    objectName: "customPathCard"
    spacing: 8

    CustomPathCardPresenter {
        id: presenter
        scan: card.viewModel.scan
        localization: card.localization
        dark: Theme.isDark
        onFeedbackProduced: (tone, title, message) => card.feedbackProduced(tone, title, message)
        onFeedbackCleared: card.feedbackCleared()
    }

    Component.onCompleted: presenter.refresh()
    onVisibleChanged: if (visible) presenter.refresh()

    Connections {
        target: Qt.application
        function onStateChanged() {
            presenter.refresh();
        }
    }

    Text {
        objectName: "customPathTitle"
        Layout.fillWidth: true
        text: presenter.title
        font: Theme.captionSemiboldFont
        color: Theme.secondaryLabel
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Rectangle {
            objectName: "customPathField"
            Layout.fillWidth: true
            implicitHeight: pathText.implicitHeight + 16
            radius: 10
            color: presenter.fieldFillColor

            TextEdit {
                id: pathText
                objectName: "customPathText"
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                text: presenter.pathText
                font.family: "monospace"
                font.pixelSize: Theme.captionFont.pixelSize
                color: Theme.primaryLabel
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.NoWrap
                clip: true
                horizontalAlignment: TextEdit.AlignLeft
            }
        }
        OverviewSourceActionButton {
            objectName: "customPathChooseButton"
            text: presenter.chooseTitle
            onClicked: presenter.choose()
        }
        OverviewSourceActionButton {
            objectName: "customPathClearButton"
            visible: presenter.showsClear
            text: presenter.clearTitle
            onClicked: presenter.clearCustomPath()
        }
    }

    KLStatusBanner {
        objectName: "customPathBanner"
        Layout.fillWidth: true
        tone: presenter.bannerTone
        title: presenter.bannerTitle
        message: presenter.bannerMessage
    }
}

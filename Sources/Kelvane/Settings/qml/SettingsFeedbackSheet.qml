import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The feedback sheet of Settings: a message of at most the limit's characters, an optional name
// and e-mail, sent through crash reporting. Cancel and Submit both empty the three fields and
// close it; Escape cancels, Return submits while Submit is enabled.
Dialog {
    id: sheet

    required property var view
    readonly property SettingsViewPresenter presenter: view.presenter
    readonly property var labels: presenter.labels

    objectName: "settingsFeedbackSheet"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(700, (Overlay.overlay ? Overlay.overlay.width : 700) - 48)
    height: Math.min(580, (Overlay.overlay ? Overlay.overlay.height : 580) - 48)
    modal: true
    padding: 0
    visible: view.isCrashReportFeedbackFormShown
    closePolicy: Popup.CloseOnEscape
    focus: true
    onOpened: messageEditor.forceActiveFocus(Qt.TabFocusReason)
    // Escape closes the sheet as Cancel does.
    onClosed: view.clearFeedbackForm()

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: sheet
    }

    background: Rectangle {
        radius: 12
        color: Theme.isDark ? "#2a2a2c" : "#f6f6f6"
        border.width: 1
        border.color: Theme.separator
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened && !messageEditor.activeFocus
        onActivated: sheet.view.submitFeedback()
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 44
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: Qt.rgba(0.19, 0.69, 0.78, 0.16)
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0.48, 1, 0.08)
                }
            }

            ColumnLayout {
                id: header
                x: 22
                y: 22
                width: parent.width - 44
                spacing: 8

                Row {
                    spacing: 8

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "paperplane.fill"
                        size: 22
                        color: Theme.primaryLabel
                    }
                    Text {
                        objectName: "settingsFeedbackSheetTitle"
                        text: sheet.labels.sheetTitle
                        font: Theme.workspaceTitleFont
                        color: Theme.primaryLabel
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: sheet.labels.sheetSubtitle
                    font: Theme.calloutFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                Row {
                    spacing: 6

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "shield.lefthalf.filled.badge.checkmark"
                        size: 12
                        color: Theme.green
                    }
                    Text {
                        text: sheet.labels.sheetPrivacy
                        font: Theme.captionSemiboldFont
                        color: Theme.green
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }
        Flickable {
            id: formScroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: form.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            ColumnLayout {
                id: form
                x: 20
                y: 20
                width: formScroller.width - 40
                spacing: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    RowLayout {
                        Layout.fillWidth: true

                        Text {
                            text: sheet.labels.sheetMessage
                            font: Theme.sectionHeadlineFont
                            color: Theme.primaryLabel
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "settingsFeedbackCounter"
                            text: sheet.presenter.feedbackCounterText
                            font: Theme.captionFont
                            color: sheet.presenter.feedbackCounterAtLimit ? Theme.orange
                                                                          : Theme.secondaryLabel
                        }
                    }
                    ScrollView {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 160

                        KLTextArea {
                            id: messageEditor
                            objectName: "settingsFeedbackMessage"
                            text: sheet.view.crashReportFeedbackMessage
                            // Tab leaves the editor, as in every other field.
                            KeyNavigation.priority: KeyNavigation.BeforeItem
                            KeyNavigation.tab: nameField
                            Accessible.name: sheet.labels.sheetMessage
                            onTextChanged: {
                                if (text !== sheet.view.crashReportFeedbackMessage)
                                    sheet.view.crashReportFeedbackMessage = text;
                            }

                            Text {
                                objectName: "settingsFeedbackPlaceholder"
                                x: 16
                                y: 14
                                width: parent.width - 32
                                visible: sheet.presenter.feedbackPlaceholderShown
                                text: sheet.labels.sheetPlaceholder
                                font: Theme.calloutFont
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        text: sheet.labels.sheetContact
                        font: Theme.sectionHeadlineFont
                        color: Theme.primaryLabel
                    }
                    KLTextField {
                        id: nameField
                        objectName: "settingsFeedbackName"
                        Layout.fillWidth: true
                        placeholderText: sheet.labels.sheetName
                        text: sheet.view.crashReportFeedbackName
                        Accessible.name: sheet.labels.sheetName
                        onTextEdited: sheet.view.crashReportFeedbackName = text
                    }
                    KLTextField {
                        objectName: "settingsFeedbackEmail"
                        Layout.fillWidth: true
                        placeholderText: sheet.labels.sheetEmail
                        text: sheet.view.crashReportFeedbackEmail
                        Accessible.name: sheet.labels.sheetEmail
                        onTextEdited: sheet.view.crashReportFeedbackEmail = text
                    }
                }
                KLStatusBanner {
                    objectName: "settingsFeedbackSheetBanner"
                    Layout.fillWidth: true
                    visible: message !== ""
                    tone: sheet.view.settings.crashReportingFeedbackStatusTone
                    title: sheet.labels.feedbackStatus
                    message: sheet.view.settings.crashReportingFeedbackStatusMessage
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 14
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            spacing: 10

            Item {
                Layout.fillWidth: true
            }
            KLButton {
                objectName: "settingsFeedbackCancelButton"
                text: sheet.labels.cancel
                onClicked: sheet.view.clearFeedbackForm()
            }
            KLButton {
                objectName: "settingsFeedbackSubmitButton"
                prominent: true
                text: sheet.labels.submit
                enabled: sheet.presenter.feedbackSubmitEnabled
                onClicked: sheet.view.submitFeedback()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The guided start's main card: the headline with "Skip Guided Start", the source picker, the
// custom folder block, the notice slot, the recommended start and the steps of a first session.
PanelSurface {
    id: card

    required property HomeFirstRunPresenter presenter
    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "guidedStartMainCard"
    cornerRadius: 20
    padding: 24

    contentItem: ColumnLayout {
        spacing: 18

        // The headline with "Skip Guided Start" beside it while the headline keeps a readable
        // width there, else the button under it, rather than the headline squeezed into a column
        // a word or two wide (a small window at 150 % text).
        Item {
            id: header
            objectName: "guidedStartHeader"
            readonly property bool buttonBeside: width - skipButton.implicitWidth - 12 >= 360

            Layout.fillWidth: true
            implicitWidth: skipButton.implicitWidth
            implicitHeight: buttonBeside
                            ? Math.max(headline.implicitHeight, skipButton.implicitHeight)
                            : headline.implicitHeight + 12 + skipButton.implicitHeight

            ColumnLayout {
                id: headline
                width: header.buttonBeside ? header.width - skipButton.width - 12 : header.width
                spacing: 6

                Text {
                    objectName: "heroTitle"
                    Layout.fillWidth: true
                    text: card.presenter.heroTitle
                    font: card.presenter.heroFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "heroReassurance"
                    Layout.fillWidth: true
                    text: card.presenter.heroReassurance
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            OverviewSourceActionButton {
                id: skipButton
                objectName: "skipGuidedStartButton"
                x: header.buttonBeside ? header.width - width : 0
                y: header.buttonBeside ? 0 : headline.implicitHeight + 12
                text: card.presenter.skipTitle
                onClicked: card.presenter.skipGuidedStart()
            }
        }

        ColumnLayout {
            objectName: "sourcePicker"
            Layout.fillWidth: true
            spacing: 12

            AbstractButton {
                objectName: "homeSourceButton"
                Layout.fillWidth: true
                implicitHeight: homeCard.implicitHeight
                Accessible.name: card.presenter.homeSourceTitle
                onClicked: card.presenter.selectSource("home")
                KLFocusFrame {
                    cornerRadius: 14
                }

                contentItem: HomeFirstRunScanSourceCard {
                    id: homeCard
                    title: card.presenter.homeSourceTitle
                    subtitle: card.presenter.homeSourceSubtitle
                    pathHint: card.presenter.homeSourcePathHint
                    systemImage: "house.fill"
                    tint: card.presenter.homeSourceTint
                    isSelected: card.presenter.firstRunSourceRawValue === "home"
                    emphasis: "primary"
                    standsAlone: true
                }
            }
            RowLayout {
                spacing: 8

                Repeater {
                    model: [
                        { raw: "developer", symbol: "hammer.fill" },
                        { raw: "custom", symbol: "folder.fill.badge.plus" }
                    ]

                    OverviewSourceActionButton {
                        required property var modelData
                        objectName: modelData.raw + "SourceButton"
                        text: modelData.raw === "developer" ? card.presenter.developerSourceTitle
                                                            : card.presenter.customSourceTitle
                        symbol: modelData.symbol
                        font: Theme.subheadlineFont
                        opacity: card.presenter.firstRunSourceRawValue === modelData.raw ? 1 : 0.7
                        onClicked: card.presenter.selectSource(modelData.raw)
                    }
                }
            }
        }

        Control {
            objectName: "customFolderStatusBlock"
            Layout.fillWidth: true
            visible: card.presenter.showsCustomFolder
            padding: 14
            background: Rectangle {
                radius: 14
                color: card.presenter.customFolderFillColor
            }
            contentItem: CustomPathCard {
                viewModel: card.viewModel
                onFeedbackProduced: (tone, title, message) =>
                                    card.home.showActionFeedback(tone, title, message)
                onFeedbackCleared: card.home.dismissActionFeedback()
            }
        }

        KLStatusBanner {
            objectName: "guidedStartNotice"
            Layout.fillWidth: true
            visible: card.presenter.hasNotice
            tone: card.presenter.noticeTone
            title: card.presenter.noticeTitle
            message: card.presenter.noticeMessage
            actions: OverviewSourceActionButton {
                objectName: "noticeDismissButton"
                visible: card.presenter.isNoticeDismissible
                text: card.presenter.dismissTitle
                onClicked: card.presenter.dismissFeedback()
            }
        }

        KLHeroActionPanel {
            id: recommendation
            objectName: "recommendationPanel"
            Layout.fillWidth: true
            eyebrow: card.presenter.recommendationEyebrow
            title: card.presenter.recommendationTitle
            message: card.presenter.recommendationMessage
            tint: card.presenter.recommendationTint
            visualState: "focused"
            actions: GridLayout {
                readonly property real oneLineWidth: primaryButton.implicitWidth
                                                     + (chooseButton.visible
                                                        ? chooseButton.implicitWidth + 10 : 0)
                columns: oneLineWidth <= recommendation.availableWidth - 32 ? 2 : 1
                columnSpacing: 10
                rowSpacing: 10

                OverviewSourceActionButton {
                    id: primaryButton
                    objectName: "primaryStartButton"
                    OnboardingCoachMark.anchor: "homeStartScan"
                    prominent: true
                    text: card.presenter.primaryActionTitle
                    onClicked: card.presenter.startRecommendedScan()
                }
                OverviewSourceActionButton {
                    id: chooseButton
                    objectName: "chooseFolderButton"
                    visible: card.presenter.showsCustomFolder
                    text: card.presenter.chooseFolderTitle
                    onClicked: card.presenter.chooseCustomFolderFromGuidedStart()
                }
            }
        }

        Text {
            objectName: "guidedStartFootnote"
            Layout.fillWidth: true
            text: card.presenter.footnote
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            objectName: "firstRunSteps"
            Layout.fillWidth: true
            spacing: 10

            KLSectionHeaderRow {
                Layout.fillWidth: true
                title: card.presenter.stepsTitle
                message: card.presenter.stepsMessage
            }
            GridLayout {
                id: stepCards
                objectName: "stepCards"
                Layout.fillWidth: true
                // One row when every step card has room for its title on one line.
                columns: card.availableWidth >= stepRepeater.count * 180 ? stepRepeater.count : 1
                columnSpacing: 10
                rowSpacing: 10

                Repeater {
                    id: stepRepeater
                    model: card.presenter.steps

                    HomeFirstRunStepCard {
                        required property var model
                        objectName: "stepCard_" + model.number
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        stepNumber: model.number
                        title: model.title
                        subtitle: model.subtitle
                    }
                }
            }
        }
    }
}

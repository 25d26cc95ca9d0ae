import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The first finished scan, revealed once: its headline figures and the ways on. Every action
// ends the reveal.
ColumnLayout {
    id: screen

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeFirstResultScreen"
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
        availableWidth: screen.width
    }

    PanelSurface {
        objectName: "resultPanel"
        Layout.fillWidth: true
        cornerRadius: 20
        padding: 24

        contentItem: ColumnLayout {
            spacing: 16

            Text {
                objectName: "resultTitle"
                Layout.fillWidth: true
                text: presenter.resultTitle
                font: presenter.screenTitleFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "resultSubtitle"
                Layout.fillWidth: true
                text: presenter.resultSubtitle
                font: presenter.screenSubtitleFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            // Side by side while each card has its room (a large text scale in a small window
            // leaves less), else in rows.
            GridLayout {
                objectName: "resultMetrics"
                Layout.fillWidth: true
                columns: Math.max(1, Math.min(metricCards.count,
                                              Math.floor((width + 12) / (170 + 12))))
                columnSpacing: 12
                rowSpacing: 12

                Repeater {
                    id: metricCards

                    model: presenter.resultMetrics

                    MetricCard {
                        required property var model
                        objectName: "resultMetric_" + model.id
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: model.title
                        value: model.value
                        tint: model.tint
                    }
                }
            }
            // "Continue on Home" at the trailing edge while the buttons fit on one line; in a
            // narrower panel (a large text scale in a small window) they wrap.
            GridLayout {
                id: actions

                objectName: "resultActions"
                Layout.fillWidth: true
                columns: leadingActionsWidth + columnSpacing + continueHome.implicitWidth <= width
                         ? 2 : 1
                columnSpacing: 10
                rowSpacing: 10

                readonly property real leadingActionsWidth: openDiskMap.implicitWidth
                                                            + openLargest.implicitWidth
                                                            + leadingActions.spacing
                                                            + (openDevCleanup.visible
                                                               ? openDevCleanup.implicitWidth
                                                                 + leadingActions.spacing
                                                               : 0)

                Flow {
                    id: leadingActions

                    Layout.fillWidth: true
                    spacing: 10

                    OverviewSourceActionButton {
                        id: openDiskMap
                        objectName: "openDiskMapButton"
                        prominent: true
                        text: presenter.openDiskMapTitle
                        onClicked: presenter.openFirstResultDiskAnalysis("diskMap")
                    }
                    OverviewSourceActionButton {
                        id: openLargest
                        objectName: "openLargestButton"
                        text: presenter.openLargestTitle
                        onClicked: presenter.openFirstResultDiskAnalysis("largest")
                    }
                    OverviewSourceActionButton {
                        id: openDevCleanup
                        objectName: "openDevCleanupButton"
                        visible: presenter.showsDevCleanup
                        text: presenter.openDevCleanupTitle
                        onClicked: presenter.openFirstResultDevCleanup()
                    }
                }
                OverviewSourceActionButton {
                    id: continueHome
                    objectName: "continueHomeButton"
                    Layout.alignment: actions.columns === 2 ? Qt.AlignRight : Qt.AlignLeft
                    text: presenter.continueHomeTitle
                    onClicked: presenter.dismissFirstResult()
                }
            }
            TextEdit {
                objectName: "resultRoot"
                Layout.fillWidth: true
                text: presenter.resultRootText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.NoWrap
                clip: true
            }
        }
    }

    GridLayout {
        objectName: "resultCards"
        Layout.fillWidth: true
        // Adaptive columns at least 220 wide, 10 apart.
        columns: Math.max(1, Math.floor((width + 10) / (220 + 10)))
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: presenter.resultCards

            HomeQuickActionCard {
                required property var model
                objectName: "resultCard_" + model.id
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: model.title
                subtitle: model.subtitle
                systemImage: model.systemImage
                tint: model.tint
                style: "emphasized"
                onClicked: presenter.activateResultCard(model.id)
            }
        }
    }
}

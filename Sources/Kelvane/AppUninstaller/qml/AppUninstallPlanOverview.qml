import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The upper part of the plan column: the hero with the application's identity and size, then
// the blocks the presenter lists in their order (next step, preview issues, composition,
// summary cards, additional files, caution paths). The preview issues, the additional-files row
// and the caution paths belong to other views, which the plan column hands in as components.
ColumnLayout {
    id: overview

    required property AppUninstallerWorkspacePresenter workspace
    required property UninstallerSlice uninstaller
    required property Localizer localization
    property Component previewIssues
    property Component additionalFiles
    property Component cautionPaths
    readonly property AppUninstallPlanOverviewPresenter presenter: overviewPresenter

    spacing: overviewPresenter.spacing
    visible: overviewPresenter.hasPlan

    AppUninstallPlanOverviewPresenter {
        id: overviewPresenter
        uninstaller: overview.uninstaller
        workspace: overview.workspace
        localization: overview.localization
        dark: Theme.isDark
    }

    KLHeroActionPanel {
        objectName: "planHero"
        Layout.fillWidth: true
        eyebrow: overviewPresenter.heroEyebrow
        title: overviewPresenter.heroTitle
        message: overviewPresenter.heroMessage
        tint: overviewPresenter.heroTint
        visualState: "focused"
        supportingContent: KLFitsHorizontally {
            Layout.fillWidth: true
            spacing: overviewPresenter.spacing

            AppUninstallPlanIdentity {
                presenter: overviewPresenter
            }
            AppUninstallPlanSizeSummary {
                presenter: overviewPresenter
            }
        }
    }

    Repeater {
        model: overviewPresenter.blocks

        delegate: Loader {
            // The block's name.
            required property string text

            objectName: "overviewBlock-" + text
            Layout.fillWidth: true
            // A slot the plan column left empty takes no room.
            visible: text === "previewIssues" ? overview.previewIssues !== null
                   : text === "additionalFiles" ? overview.additionalFiles !== null
                   : text === "cautionPaths" ? overview.cautionPaths !== null
                   : true
            sourceComponent: text === "nextStep" ? nextStepCard
                           : text === "previewIssues" ? previewIssuesBlock
                           : text === "composition" ? compositionCard
                           : text === "summaryCards" ? summaryCards
                           : text === "additionalFiles" ? additionalFilesBlock
                           : cautionPathsBlock
        }
    }

    Component {
        id: nextStepCard

        KLInlineExplanationCard {
            objectName: "nextStepCard"
            systemImage: overviewPresenter.nextStepSymbol
            title: overviewPresenter.nextStepTitle
            message: overviewPresenter.nextStepMessage
            tint: overviewPresenter.nextStepTint
            actions: [
                BusyIndicator {
                    visible: overviewPresenter.nextStepShowsProgress
                    running: visible
                    implicitWidth: 20
                    implicitHeight: 20
                },
                KLFitsHorizontally {
                    objectName: "nextStepTiles"
                    visible: overviewPresenter.nextStepTiles.count > 0
                    spacing: 8

                    Repeater {
                        model: overviewPresenter.nextStepTiles
                        delegate: DevCleanupMetricTile {
                            required property string tileTitle
                            required property string tileValue
                            title: tileTitle
                            value: tileValue
                            fillOpacity: 0.22
                        }
                    }
                }
            ]
        }
    }

    Component {
        id: compositionCard

        AppUninstallPlanComposition {
            presenter: overviewPresenter
        }
    }

    Component {
        id: summaryCards

        ColumnLayout {
            objectName: "summaryCards"
            spacing: 10

            Repeater {
                model: overviewPresenter.summaryCards

                delegate: KLSeveritySummaryCard {
                    id: card

                    required property int index
                    required property var cardTone
                    required property string cardTitle
                    required property string cardMessage
                    required property var cardHighlights
                    required property bool hasAction
                    required property string actionTitle

                    objectName: "summaryCard"
                    Layout.fillWidth: true
                    tone: cardTone
                    title: cardTitle
                    message: cardMessage
                    highlights: cardHighlights
                    actions: AppUninstallerButton {
                        objectName: "summaryCardAction" + card.index
                        visible: card.hasAction
                        text: card.actionTitle
                        onClicked: overviewPresenter.performSummaryCardAction(card.index)
                    }
                }
            }
        }
    }

    Component {
        id: previewIssuesBlock

        Rectangle {
            objectName: "previewIssuesSlot"
            implicitHeight: previewIssuesLoader.implicitHeight + 20
            radius: 10
            color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.08)
            visible: previewIssuesLoader.item !== null

            Loader {
                id: previewIssuesLoader
                x: 10
                y: 10
                width: parent.width - 20
                sourceComponent: overview.previewIssues
            }
        }
    }

    Component {
        id: additionalFilesBlock

        Rectangle {
            objectName: "additionalFilesSlot"
            implicitHeight: additionalFilesLoader.implicitHeight + 20
            radius: 12
            color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.06 : 0.16)
            visible: additionalFilesLoader.item !== null

            Loader {
                id: additionalFilesLoader
                x: 10
                y: 10
                width: parent.width - 20
                sourceComponent: overview.additionalFiles
            }
        }
    }

    Component {
        id: cautionPathsBlock

        Rectangle {
            objectName: "cautionPathsSlot"
            implicitHeight: cautionPathsLoader.implicitHeight + 20
            radius: 12
            color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.08)
            visible: cautionPathsLoader.item !== null

            Loader {
                id: cautionPathsLoader
                x: 10
                y: 10
                width: parent.width - 20
                sourceComponent: overview.cautionPaths
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "What We Found" on its card, with the first branch that holds: the loading card while the
// latest findings are rebuilt, the primary insight with its next views and key findings, the
// empty card, or the largest and recent visible items (the heading alone when neither has any).
PanelSurface {
    id: card

    required property OverviewResultPresenter result

    objectName: "overviewFindingsCard"
    cornerRadius: 16
    padding: 16

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            objectName: "findingsTitle"
            Layout.fillWidth: true
            text: card.result.findingsTitle
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            Accessible.role: Accessible.Heading
        }
        KLContentStateCard {
            objectName: "findingsLoading"
            Layout.fillWidth: true
            visible: card.result.showsLoading
            systemImage: card.result.loadingSymbol
            title: card.result.loadingTitle
            message: card.result.loadingMessage
        }
        ColumnLayout {
            objectName: "findingsInsight"
            Layout.fillWidth: true
            visible: card.result.showsInsight
            spacing: 14

            OverviewInsightPanel {
                Layout.fillWidth: true
                result: card.result
            }
            OverviewNextBestViews {
                Layout.fillWidth: true
                result: card.result
            }
            OverviewKeyFindingsList {
                Layout.fillWidth: true
                result: card.result
            }
        }
        KLContentStateCard {
            objectName: "findingsEmpty"
            Layout.fillWidth: true
            visible: card.result.showsEmptyState
            systemImage: card.result.emptySymbol
            title: card.result.emptyTitle
            message: card.result.emptyMessage
        }
        OverviewLargestItemsStrip {
            Layout.fillWidth: true
            visible: card.result.showsLargestItems
            result: card.result
        }
        OverviewRecentItemsList {
            Layout.fillWidth: true
            visible: card.result.showsRecentItems
            result: card.result
        }
    }
}

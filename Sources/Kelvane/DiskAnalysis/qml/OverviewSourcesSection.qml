import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Overview before any result: title, the permission step, the four source cards (home full
// width, the others in an adaptive grid), the custom path card while custom is selected, the
// feedback banner, the start row and the footnote. The cards block and the start button are the
// anchors of the Overview's tips, each shown above its anchor.
ColumnLayout {
    id: section

    required property ScanWorkspacePresenter presenter
    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization
    // The Overview's tip, whose cards sit in the rooms kept above their anchors.
    required property OnboardingCoachMarkOverlay coachMarkOverlay

    // An adaptive grid: as many columns of at least 210 as fit, sharing the width, but no more
    // columns than cards, so that a wide window widens the cards (room for a title and its badge
    // on one line) instead of leaving an empty column beside them.
    readonly property int gridColumns: Math.max(1, Math.min(Math.max(1, gridCards.count),
                                                            Math.floor((width + 10) / (210 + 10))))
    // Whole pixels, rounded down: the layout rounds each card up, and three cards a third of a
    // pixel wider would make the row two pixels wider than the section.
    readonly property real gridCardWidth: Math.floor((width - (gridColumns - 1) * 10)
                                                     / gridColumns)

    objectName: "overviewSourcesSection"
    spacing: 14

    Text {
        objectName: "sourcesTitle"
        Layout.fillWidth: true
        text: section.presenter.title
        font: Theme.workspaceTitleFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "sourcesSubtitle"
        Layout.fillWidth: true
        text: section.presenter.subtitle
        font: Theme.subheadlineFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }

    PermissionActionPlanPanel {
        objectName: "sourcesPermissionStep"
        Layout.fillWidth: true
        visible: section.presenter.showsPermissionStep
        plan: section.presenter.sourcesPermissionPlan
    }

    Text {
        objectName: "chooseSourceTitle"
        Layout.fillWidth: true
        text: section.presenter.chooseSourceTitle
        font: Theme.sectionHeadlineFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }

    // The source tip sits in this room under the heading, the cards moved down, so that it
    // covers neither the headings nor the cards it points at.
    OnboardingCoachMarkRoom {
        objectName: "sourceCardsTipRoom"
        room: section.coachMarkOverlay.roomAboveAnchorForTip("scanSource") - section.spacing
        tipIsSet: section.coachMarkOverlay.roomForTip("scanSource") > 0
    }

    ColumnLayout {
        objectName: "sourceCards"
        Layout.fillWidth: true
        spacing: 10
        OnboardingCoachMark.anchor: "scanSource"

        Repeater {
            model: section.presenter.homeSourceCards
            delegate: OverviewSourceCardButton {
                Layout.fillWidth: true
                presenter: section.presenter
            }
        }
        GridLayout {
            objectName: "sourceCardGrid"
            Layout.fillWidth: true
            columns: section.gridColumns
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                id: gridCards
                model: section.presenter.gridSourceCards
                delegate: OverviewSourceCardButton {
                    Layout.fillHeight: true
                    Layout.preferredWidth: section.gridCardWidth
                    presenter: section.presenter
                }
            }
        }
    }

    PanelSurface {
        objectName: "customPathPanel"
        Layout.fillWidth: true
        visible: section.presenter.isCustomSourceSelected
        cornerRadius: 14
        padding: 14

        contentItem: CustomPathCard {
            viewModel: section.viewModel
            localization: section.localization
            onFeedbackProduced: (tone, title, message) =>
                                section.presenter.showFeedback(tone, title, message)
            onFeedbackCleared: section.presenter.dismissFeedback()
        }
    }

    OverviewSourceFeedbackBanner {
        Layout.fillWidth: true
        presenter: section.presenter
    }

    // The start tip sits in this room over the start row, under the cards.
    OnboardingCoachMarkRoom {
        objectName: "startRowTipRoom"
        room: section.coachMarkOverlay.roomAboveAnchorForTip("scanStart") - section.spacing
        tipIsSet: section.coachMarkOverlay.roomForTip("scanStart") > 0
    }

    RowLayout {
        objectName: "startRow"
        Layout.fillWidth: true
        spacing: 10

        OverviewSourceActionButton {
            objectName: "startButton"
            text: section.presenter.startActionTitle
            prominent: true
            OnboardingCoachMark.anchor: "scanStart"
            onClicked: section.presenter.performStartAction()
        }
        OverviewSourceActionButton {
            objectName: "chooseCustomButton"
            visible: section.presenter.isCustomSourceSelected
            text: section.presenter.chooseCustomSecondaryTitle
            onClicked: section.presenter.chooseCustomFolderFromOverview()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Text {
        objectName: "permissionsFootnote"
        Layout.fillWidth: true
        text: section.presenter.permissionsFootnote
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
}

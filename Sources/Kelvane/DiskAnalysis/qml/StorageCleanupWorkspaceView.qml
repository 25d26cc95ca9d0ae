import QtQuick
import QtQuick.Layouts
import Kelvane

// The Disk Analysis workspace: the header with the tab picker, the rows of the active tab and
// the tab itself filling the rest, with the frame's coach mark over all of it. The shell keeps
// `selectedTabRawValue` equal to the stored tab; the presenter reads it leniently and writes
// only valid raw values back.
Item {
    id: view

    required property ShellViewModel viewModel
    property string selectedTabRawValue: "scan"
    property Localizer localization: viewModel.localization

    readonly property alias presenter: presenter
    // The rows above the tab and room for the tab's own list or map: in a short window (a large
    // text scale) the page scrolls rather than leaving the tab a sliver.
    readonly property real minimumPageHeight: stack.implicitHeight

    objectName: "storageCleanupWorkspaceView"

    StorageCleanupWorkspacePresenter {
        id: presenter
        scan: view.viewModel.scan
        cleanup: view.viewModel.cleanup
        onboarding: view.viewModel.onboarding
        settings: view.viewModel.settings
        duplicates: view.viewModel.duplicates
        localization: view.localization
        dark: Theme.isDark
        selectedTabRawValue: view.selectedTabRawValue
        availableWidth: stack.width
        wideHeaderImplicitWidth: header.wideImplicitWidth
        wideFocusHeaderImplicitWidth: focusHeader.wideImplicitWidth
        wideStatusStripImplicitWidth: statusStrip.wideImplicitWidth
        wideActionRowImplicitWidth: actionRow.wideImplicitWidth
        onSelectedTabRawValueChanged: view.selectedTabRawValue = selectedTabRawValue
    }

    // After the shell has bound the stored tab, so a pending request is not overwritten by it;
    // again whenever the shell shows the kept view once more, or first shows the view it built
    // ahead.
    Component.onCompleted: {
        if (visible)
            Qt.callLater(presenter.appeared);
    }
    onVisibleChanged: {
        if (visible)
            Qt.callLater(presenter.appeared);
    }

    OnboardingCoachMarkOverlay {
        id: coachMarkOverlay
        objectName: "diskAnalysisCoachMarkOverlay"
        anchors.fill: parent
        tip: presenter.coachMarkShownByDiskMap ? null : presenter.coachMarkTip
        placement: presenter.coachMarkPlacement
        onSkip: presenter.skipCoachMark()
        onNext: {
            presenter.advanceCoachMark();
            // The tour goes on with the Overview's own tip, whose cards may lie below the window's
            // edge: it comes into view as the Overview's next tip does.
            if (overviewPage.item !== null)
                overviewPage.item.coachMarkOverlay.revealNextTip();
        }
        onDone: presenter.finishCoachMark()
        onClose: presenter.finishCoachMark()

        ColumnLayout {
            id: stack
            objectName: "diskAnalysisStack"
            anchors.fill: parent
            spacing: presenter.stackSpacing

            DiskAnalysisHeader {
                id: header
                Layout.fillWidth: true
                presenter: view.presenter
            }

            // The tabs' tip sits in this room below them, the tab's content moved down, so that
            // it covers no heading or control.
            OnboardingCoachMarkRoom {
                objectName: "diskAnalysisCoachMarkRoom"
                room: coachMarkOverlay.roomBelowAnchor("diskAnalysisTabs") - stack.spacing
                tipIsSet: coachMarkOverlay.roomForTip("diskAnalysisTabs") > 0
            }

            Text {
                objectName: "diskAnalysisSubheader"
                Layout.fillWidth: true
                visible: text.length > 0
                text: presenter.subheaderText
                font: Theme.calloutFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }

            DiskAnalysisFocusModeHeader {
                id: focusHeader
                Layout.fillWidth: true
                visible: presenter.showsFocusHeader
                presenter: view.presenter
            }

            DiskAnalysisStatusStrip {
                id: statusStrip
                Layout.fillWidth: true
                visible: presenter.showsStatusStrip
                presenter: view.presenter
            }

            DiskAnalysisMetricGrid {
                Layout.fillWidth: true
                visible: presenter.showsMetricGrid
                presenter: view.presenter
            }

            DiskAnalysisActionRow {
                id: actionRow
                Layout.fillWidth: true
                visible: presenter.showsActionRow
                presenter: view.presenter
            }

            // The Overview and Large Files are built on their first visit and kept: a return
            // shows them as they were left instead of building their pages again. The Disk Map
            // lays its map out anew on every visit anyway, so it is not kept, and its tree of
            // tiles does not hold memory while the user is elsewhere.
            Item {
                id: tabContent
                objectName: "diskAnalysisTabContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 360

                readonly property Item item: [overviewPage, diskMapPage, largestPage][
                    presenter.selectedTabIndex].item

                TabPage {
                    id: overviewPage
                    index: 0
                    sourceComponent: overviewTab
                }
                TabPage {
                    id: diskMapPage
                    index: 1
                    keepsItem: false
                    sourceComponent: diskMapTab
                }
                TabPage {
                    id: largestPage
                    index: 2
                    sourceComponent: largestTab
                }
            }
        }
    }

    component TabPage: Loader {
        id: page

        required property int index
        property bool keepsItem: true
        readonly property bool selected: index === presenter.selectedTabIndex
        property bool kept: false

        anchors.fill: parent
        active: selected || kept
        visible: selected
        onLoaded: page.kept = page.keepsItem
    }

    Component {
        id: overviewTab

        ScanWorkspaceView {
            viewModel: view.viewModel
            localization: view.localization
            onWorkspaceSelectionRequested: tabRawValue => view.presenter.selectTab(tabRawValue)
        }
    }

    Component {
        id: diskMapTab

        DiskMapWorkspaceView {
            viewModel: view.viewModel
            localization: view.localization
            frameTip: view.presenter.coachMarkShownByDiskMap ? view.presenter.coachMarkTip : null
            onFrameTipSkipped: view.presenter.skipCoachMark()
            onFrameTipFinished: view.presenter.finishCoachMark()
        }
    }

    Component {
        id: largestTab

        // The frame's own header carries the tab picker, so the list shows its title alone.
        LargestListView {
            viewModel: view.viewModel
            localization: view.localization
            pageSizeOptions: [50, 120, 250, 500, 1000]
        }
    }
}

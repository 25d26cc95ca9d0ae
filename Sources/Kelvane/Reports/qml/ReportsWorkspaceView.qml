import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Reports screen: header, hero, operation banner, duplicate evidence, then the comparison
// area (timeline beside the preview, builder and results when wide, all stacked when narrow)
// or, before the first snapshot, the explainer. The presenter decides; this lays out.
Item {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization
    property string snapshotPendingDeletionID

    readonly property alias presenter: presenter
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller
    // The timeline beside a main column of at least 560.
    readonly property bool isWide: scroller.width - 36 >= 320 + 14 + 560

    objectName: "reportsWorkspaceView"

    ReportsWorkspacePresenter {
        id: presenter
        reports: view.viewModel.reports
        scan: view.viewModel.scan
        onboarding: view.viewModel.onboarding
        localization: view.localization
        dark: Theme.isDark
        snapshotPendingDeletionID: view.snapshotPendingDeletionID
        onSnapshotPendingDeletionIDChanged: view.snapshotPendingDeletionID
                                            = snapshotPendingDeletionID
    }

    // On every showing: the shell keeps the view, and may build it ahead, hidden.
    Component.onCompleted: {
        if (visible)
            presenter.appeared();
    }
    onVisibleChanged: {
        if (visible)
            presenter.appeared();
    }

    Flickable {
        id: scroller
        objectName: "reportsScroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: coachMarkOverlay.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        // The tip lies over the scrolled content, not over the viewport, so that it scrolls with
        // its anchor; it covers at least the viewport, so that a short page still has room below.
        OnboardingCoachMarkOverlay {
            id: coachMarkOverlay
            objectName: "reportsCoachMarkOverlay"
            width: scroller.width
            height: Math.max(scroller.height, sections.implicitHeight + 36)
            tip: presenter.hasCoachMark ? coachMarkTip : null
            maxWidth: 340
            minWidth: 250
            edgePadding: 18
            anchorGap: 12
            spotlightPadding: 7
            isPresented: true
            isSuppressed: false
            zIndex: 42
            onSkip: presenter.dismissCoachMark()
            onDone: presenter.dismissCoachMark()
            onClose: presenter.dismissCoachMark()

            OnboardingCoachMarkTip {
                id: coachMarkTip
                coachMarkID: "reportsSnapshot"
                anchorID: "reportsSnapshot"
                title: presenter.coachMarkTitle
                body: presenter.coachMarkBody
                progressText: presenter.coachMarkProgressText
                skip: OnboardingCoachMarkAction {
                    role: "skip"
                    title: presenter.coachMarkSkipTitle
                }
                done: OnboardingCoachMarkAction {
                    role: "done"
                    title: presenter.coachMarkDoneTitle
                    isDefault: true
                }
                close: OnboardingCoachMarkAction {
                    role: "close"
                    title: presenter.coachMarkCloseTitle
                }
            }

            ColumnLayout {
                id: sections
                objectName: "reportsSections"
                x: 18
                y: 18
                width: scroller.width - 36
                spacing: 14

                WorkspaceTitleBlock {
                    objectName: "reportsHeader"
                    Layout.fillWidth: true
                    title: presenter.screenTitle
                    subtitle: presenter.screenSubtitle
                }
                ReportsHeroPanel {
                    Layout.fillWidth: true
                    presenter: presenter
                    viewModel: view.viewModel
                }
                // The snapshot tip sits in this room below the hero, the panels moved down, so
                // that it covers none of them.
                OnboardingCoachMarkRoom {
                    objectName: "reportsCoachMarkRoom"
                    room: coachMarkOverlay.roomBelowAnchor("reportsSnapshot") - sections.spacing
                    tipIsSet: coachMarkOverlay.roomForTip("reportsSnapshot") > 0
                }
                KLStatusBanner {
                    objectName: "reportsOperationBanner"
                    Layout.fillWidth: true
                    visible: presenter.showsOperationStatus
                    tone: presenter.operationStatusTone
                    title: presenter.operationStatusTitle
                    message: presenter.operationStatusMessage
                }
                ReportsDuplicateEvidencePanel {
                    Layout.fillWidth: true
                    presenter: presenter
                    viewModel: view.viewModel
                }
                KLInlineExplanationCard {
                    objectName: "snapshotsExplainer"
                    Layout.fillWidth: true
                    visible: !presenter.hasSnapshots
                    systemImage: "clock.arrow.trianglehead.counterclockwise.rotate.90"
                    title: presenter.explainerTitle
                    message: presenter.explainerMessage
                    tint: presenter.baselineTint
                    actions: ReportsButton {
                        objectName: "explainerCaptureButton"
                        text: presenter.captureTitle
                        // The hero offers the same capture: this one is named with its card.
                        Accessible.name: text + " " + presenter.explainerTitle
                        prominent: true
                        enabled: presenter.canCapture
                        onClicked: view.viewModel.reports.captureReportSnapshot()
                    }
                }
                ReportsCardGrid {
                    objectName: "latestScanMetrics"
                    Layout.fillWidth: true
                    visible: !presenter.hasSnapshots && presenter.latestScanMetrics.count > 0
                    cards: presenter.latestScanMetrics
                }
                GridLayout {
                    id: comparisonArea
                    objectName: "comparisonArea"
                    Layout.fillWidth: true
                    visible: presenter.hasSnapshots
                    columns: view.isWide ? 2 : 1
                    columnSpacing: 14
                    rowSpacing: 14

                    // An item given its parent again goes to the end of its children, so the
                    // four are given it again in the order Tab is to take.
                    function placeInTabOrder() {
                        const order = view.isWide ? [timeline, changePreview, builder, results]
                                                  : [changePreview, builder, timeline, results];
                        for (const item of order) {
                            item.parent = null;
                            item.parent = comparisonArea;
                        }
                    }
                    Component.onCompleted: {
                        if (!view.isWide)
                            placeInTabOrder();
                    }
                    Connections {
                        target: view
                        function onIsWideChanged() {
                            comparisonArea.placeInTabOrder();
                        }
                    }

                    // Tab follows the children's order: the timeline leads as the column
                    // beside the others when wide, and comes after the builder, where it is
                    // drawn, when stacked.
                    ReportsSnapshotTimeline {
                        id: timeline
                        Layout.preferredWidth: view.isWide ? 320 : -1
                        Layout.fillWidth: !view.isWide
                        Layout.alignment: Qt.AlignTop
                        Layout.row: view.isWide ? 0 : 2
                        Layout.rowSpan: view.isWide ? 3 : 1
                        Layout.column: 0
                        presenter: presenter
                        viewModel: view.viewModel
                        onDeletionRequested: snapshotID => view.snapshotPendingDeletionID = snapshotID
                    }
                    ReportsChangePreview {
                        id: changePreview
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.row: 0
                        Layout.column: view.isWide ? 1 : 0
                        presenter: presenter
                    }
                    ReportsDiffBuilder {
                        id: builder
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.row: 1
                        Layout.column: view.isWide ? 1 : 0
                        presenter: presenter
                        viewModel: view.viewModel
                    }
                    ReportsComparisonResults {
                        id: results
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.row: view.isWide ? 2 : 3
                        Layout.column: view.isWide ? 1 : 0
                        presenter: presenter
                        viewModel: view.viewModel
                    }
                }
            }
        }
    }

    ReportsDeleteDialog {
        presenter: presenter
        onDismissed: view.snapshotPendingDeletionID = ""
    }
}

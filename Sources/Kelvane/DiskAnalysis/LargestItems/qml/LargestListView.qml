import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Large Files tab of Disk Analysis: one scrolling column on the panel surface with the
// header, the cleanup-semantics card, the staged filters, the metrics, the collector bridge
// (the bulk-selection bar while rows are selected), the undo offer, the query error, the results
// header, the list with its footer row and empty state, and the cleanup history; the tab's tips
// over all of it and the confirmation of a one-item cleanup. The selection and the pending
// cleanup live in the presenter and go with the view.
PanelSurface {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization
    // The raw value of the Disk Analysis tab when the container binds it; undefined shows no
    // workspace picker.
    property var workspaceSelection
    property var pageSizeOptions: [50, 120, 250, 500, 1000]

    readonly property alias presenter: largestPresenter

    signal workspaceSelectionRequested(string rawValue)

    objectName: "largestListView"
    cornerRadius: 16
    visualState: "normal"

    LargestListPresenter {
        id: largestPresenter
        scan: view.viewModel.scan
        cleanup: view.viewModel.cleanup
        onboarding: view.viewModel.onboarding
        settings: view.viewModel.settings
        localization: view.localization
        dark: Theme.isDark
        pageSizeOptions: view.pageSizeOptions
        availableWidth: sections.width - 24
        wideSearchRowImplicitWidth: filters.wideSearchRowImplicitWidth
        wideSelectionBarImplicitWidth: selectionBar.wideImplicitWidth
    }

    Component.onCompleted: largestPresenter.appeared()
    // A kept tab shown again.
    onVisibleChanged: {
        if (visible)
            largestPresenter.appeared();
    }

    contentItem: OnboardingCoachMarkOverlay {
        id: coachMarkOverlay
        objectName: "largestCoachMarkOverlay"
        tip: largestPresenter.coachMarkTip
        placement: largestPresenter.coachMarkPlacement
        maxWidth: 340
        minWidth: 250
        edgePadding: 18
        anchorGap: 12
        spotlightPadding: 7
        isPresented: true
        // In a short window the element a tip points at may lie below the tab's view, or fill
        // it with the room kept above it scrolled away: the card waits until the page is
        // scrolled to where it fits beside that element, rather than cover the page's top or the
        // element's own heading.
        isSuppressed: tip !== null && !cardFitsBesideAnchor
        zIndex: 42

        // The room above the element a tip points at: the card and its gap once the card shows
        // there, and as much while it waits for its anchor, so that the anchor stays put as the
        // card comes.
        function roomFor(anchorName) {
            return Math.max(roomAboveAnchor(anchorName),
                            isSuppressed ? roomForTip(anchorName) - edgePadding : 0);
        }
        onSkip: largestPresenter.skipCoachMark()
        onNext: largestPresenter.advanceCoachMark()
        onDone: largestPresenter.finishCoachMark()
        onClose: largestPresenter.finishCoachMark()

        Flickable {
            id: scroller
            objectName: "largestScroller"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 36
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
            }

            ColumnLayout {
                id: sections
                objectName: "largestSections"
                x: 18
                y: 18
                // Clear of the always-shown scroll bar.
                width: scroller.width - 36 - 8
                spacing: 14

                LargestListHeader {
                    Layout.fillWidth: true
                    presenter: largestPresenter
                    workspaceSelection: view.workspaceSelection
                    onWorkspaceSelectionRequested: rawValue =>
                                                   view.workspaceSelectionRequested(rawValue)
                }
                Text {
                    objectName: "largestSubtitle"
                    Layout.fillWidth: true
                    text: largestPresenter.subtitle
                    font: Theme.calloutFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                OnboardingCoachMarkRoom {
                    room: coachMarkOverlay.roomFor("largestSelection") - sections.spacing
                    tipIsSet: coachMarkOverlay.roomForTip("largestSelection") > 0
                }
                KLInlineExplanationCard {
                    objectName: "largestCleanupSemanticsCard"
                    OnboardingCoachMark.anchor: "largestSelection"
                    Layout.fillWidth: true
                    systemImage: "scope"
                    title: largestPresenter.cleanupSemanticsTitle
                    message: largestPresenter.cleanupSemanticsMessage
                    tint: largestPresenter.orangeTint
                }
                OnboardingCoachMarkRoom {
                    room: coachMarkOverlay.roomFor("largestFilters") - sections.spacing
                    tipIsSet: coachMarkOverlay.roomForTip("largestFilters") > 0
                }
                LargestFiltersPanel {
                    id: filters
                    Layout.fillWidth: true
                    presenter: largestPresenter
                    viewModel: view.viewModel
                }
                LargestMetricsStrip {
                    Layout.fillWidth: true
                    presenter: largestPresenter
                }
                LargestSelectionBar {
                    id: selectionBar
                    Layout.fillWidth: true
                    visible: largestPresenter.showsSelectionBar
                    presenter: largestPresenter
                    // The keyboard goes back to the row it left, rather than to nothing.
                    onSelectionLeft: list.forceActiveFocus(Qt.TabFocusReason)
                }
                KLInlineExplanationCard {
                    id: collectorBridgeCard
                    objectName: "largestCollectorBridgeCard"
                    Layout.fillWidth: true
                    visible: largestPresenter.showsCollectorBridge
                    systemImage: "tray.full.fill"
                    title: largestPresenter.collectorBridgeTitle
                    message: largestPresenter.collectorBridgeMessage
                    tint: largestPresenter.mintTint
                }
                LargestUndoSlot {
                    id: undoSlot
                    Layout.fillWidth: true
                    visible: implicitHeight > 0
                    presenter: largestPresenter
                    onKeyboardLeft: list.forceActiveFocus(Qt.TabFocusReason)
                }
                Rectangle {
                    objectName: "largestErrorBanner"
                    Layout.fillWidth: true
                    visible: largestPresenter.showsErrorBanner
                    implicitHeight: errorText.implicitHeight + 20
                    radius: 10
                    color: largestPresenter.errorFillColor

                    Text {
                        id: errorText
                        objectName: "largestErrorText"
                        x: 10
                        y: 10
                        width: parent.width - 20
                        text: largestPresenter.errorText
                        font: Theme.captionFont
                        color: largestPresenter.errorColor
                        wrapMode: Text.Wrap
                    }
                }
                KLSectionHeaderRow {
                    objectName: "largestResultsHeader"
                    Layout.fillWidth: true
                    title: largestPresenter.resultsTitle
                    message: largestPresenter.resultsMessage
                    status: largestPresenter.rowCountText

                    Row {
                        spacing: 8

                        LargestActionButton {
                            objectName: "largestSelectVisibleButton"
                            text: largestPresenter.selectVisibleTitle
                            enabled: largestPresenter.canSelectVisible
                            onClicked: largestPresenter.selectVisible()
                        }
                        LargestActionButton {
                            objectName: "largestClearButton"
                            text: largestPresenter.clearShortTitle
                            enabled: largestPresenter.canClearSelection
                            onClicked: largestPresenter.clearSelection()
                        }
                    }
                }
                ListView {
                    id: list
                    objectName: "largestList"
                    Layout.fillWidth: true
                    // At least 360 high, at most the visible height, scrolling its own rows.
                    Layout.preferredHeight: Math.max(360, Math.min(contentHeight,
                                                                   scroller.height - 36))
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    keyNavigationEnabled: true
                    // The list has no highlight to show, but the view's invisible stand-in for one
                    // follows the current row, which keeps the keyboard's row in sight: moved at
                    // once, since at the default 400 px a second it grew to a row's width, drawing
                    // frames for seconds after the first rows came.
                    highlightMoveDuration: 0
                    highlightResizeDuration: 0
                    Accessible.role: Accessible.List
                    Accessible.name: largestPresenter.resultsTitle
                    model: largestPresenter.rows
                    delegate: LargestNodeRow {
                        width: ListView.view.width
                        presenter: largestPresenter
                    }
                    ScrollBar.vertical: ScrollBar {}

                    // A bar or card that comes or goes above the rows scrolls the page by as
                    // much, so that the rows stay under the pointer instead of moving the next
                    // row's check box there: anything above them while the page is scrolled into
                    // the rows, and, while their top shows, the selection bar and the collector
                    // card, which come with the first selected or collected row. The rest opens
                    // in place, as a tip's room does where its card shows.
                    property real laidOutY: 0
                    property real laidOutRoomOfRowBars: 0
                    property bool laidOutWithSelectionBar: false
                    property bool laidOutWithCollectorCard: false

                    function roomOfRowBars() {
                        return (largestPresenter.showsSelectionBar
                                ? selectionBar.height + sections.spacing : 0)
                                + (largestPresenter.showsCollectorBridge
                                   ? collectorBridgeCard.height + sections.spacing : 0);
                    }
                    // What the view opens with is laid out where it is, not scrolled away.
                    Component.onCompleted: {
                        laidOutWithSelectionBar = largestPresenter.showsSelectionBar;
                        laidOutWithCollectorCard = largestPresenter.showsCollectorBridge;
                    }
                    onYChanged: {
                        const shift = y - laidOutY;
                        const room = roomOfRowBars();
                        const barsCameOrWent =
                            laidOutWithSelectionBar !== largestPresenter.showsSelectionBar
                            || laidOutWithCollectorCard !== largestPresenter.showsCollectorBridge;
                        const roomShift = barsCameOrWent ? room - laidOutRoomOfRowBars : 0;
                        const topWas = sections.y + y - shift;
                        laidOutY = y;
                        laidOutRoomOfRowBars = room;
                        laidOutWithSelectionBar = largestPresenter.showsSelectionBar;
                        laidOutWithCollectorCard = largestPresenter.showsCollectorBridge;
                        if (scroller.contentY > topWas)
                            scroller.contentY = Math.max(0, scroller.contentY + shift);
                        else if (topWas < scroller.contentY + scroller.height)
                            scroller.contentY = Math.max(0, scroller.contentY + roomShift);
                        // The row the keyboard is on stays in view (a card that comes above it
                        // with the first collected row pushes it down); a control clicked in
                        // another row keeps the rows under the pointer.
                        if (currentItem !== null && currentItem.activeFocus)
                            ScrollReveal.reveal(currentItem, scroller, 12);
                    }

                    // A child of the list's content, which has no height without rows: placed
                    // in the middle of what the list shows.
                    KLContentStateCard {
                        objectName: "largestEmptyState"
                        x: (list.width - width) / 2
                        y: list.contentY + (list.height - height) / 2
                        width: Math.min(list.width, 460)
                        visible: largestPresenter.showsEmptyState
                        systemImage: largestPresenter.emptySymbol
                        title: largestPresenter.emptyTitle
                        message: largestPresenter.emptyMessage
                    }
                }
                // Below the list rather than its footer, so the Tab chain reaches it after the
                // rows (a footer comes before them).
                LargestListFooterRow {
                    Layout.fillWidth: true
                    presenter: largestPresenter
                    isInView: sections.y + y < scroller.contentY + scroller.height
                              && sections.y + y + height > scroller.contentY
                }
                LargestCleanupHistory {
                    Layout.fillWidth: true
                    visible: largestPresenter.showsHistory
                    presenter: largestPresenter
                }
            }
        }
    }

    CleanupConfirmationDialog {
        id: confirmationDialog
        presenter: largestPresenter.confirmation
    }
    // A closing dialog hands the focus back to the window, after the undo offer may have come.
    Connections {
        target: confirmationDialog

        function onClosed() {
            undoSlot.takeKeyboard();
        }
    }
}

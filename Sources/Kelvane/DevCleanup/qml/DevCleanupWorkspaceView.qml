import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Dev Cleanup workspace: the header with Refresh, the summary with the safe batch apply,
// the undo of the last move to the Trash, and the list: the ecosystem filter, the refresh
// banner, the metrics line and the risk sections with their profile cards (or the empty state).
// The presenter keeps the screen's view state; the properties below are the ones the workspace
// host hands every new Dev Cleanup view.
Item {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    // The starting view state; the presenter holds it from then on.
    property string expandedProfileIDs
    property string explanationPopoverProfileID
    property string ecosystemFilter: "all"
    property string guidedConfirmationProfileID
    property bool isGuidedConfirmationAcknowledged: false
    property bool isGuidedTechnicalDetailsExpanded: false
    property bool isGuidedConsequencesExpanded: false
    property bool isGuidedPathsExpanded: false
    property bool isBatchSafeApplyRunning: false

    readonly property alias presenter: presenter
    readonly property alias list: list
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: list
    // The rows above the list and room for the list: in a short window (a large text scale) the
    // page scrolls rather than leaving the list a sliver.
    readonly property real minimumPageHeight: pageColumn.implicitHeight + 2 * panel.padding
    readonly property alias guidedSheet: guidedSheet

    objectName: "devCleanupWorkspaceView"

    DevCleanupWorkspacePresenter {
        id: presenter
        devCleanup: view.viewModel.devCleanup
        cleanup: view.viewModel.cleanup
        settings: view.viewModel.settings
        onboarding: view.viewModel.onboarding
        permissionRecovery: view.viewModel.permissionRecovery
        localization: view.localization
        dark: Theme.isDark
        increasedContrast: Theme.increasedContrast
        ecosystemFilter: view.ecosystemFilter
        expandedProfileIDs: view.expandedProfileIDs
        guidedConfirmationProfileID: view.guidedConfirmationProfileID
        onGuidedApplyRequested: profileID => view.openGuidedApply(profileID)
    }

    Binding {
        target: view
        property: "isBatchSafeApplyRunning"
        value: presenter.isBatchApplyingSafeProfiles
    }
    Binding {
        target: view
        property: "explanationPopoverProfileID"
        value: presenter.explanationPopoverProfileID
    }
    Binding {
        target: view
        property: "ecosystemFilter"
        value: presenter.ecosystemFilter
    }
    Binding {
        target: view
        property: "expandedProfileIDs"
        value: presenter.expandedProfileIDs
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

    function giveUndoTheKeyboard(onlyFromNoControl) {
        const focused = Window.activeFocusItem;
        if (!undoButton.visible
                || (onlyFromNoControl && focused !== null && focused.activeFocusOnTab)
                || ItemTree.liesWithin(focused, Overlay.overlay))
            return;
        undoButton.forceActiveFocus(Qt.TabFocusReason);
    }

    // The guided review is its own sheet, one at a time; it clears its flags as it appears.
    function openGuidedApply(profileID) {
        view.guidedConfirmationProfileID = profileID;
    }

    onGuidedConfirmationProfileIDChanged: presentGuidedSheet()
    function presentGuidedSheet() {
        if (view.guidedConfirmationProfileID.length > 0)
            guidedSheet.open();
        else
            guidedSheet.close();
    }

    DevCleanupGuidedApplySheetView {
        id: guidedSheet
        devCleanup: view.viewModel.devCleanup
        localization: view.localization
        profileID: view.guidedConfirmationProfileID
        autoPrepareOnAppear: presenter.guidedAutoPrepareOnAppear
        onDismissed: view.guidedConfirmationProfileID = ""
        // An offer that came while the sheet was open gets the keyboard the sheet leaves on no
        // control.
        onClosed: Qt.callLater(view.giveUndoTheKeyboard, true)
        Component.onCompleted: view.presentGuidedSheet()
    }
    Binding {
        target: view
        property: "isGuidedConfirmationAcknowledged"
        value: guidedSheet.presenter.confirmationAcknowledged
    }
    Binding {
        target: view
        property: "isGuidedTechnicalDetailsExpanded"
        value: guidedSheet.presenter.technicalDetailsExpanded
    }
    Binding {
        target: view
        property: "isGuidedConsequencesExpanded"
        value: guidedSheet.presenter.consequencesExpanded
    }
    Binding {
        target: view
        property: "isGuidedPathsExpanded"
        value: guidedSheet.presenter.pathsExpanded
    }

    OnboardingCoachMarkOverlay {
        id: coachMarkOverlay
        objectName: "devCleanupCoachMarkOverlay"
        anchors.fill: parent
        tip: presenter.hasCoachMark ? coachMarkTip : null
        placement: presenter.coachMarkPlacement
        maxWidth: 340
        minWidth: 250
        edgePadding: 18
        anchorGap: 12
        spotlightPadding: 7
        isPresented: true
        isSuppressed: presenter.suppressesCoachMark
        zIndex: 42
        onSkip: presenter.dismissCoachMark()
        onDone: presenter.dismissCoachMark()
        onClose: presenter.dismissCoachMark()

        OnboardingCoachMarkTip {
            id: coachMarkTip
            coachMarkID: "devCleanupRiskReview"
            anchorID: "devCleanupRiskReview"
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
        PanelSurface {
            id: panel

            anchors.fill: parent
            cornerRadius: 16
            padding: 18

            contentItem: ColumnLayout {
                id: pageColumn

                spacing: 14

                GridLayout {
                    id: header
                    objectName: "devCleanupHeader"
                    readonly property bool wide: width >= titleBlock.implicitWidth
                                                 + refreshButton.implicitWidth + 12
                    Layout.fillWidth: true
                    columns: wide ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 8

                    ColumnLayout {
                        id: titleBlock
                        Layout.fillWidth: true
                        spacing: 6

                        Text {
                            objectName: "devCleanupTitle"
                            Layout.fillWidth: true
                            text: presenter.title
                            font: Theme.workspaceTitleFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                        Text {
                            Layout.fillWidth: true
                            text: presenter.subtitle
                            font: Theme.calloutFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "devCleanupLastRefresh"
                            Layout.fillWidth: true
                            text: presenter.lastRefreshText
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            elide: Text.ElideRight
                        }
                    }
                    LargestActionButton {
                        id: refreshButton
                        objectName: "devCleanupRefreshButton"
                        Layout.alignment: Qt.AlignTop | (header.wide ? Qt.AlignRight : Qt.AlignLeft)
                        text: presenter.refreshTitle
                        onClicked: presenter.refresh()
                    }
                }
                PermissionActionPlanPanel {
                    objectName: "devCleanupAccessStep"
                    Layout.fillWidth: true
                    visible: presenter.accessStep.hasPlan
                    plan: presenter.accessStep
                }
                DevCleanupSummaryCard {
                    Layout.fillWidth: true
                    presenter: presenter
                    // The risk-review tip sits in this room below the summary, under the counts
                    // and the batch apply it speaks of, the list moved down, so that it covers
                    // no control.
                    Layout.bottomMargin: coachMarkOverlay.roomBelowAnchor("devCleanupRiskReview")
                }
                KLStatusBanner {
                    objectName: "devCleanupUndoBanner"
                    Layout.fillWidth: true
                    visible: presenter.showsUndoBanner
                    tone: "success"
                    title: presenter.undoTitle
                    message: presenter.undoSummaryText
                    actions: LargestActionButton {
                        id: undoButton
                        objectName: "devCleanupUndoButton"
                        prominent: true
                        text: presenter.undoButtonTitle
                        onClicked: presenter.undoLastMove()
                    }
                    // The applied card leaves the list and the offer lasts seconds: Undo takes
                    // the keyboard as the offer comes (later, once the button is laid out),
                    // unless an open sheet or menu holds it.
                    onVisibleChanged: {
                        if (visible)
                            Qt.callLater(view.giveUndoTheKeyboard);
                    }
                }
                KLStatusBanner {
                    objectName: "devCleanupGoneNotice"
                    Layout.fillWidth: true
                    visible: presenter.showsGoneNotice
                    tone: "warning"
                    title: presenter.goneNoticeTitle
                    message: presenter.goneNoticeText
                }
                ListView {
                    id: list
                    objectName: "devCleanupList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 320
                    clip: true
                    spacing: 10
                    // The cards' own controls are the Tab stops; the arrows move the current card
                    // while the list itself holds the focus (after a click, or once the focused
                    // card left the list).
                    activeFocusOnTab: false
                    keyNavigationEnabled: false
                    // Every row stays built, so that Tab reaches the cards below the fold. Built
                    // as part of the view, at once, not as a cache: a cache builds its rows in the
                    // background, and a filter that emptied the list while one was still being
                    // built made the list cancel a row it no longer had (a Qt warning).
                    displayMarginBeginning: 100000
                    displayMarginEnd: 100000
                    boundsBehavior: Flickable.StopAtBounds
                    // The rows come a moment after the view is built, not while it is: the shell
                    // builds views ahead in the background, and rows built within that build are
                    // built in the background too. A card built that way that left the list
                    // during a batch apply stayed drawn over the card that took its place.
                    model: takesRows ? presenter.rows : null
                    property bool takesRows: false
                    Component.onCompleted: Qt.callLater(takeRows)
                    function takeRows() {
                        takesRows = true;
                        // As with rows there from the start: the arrows start at the first row.
                        currentIndex = 0;
                    }
                    Accessible.role: Accessible.List
                    Accessible.name: presenter.title
                    ScrollBar.vertical: ScrollBar {
                        policy: ScrollBar.AsNeeded
                    }
                    // A header that grows keeps the list at its top until the user scrolls.
                    property bool hasUserScrolled: false
                    onMovementStarted: hasUserScrolled = true

                    // The list is a focus scope, so this holds too while a control inside it
                    // has the focus; only the list's own focus (or its current row's) moves
                    // the current row, which would otherwise take the focus from the control.
                    readonly property bool holdsOwnFocus: Window.activeFocusItem === list
                                                          || (currentItem !== null
                                                              && Window.activeFocusItem
                                                              === currentItem)
                    Keys.onUpPressed: event => {
                        event.accepted = holdsOwnFocus;
                        if (holdsOwnFocus)
                            moveCurrentCard(-1);
                    }
                    Keys.onDownPressed: event => {
                        event.accepted = holdsOwnFocus;
                        if (holdsOwnFocus)
                            moveCurrentCard(1);
                    }
                    // Moved off a section header as the focus arrives, from the focus change
                    // itself: moved from the change of holdsOwnFocus, the new current row would
                    // change what that property reads while it is being notified.
                    Connections {
                        target: list.Window
                        function onActiveFocusItemChanged() {
                            const item = list.Window.activeFocusItem;
                            const ownFocus = item === list
                                             || (list.currentItem !== null
                                                 && item === list.currentItem);
                            if (ownFocus && list.isHeaderRow(list.currentIndex))
                                list.moveCurrentCard(1);
                        }
                    }

                    function isHeaderRow(index) {
                        const row = itemAtIndex(index);
                        return row !== null && row.model.isHeader;
                    }
                    // Section headers are not stops: the current row steps from card to card.
                    function moveCurrentCard(step) {
                        for (let index = currentIndex + step; index >= 0 && index < count;
                             index += step) {
                            if (!isHeaderRow(index)) {
                                currentIndex = index;
                                return;
                            }
                        }
                    }

                    // The rows are built as they come into view and after every change of the
                    // list, so their order among the content's children (the order Tab follows)
                    // drifts from the list's order. Keep them stacked in reading order, after the
                    // header with the filter.
                    function restackRows() {
                        const rows = [headerItem];
                        for (let index = 0; index < count; ++index)
                            rows.push(itemAtIndex(index));
                        TabOrder.stackInOrder(rows);
                    }
                    onCountChanged: Qt.callLater(restackRows)

                    // Scrolls the control that took the keyboard's focus into view.
                    function revealFocusedItem() {
                        const item = Window.activeFocusItem;
                        if (item !== list && ScrollReveal.reveal(item, list))
                            hasUserScrolled = true;
                    }
                    Connections {
                        target: list.Window
                        function onActiveFocusItemChanged() {
                            list.revealFocusedItem();
                        }
                    }

                    header: Column {
                        id: listHeader
                        // Repositioning while the list still builds this header would build it again.
                        property bool isBuilt: false

                        width: ListView.view.width
                        spacing: 14
                        bottomPadding: 14
                        Component.onCompleted: isBuilt = true
                        onHeightChanged: {
                            if (listHeader.isBuilt && !list.hasUserScrolled)
                                list.positionViewAtBeginning();
                        }

                        DevCleanupFilterPanel {
                            id: filterPanel
                            width: parent.width
                            presenter: view.presenter
                        }
                        DevCleanupRefreshBanner {
                            width: parent.width
                            visible: view.presenter.showsRefreshBanner
                            presenter: view.presenter
                        }
                        Text {
                            objectName: "devCleanupMetricsLine"
                            width: parent.width
                            text: view.presenter.metricsLine
                            font: Theme.caption2Font
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                        KLContentStateCard {
                            objectName: "devCleanupEmptyState"
                            width: parent.width
                            visible: view.presenter.showsEmptyState
                            systemImage: view.presenter.emptySymbol
                            title: view.presenter.emptyTitle
                            message: view.presenter.emptyMessage
                        }
                    }

                    delegate: Item {
                        id: delegateRoot

                        required property var model
                        required property int index
                        readonly property Item card: cardLoader.item

                        // A row the model took away leaves its card no index: it is drawn no
                        // more, even where the list keeps the card a while.
                        visible: index >= 0
                        width: ListView.view.width
                        height: model.isHeader ? headerItem.implicitHeight + (index > 0 ? 6 : 0)
                                               : (cardLoader.item ? cardLoader.item.implicitHeight
                                                                  : 0)
                        Accessible.role: Accessible.ListItem
                        Accessible.name: model.isHeader ? model.sectionTitle : model.title
                        Component.onCompleted: Qt.callLater(list.restackRows)
                        onIndexChanged: Qt.callLater(list.restackRows)

                        DevCleanupSectionHeader {
                            id: headerItem
                            y: delegateRoot.index > 0 ? 6 : 0
                            width: parent.width
                            visible: delegateRoot.model.isHeader
                            row: delegateRoot.model
                        }
                        Loader {
                            id: cardLoader
                            width: parent.width
                            active: !delegateRoot.model.isHeader
                            sourceComponent: DevProfileCard {
                                width: cardLoader.width
                                presenter: view.presenter
                                row: delegateRoot.model
                            }
                        }
                        // The list is a focus scope: its activeFocus holds too while a card's
                        // button or a filter chip has the focus, and the current row would stay
                        // ringed beside the real holder. The list hands its own focus on to the
                        // current card; a section header is never ringed.
                        KLFocusFrame {
                            target: delegateRoot
                            cornerRadius: 14
                            visible: delegateRoot.ListView.isCurrentItem
                                     && !delegateRoot.model.isHeader
                                     && (list.Window.activeFocusItem === list
                                         || list.Window.activeFocusItem === delegateRoot)
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The plan column: the completion panel after a removal, else the visible plan (disabled under
// the updating card while another application's plan builds), the busy status or the empty
// state. A plan is one virtualised list, so no group of candidates is ever cut: the overview in
// its header, the section headers and candidate rows as its delegates, the actions in its
// footer. Where the page scrolls as a whole (the compact class), the list carries the
// inventory above everything else in its header.
Item {
    id: column

    required property AppUninstallerWorkspacePresenter workspace
    required property AppUninstallCompletionPanelPresenter completion
    required property AppUninstallPlanColumnPresenter plan
    // The inventory, scrolled with the plan; none beside it.
    property Component inventoryHeader: null
    // Room kept free between the inventory and the plan, for the review-plan tip.
    property real roomAbovePlan: 0

    readonly property string content: workspace.planColumnContentName
    readonly property bool scrollsWholePage: inventoryHeader !== null
    readonly property bool showsPlan: content === "plan"
    readonly property bool isPlanEnabled: !workspace.retainsPreviousPlan
    readonly property alias list: planList

    // The completion panel went while the keyboard was on it.
    signal keyboardLeftCompletion(bool ringed)

    // Where the plan part begins, from the top of the shown part of the list.
    readonly property real planTopInView: planList.headerItem !== null
                                          ? planList.headerItem.y + planList.headerItem.planPartY
                                            - planList.contentY
                                          : 0

    // Whether `item` lies in the plan part of the list's header (the plan's overview).
    function isInPlanPart(item) {
        const header = planList.headerItem;
        return header !== null && ItemTree.liesWithin(item, header.planPartItem);
    }

    // The list's origin moves as delegates of estimated height are measured: the plan part is
    // placed by its own position in the header, and placed again once the rows the move built
    // just outside the view have been measured.
    function scrollPlanIntoView(room) {
        placePlanBelowRoom(room);
        Qt.callLater(placePlanBelowRoom, room);
    }

    function placePlanBelowRoom(room) {
        const header = planList.headerItem;
        if (header === null)
            return;
        const top = header.y + header.planPartY - room;
        planList.keepsStart = false;
        planList.contentY = Math.max(planList.originY,
                                     Math.min(top, planList.originY + planList.contentHeight
                                                       - planList.height));
    }

    // A control that must be seen as its state comes (the completion's Undo, whose offer lasts
    // seconds): the list re-places its header over a few turns as the plan's rows go, so the
    // control is brought into view again after each move, until the user scrolls or the state
    // goes.
    property Item keptInView: null
    readonly property Flickable stateScroller: scrollsWholePage ? planList : stateScroll
    onContentChanged: keptInView = null

    function keepInView(item) {
        keptInView = item;
        Qt.callLater(revealKeptItem);
    }

    function revealKeptItem() {
        if (keptInView === null || !keptInView.visible)
            return;
        planList.keepsStart = false;
        ScrollReveal.reveal(keptInView, stateScroller, 12);
    }

    function revealKeptItemAgain() {
        if (keptInView !== null)
            Qt.callLater(revealKeptItem);
    }

    Accessible.role: Accessible.Pane

    PanelSurfacePresenter {
        id: panelLook
        dark: Theme.isDark
    }

    ListView {
        id: planList
        objectName: "planList"
        anchors.fill: parent
        visible: column.showsPlan || column.scrollsWholePage
        clip: true
        // The rows just outside the view are built with those in it, not a frame later as the
        // cache builds them, so Tab from the last stop in view reaches the next row.
        displayMarginBeginning: 400
        displayMarginEnd: 400
        boundsBehavior: Flickable.StopAtBounds
        model: column.showsPlan ? column.plan.rows : null
        ScrollBar.vertical: ScrollBar {
            onPressedChanged: if (pressed) planList.keepsStart = false
        }

        // The header grows upwards when its content changes height (the inventory loading, a
        // block of the overview appearing, the tip's room); until the user scrolls, the list
        // stays at its start. The keyboard scrolls too: the focus ring shows its control, which a
        // jump back to the start would take out of view with the rows after it.
        property bool keepsStart: true
        onMovementStarted: {
            keepsStart = false;
            column.keptInView = null;
        }
        onOriginYChanged: column.revealKeptItemAgain()
        onContentHeightChanged: column.revealKeptItemAgain()
        onActiveFocusChanged: if (activeFocus) keepsStart = false
        onModelChanged: keepsStart = true

        // Each new plan makes its first row the list's current one. No row is meant to be
        // current, so the list does not scroll to it; and as the list gives its current row the
        // focus, which takes the keyboard from the header (the inventory scrolled with the plan,
        // the plan's overview) as the rows come, the keyboard goes back there.
        highlightFollowsCurrentItem: false
        readonly property Item windowFocus: Window.activeFocusItem
        property Item focusBefore: null
        property Item focusNow: null
        onWindowFocusChanged: {
            focusBefore = focusNow;
            focusNow = windowFocus;
        }
        onCurrentItemChanged: {
            if (currentItem === null || !currentItem.activeFocus || focusBefore === null
                    || !ItemTree.liesWithin(focusBefore, headerItem))
                return;
            focusBefore.forceActiveFocus(focusBefore.visualFocus === false ? Qt.OtherFocusReason
                                                                           : Qt.TabFocusReason);
        }
        function keepStart() {
            if (!keepsStart)
                return;
            positionViewAtBeginning();
            // The keyboard's place in the header stays in view: the inventory's list, given the
            // keyboard back as a removal's panel went while the plan comes back below it.
            const focused = Window.activeFocusItem;
            if (focused !== null && ItemTree.liesWithin(focused, headerItem))
                ScrollReveal.reveal(focused, planList, 12);
        }

        // Tab follows the order of the list's children, and the list adds them as rows come into
        // view or the plan changes, so that order drifts from the list's own (a later row before
        // an earlier one, the footer before the rows). Keep them stacked in reading order: the
        // header with the overview, the rows top-down by their own number, then the actions. A
        // row the list builds ahead of view is its child before the list counts it among its
        // items, so the rows are taken from the children; one taken out of the plan has none.
        // Rows are not reused: a row kept aside for reuse is only culled and would still take
        // the focus out of sight.
        function restackInReadingOrder() {
            const rows = [];
            const children = contentItem.children;
            for (let at = 0; at < children.length; ++at)
                if (children[at].objectName.startsWith("planRow_") && children[at].index >= 0)
                    rows.push(children[at]);
            rows.sort((first, second) => first.index - second.index);
            TabOrder.stackInOrder([headerItem].concat(rows, [footerItem]));
        }
        onCountChanged: Qt.callLater(restackInReadingOrder)
        onHeaderItemChanged: Qt.callLater(restackInReadingOrder)
        onFooterItemChanged: Qt.callLater(restackInReadingOrder)

        header: Column {
            readonly property real planPartY: planPart.y
            readonly property Item planPartItem: planPart

            onHeightChanged: Qt.callLater(planList.keepStart)
            width: planList.width
            spacing: column.scrollsWholePage ? 6 : 0

            Loader {
                width: parent.width
                active: column.scrollsWholePage
                sourceComponent: column.inventoryHeader
            }
            Item {
                width: parent.width
                height: column.scrollsWholePage ? column.roomAbovePlan : 0
            }
            Item {
                id: planPart
                objectName: column.scrollsWholePage ? "appUninstallerReviewPlan" : "planPart"
                OnboardingCoachMark.anchor: column.scrollsWholePage ? "appUninstallerReviewPlan" : ""
                width: parent.width
                height: column.showsPlan ? planHeader.implicitHeight : pageState.stateHeight

                // The state at its whole height, scrolled with the page: a box of its own
                // inside the page would keep the wheel from the page.
                Loader {
                    id: pageState
                    readonly property real stateHeight: item !== null ? item.implicitHeight : 0
                    width: parent.width
                    height: stateHeight
                    active: column.scrollsWholePage && !column.showsPlan
                    sourceComponent: columnState
                }
                Loader {
                    id: planHeader
                    width: parent.width
                    active: column.showsPlan
                    enabled: column.isPlanEnabled
                    opacity: enabled ? 1 : 0.55
                    sourceComponent: planOverviewHeader
                }
            }
        }

        delegate: AppUninstallPlanRowView {
            // At once: a row the focus ring scrolls into view is built during that focus change,
            // and the next Tab may come before a later turn.
            Component.onCompleted: planList.restackInReadingOrder()
            onIndexChanged: planList.restackInReadingOrder()
            width: planList.width
            presenter: column.plan
            panelFill: panelLook.fillColor
            panelStroke: panelLook.strokeColor
            enabled: column.isPlanEnabled
            opacity: enabled ? 1 : 0.55
        }

        footer: Loader {
            width: planList.width
            // An unloaded footer would keep the height of the plan's actions below a state.
            height: item !== null ? item.implicitHeight : 0
            active: column.showsPlan
            enabled: column.isPlanEnabled
            opacity: enabled ? 1 : 0.55
            sourceComponent: planActionsFooter
        }
    }

    // Beside the inventory the state has the column to itself: centred where it fits, else
    // scrolled.
    Flickable {
        id: stateScroll
        objectName: "columnStateScroll"
        anchors.fill: parent
        visible: !column.scrollsWholePage && !column.showsPlan
        contentWidth: width
        contentHeight: Math.max(columnStateBox.stateHeight, height)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        onMovementStarted: column.keptInView = null
        onContentHeightChanged: column.revealKeptItemAgain()

        Loader {
            id: columnStateBox
            readonly property real stateHeight: item !== null ? item.implicitHeight : 0
            width: stateScroll.width
            height: stateScroll.contentHeight
            active: stateScroll.visible
            sourceComponent: columnState
        }
    }

    AppUninstallPlanUpdatingCard {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 20)
        visible: column.showsPlan && column.workspace.retainsPreviousPlan
        plan: column.plan
    }

    // The plan's overview above its file groups.
    Component {
        id: planOverviewHeader

        ColumnLayout {
            spacing: column.plan.planSpacing

            AppUninstallPlanOverview {
                Layout.fillWidth: true
                workspace: column.workspace
                uninstaller: column.workspace.uninstaller
                localization: column.workspace.localization
                previewIssues: AppUninstallPreviewIssues {
                    workspace: column.workspace
                    drawsCard: false
                }
                additionalFiles: AppUninstallAdditionalFilesRow {
                    plan: column.plan
                }
                cautionPaths: AppUninstallCautionPathsBlock {
                    plan: column.plan
                }
            }
            Text {
                objectName: "fileGroupsTitle"
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                text: column.plan.fileGroupsTitle
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
    }

    // The plan's actions below its file groups, a little apart from the last row.
    Component {
        id: planActionsFooter

        Item {
            implicitHeight: planActions.implicitHeight + 12

            AppUninstallPlanActionsBlock {
                id: planActions
                y: 12
                width: parent.width
                workspace: column.workspace
            }
        }
    }

    // The completion panel, the busy status or the empty state; its implicit height is what the
    // shown one needs, the busy status and the empty state centred in what they are given.
    Component {
        id: columnState

        Item {
            implicitHeight: column.content === "completion"
                            ? completionPanel.implicitHeight
                            : (column.content === "building" ? building.implicitHeight
                                                             : empty.implicitHeight) + 32

            AppUninstallCompletionPanel {
                id: completionPanel
                width: parent.width
                visible: column.content === "completion"
                completion: column.completion
                onUndoOffered: actions => column.keepInView(actions)
                onKeyboardLeft: ringed => column.keyboardLeftCompletion(ringed)
            }
            ColumnLayout {
                id: building
                objectName: "planBuilding"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: column.content === "building"
                spacing: 16
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: parent.visible
                }
                Text {
                    objectName: "planBuildingText"
                    Layout.fillWidth: true
                    text: column.plan.buildingText
                    font: Theme.subheadlineFont
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
            AppUninstallPlanEmptyState {
                id: empty
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 520)
                visible: column.content === "empty"
                plan: column.plan
            }
        }
    }
}

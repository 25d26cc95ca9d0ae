import QtQuick
import QtQuick.Controls
import Kelvane

// The Home workspace: the screen of the current Home mode in one scrolling column, at most 1060
// wide and centred, the returning dashboard across the full width, with the start tip of the
// guided tour over it. The presenter keeps the Home settings and state; the properties below are
// the ones the root shell hands every new Home view and binds to the stored settings.
Item {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    // Stored settings, bound both ways by the root shell.
    property string selectedScanSourceRawValue: "home"
    property bool hasDismissedFirstRunWelcome: false
    // The starting transient state; the presenter holds it from then on.
    property string actionFeedback
    property bool isFirstSessionRevealPending: false
    property string previousLatestSessionID
    property bool hasSeededInitialSessionState: false

    readonly property alias home: home
    readonly property alias screen: screenLoader.item
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller
    readonly property bool isReturning: home.dashboardModeRawValue === "returning"

    objectName: "homeDashboardView"

    HomeDashboardPresenter {
        id: home
        scan: view.viewModel.scan
        onboarding: view.viewModel.onboarding
        frame: view.viewModel.frame
        settings: view.viewModel.settings
        localization: view.localization
        onSelectedScanSourceWritten: sourceRawValue => view.selectedScanSourceRawValue
                                     = sourceRawValue
        onFirstRunWelcomeDismissedWritten: dismissed => view.hasDismissedFirstRunWelcome
                                           = dismissed
        onOutputsChanged: view.loadScreen()
    }

    onSelectedScanSourceRawValueChanged: home.selectedScanSourceRawValue
                                         = view.selectedScanSourceRawValue
    onHasDismissedFirstRunWelcomeChanged: home.hasDismissedFirstRunWelcome
                                          = view.hasDismissedFirstRunWelcome

    Binding {
        target: view
        property: "isFirstSessionRevealPending"
        value: home.isFirstSessionRevealPending
    }
    Binding {
        target: view
        property: "hasSeededInitialSessionState"
        value: home.hasSeededInitialSessionState
    }
    Binding {
        target: view
        property: "actionFeedback"
        value: home.actionFeedbackID
    }

    // The shell keeps the view, and may build it ahead, hidden: shown again, it starts over as a
    // new view would.
    Component.onCompleted: {
        if (visible)
            appear();
        else
            loadScreen();
    }
    onVisibleChanged: {
        if (visible) {
            home.startOver();
            appear();
        }
    }

    function appear() {
        home.setFirstSessionRevealPending(view.isFirstSessionRevealPending);
        home.seedInitialSessionStateIfNeeded();
        loadScreen();
    }

    // The custom folder may have gone while the application was in the background.
    Connections {
        target: Qt.application
        function onStateChanged() {
            home.refresh();
        }
    }

    property string loadedMode

    function screenFile(mode) {
        switch (mode) {
        case "loading":
            return "HomeLoadingScreen.qml";
        case "firstRun":
            return "HomeGuidedStartScreen.qml";
        case "firstScanRunning":
            return "HomeFirstScanScreen.qml";
        case "firstResultReveal":
            return "HomeFirstResultScreen.qml";
        default:
            return "HomeReturningDashboard.qml";
        }
    }

    // A new screen only when the mode changes, so that a screen keeps its own state while the
    // scan it shows reports progress.
    function loadScreen() {
        const mode = home.dashboardModeRawValue;
        if (mode === loadedMode)
            return;
        loadedMode = mode;
        settlingFocus = null;
        noteWhereTheFocusIs();
        screenLoader.setSource(Qt.resolvedUrl(screenFile(mode)),
                               {"home": home, "viewModel": view.viewModel});
        // A new screen opens at its top, where its headline is, not where the last one was left.
        openPageAtTop();
        if (focusGoesOnInNewScreen)
            focusNewScreensFirstControl();
    }

    function openPageAtTop() {
        scroller.contentY = scroller.originY;
    }

    // A keyboard user whose control went with the screen it stood on (the start button, once
    // the scan starts) goes on from the next screen's first control rather than from the
    // window's first; a screen without controls hands that on to the one after it.
    property bool focusGoesOnInNewScreen: false
    // A click also focuses the button it lands on; the ring goes on only for a keyboard user.
    property bool focusRingGoesOn: false

    // A control that hides as its screen changes (the scan's Cancel, once it ended) leaves the
    // focus with the loader.
    function noteWhereTheFocusIs() {
        const focused = Window.activeFocusItem;
        if (ItemTree.liesWithin(focused, screenLoader) || focused === keyboardHolder) {
            focusGoesOnInNewScreen = true;
            if (focused.visualFocus !== undefined)
                focusRingGoesOn = focused.visualFocus;
        } else if (focused !== null && focused !== Window.contentItem)
            focusGoesOnInNewScreen = false;
    }

    function focusNewScreensFirstControl() {
        const first = screenLoader.nextItemInFocusChain(true);
        if (!ItemTree.liesWithin(first, screenLoader.item))
            return;
        focusGoesOnInNewScreen = false;
        // A control without its ring shows nothing where it lies, so the headline stays in view.
        if (!focusRingGoesOn) {
            first.forceActiveFocus(Qt.OtherFocusReason);
            Qt.callLater(openPageAtTop);
            return;
        }
        settlingFocus = first;
        placeKeyboard();
    }

    // A new screen opens at its top however far down its first control lies (the returning
    // dashboard's lies below the disk and the latest result in a short window at a large text
    // scale). A control that a scroll of less than half the page shows takes the keyboard, the
    // page scrolled only as far as it needs; one further down leaves the keyboard with the page
    // above it, from where Tab goes on to that control. The screen is still settling as it comes (a row of figures
    // stacked before it has its width puts the control lower than it comes to stand), so the
    // keyboard is placed again as it settles, until the keyboard user moves on or scrolls.
    property Item settlingFocus: null
    property real settledContentY: 0

    function placeKeyboard() {
        const takes = showsNearTheTop(settlingFocus);
        const holder = takes ? settlingFocus : keyboardHolder;
        if (!holder.activeFocus)
            holder.forceActiveFocus(Qt.TabFocusReason);
        // After the focus, whose ring scrolls its control into view with a wider margin.
        openPageAtTop();
        if (takes)
            ScrollReveal.reveal(settlingFocus, scroller);
        settledContentY = scroller.contentY;
    }

    function settleKeyboard() {
        if (settlingFocus === null)
            return;
        const held = settlingFocus.activeFocus || keyboardHolder.activeFocus;
        if (!held || scroller.contentY !== settledContentY) {
            settlingFocus = null;
            return;
        }
        placeKeyboard();
    }

    // Whether showing `item` scrolls the page by less than half its height.
    function showsNearTheTop(item) {
        const end = item.mapToItem(scroller.contentItem, 0, 0).y + item.height - scroller.originY;
        return end - scroller.height < scroller.height / 2;
    }

    Connections {
        target: screenLoader
        enabled: view.settlingFocus !== null
        function onHeightChanged() {
            Qt.callLater(view.settleKeyboard);
        }
    }

    OnboardingCoachMarkOverlay {
        id: coachMarkOverlay
        objectName: "homeCoachMarkOverlay"
        anchors.fill: parent
        tip: home.hasCoachMark ? coachMarkTip : null
        placement: home.coachMarkPlacement
        maxWidth: home.coachMarkMaximumWidth
        minWidth: home.coachMarkMinimumWidth
        edgePadding: home.coachMarkEdgePadding
        anchorGap: home.coachMarkAnchorGap
        spotlightPadding: home.coachMarkSpotlightPadding
        isPresented: true
        isSuppressed: false
        zIndex: home.coachMarkZIndex
        onSkip: home.coachMarkSkip()
        onNext: home.coachMarkNext()
        onDone: home.coachMarkDone()
        onClose: home.coachMarkClose()

        OnboardingCoachMarkTip {
            id: coachMarkTip
            coachMarkID: home.coachMarkID
            anchorID: home.coachMarkAnchorID
            title: home.coachMarkTitle
            body: home.coachMarkBody
            progressText: home.coachMarkProgressText
            skip: OnboardingCoachMarkAction {
                role: "skip"
                title: home.coachMarkSkipTitle
            }
            next: OnboardingCoachMarkAction {
                role: "next"
                title: home.coachMarkNextTitle
                isDefault: true
            }
            close: OnboardingCoachMarkAction {
                role: "close"
                title: home.coachMarkCloseTitle
            }
        }

        Flickable {
            id: scroller
            objectName: "homeScroller"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: screenColumn.height + 12
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                policy: ScrollBar.AlwaysOn
            }

            // The always-shown scroll bar keeps its own strip at the trailing edge.
            readonly property real availableWidth: width - scrollBar.width - 6

            Item {
                id: screenColumn
                objectName: "homeScreenColumn"
                width: view.isReturning ? scroller.availableWidth
                                        : Math.min(scroller.availableWidth, 1060)
                x: view.isReturning ? 0 : (scroller.availableWidth - width) / 2
                height: screenLoader.height

                // The keyboard's place above the screen's first control, read as the page. It is
                // no stop of its own, so Tab goes on from it here rather than from the window's
                // first stop.
                Item {
                    id: keyboardHolder
                    objectName: "homeKeyboardHolder"
                    Accessible.role: Accessible.Pane
                    Accessible.name: home.pageTitle
                    Keys.onPressed: event => {
                        const backwards = event.key === Qt.Key_Backtab
                                          || (event.key === Qt.Key_Tab
                                              && (event.modifiers & Qt.ShiftModifier));
                        if (event.key !== Qt.Key_Tab && !backwards)
                            return;
                        nextItemInFocusChain(!backwards).forceActiveFocus(
                            backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason);
                        event.accepted = true;
                    }
                }
                Loader {
                    id: screenLoader
                    objectName: "homeModeScreen"
                    width: screenColumn.width
                    height: item !== null ? item.implicitHeight : 0
                }
            }
        }
    }
}

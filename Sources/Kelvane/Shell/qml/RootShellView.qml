import QtQuick
import Kelvane

// The whole window's content: the header strip with the status pill and the active-operation
// strip, the shell layout under it with the collector bar in its footer, and over the layout the
// collector's coach mark and the satisfaction pre-prompt. Showing it starts the view model; only
// the first start in a process does any work.
Rectangle {
    id: root

    required property ShellViewModel viewModel
    property bool isSidebarCollapsed: false
    // The footer's body: the collector bar.
    property Component footerContent: collectorBarComponent
    // Whether the workspaces not visited yet are built ahead while the window is idle.
    property bool buildsViewsAhead: false

    readonly property alias layoutPresenter: layoutPresenter
    readonly property alias requests: requests
    readonly property alias headerStrip: headerStrip
    readonly property alias shellLayout: shellLayout
    readonly property alias operationStrip: operationStrip
    readonly property alias prePrompt: prePrompt
    readonly property alias collectorCoachMark: collectorCoachMark
    // The footer's collector bar while it is shown or an undo offer lasts, else null.
    readonly property GlobalCollectorBar collectorBar: shellLayout.host.footer.item as GlobalCollectorBar
    // The largest window the screen's free area holds with its frame, in layout units (0 × 0 while
    // unknown).
    property size availableScreenSize: Qt.size(0, 0)
    // The window's minimum, which the screen bounds. The layout's minimum follows it, so that
    // in a window the screen makes smaller (a large text scale) the content wraps or stacks
    // instead of scrolling sideways, and the header and the sidebar stay in place while each
    // page scrolls in its own area.
    readonly property real minimumWidth: layoutPresenter.windowMinimumWidth
    readonly property real minimumHeight: layoutPresenter.windowMinimumHeight
    readonly property real layoutMinimumWidth: layoutPresenter.windowMinimumWidth
    readonly property real layoutMinimumHeight: layoutPresenter.windowMinimumHeight

    objectName: "rootShell"
    // Under the hairlines, which are translucent.
    color: shellLayout.sidebar.presenter.columnBackgroundColor

    WindowChromeInsetReader {
        id: chromeInset
    }

    ShellLayoutPresenter {
        id: layoutPresenter
        hasCollectorNodes: root.viewModel.cleanup.collectorNodes.count > 0
        isCleanupRunning: root.viewModel.cleanup.isCleanupRunning
        hasCleanupErrors: root.viewModel.cleanup.cleanupErrorMessages.count > 0
        hasUndoOffer: root.viewModel.cleanup.hasUndoMoveToast
        footerOffersUndo: root.collectorBar !== null && root.collectorBar.presenter.showsUndo
        sidebarCollapsed: root.isSidebarCollapsed
        windowChromeTopInset: chromeInset.topInset
        availableScreenWidth: root.availableScreenSize.width
        availableScreenHeight: root.availableScreenSize.height
    }

    RootShellRequests {
        id: requests
        onboarding: root.viewModel.onboarding
    }

    Binding {
        target: Theme
        property: "appearancePreference"
        value: root.viewModel.settings.appAppearancePreference
    }

    WindowTitlebarStatusAccessory {
        id: headerStrip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
        viewModel: root.viewModel
        color: root.color
    }

    Item {
        id: shellArea
        objectName: "shellArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: headerStrip.bottom
        anchors.bottom: parent.bottom

        // The collector bar publishes its anchor here; the workspaces' own overlays keep theirs.
        OnboardingCoachMarkOverlay {
            id: collectorCoachMark
            objectName: "collectorCoachMarkOverlay"
            anchors.fill: parent
            tip: root.collectorBar !== null ? root.collectorBar.presenter.coachMarkTip : null
            placement: root.collectorBar !== null ? root.collectorBar.presenter.coachMarkPlacement
                                                  : "top"
            onSkip: root.finishCollectorCoachMark()
            onNext: root.finishCollectorCoachMark()
            onDone: root.finishCollectorCoachMark()
            onClose: root.finishCollectorCoachMark()

            KelvaneShellLayout {
                id: shellLayout
                anchors.fill: parent
                viewModel: root.viewModel
                sidebarCollapsed: root.isSidebarCollapsed
                showsGlobalFooter: layoutPresenter.showsGlobalFooter
                buildsGlobalFooter: layoutPresenter.buildsGlobalFooter
                chromeTopInset: layoutPresenter.layoutTopInset
                workspaceTopPadding: layoutPresenter.workspaceTopPadding
                footerContent: root.footerContent
                buildsViewsAhead: root.buildsViewsAhead
                // The collector bar's tip sits above the bar, where the page gives way to it.
                footerTipRoom: collectorCoachMark.roomAboveAnchor("collectorBridge")
                onSidebarCollapseToggled: root.isSidebarCollapsed = !root.isSidebarCollapsed
            }
        }
    }

    GlobalActiveOperationStatusStrip {
        id: operationStrip

        // Its own place in the header row, beside the status pill, so it covers no workspace.
        readonly property real trailingMargin: headerStrip.occupiedTrailingWidth
                                               + layoutPresenter.stripTrailingPadding
        readonly property real areaWidth: headerStrip.width - layoutPresenter.overlayLeadingPadding
                                          - trailingMargin

        anchors.right: parent.right
        anchors.rightMargin: trailingMargin
        y: operationStrip.presenter.isShown ? (headerStrip.height - height) / 2 : -height
        width: implicitWidth
        height: implicitHeight
        opacity: operationStrip.presenter.isShown ? 1 : 0
        visible: opacity > 0
        localization: root.viewModel.localization
        statuses: root.viewModel.activeOperations.activeOperationStatuses
        offeredWidth: Math.max(0, areaWidth)
        onCancel: id => root.viewModel.activeOperations.cancelActiveOperation(id)

        Behavior on y {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }
    }

    Loader {
        id: prePrompt
        objectName: "satisfactionPrePrompt"

        readonly property bool shown: requests.showsSatisfactionPrompt

        x: layoutPresenter.overlayLeadingPadding + 16
        width: root.width - x - 16
        y: shown ? root.height - height - 16 : root.height
        opacity: shown ? 1 : 0
        visible: opacity > 0
        active: shown || visible
        sourceComponent: SatisfactionPrePromptView {
            localization: root.viewModel.localization
            onSatisfied: root.viewModel.onboarding.answerSatisfied()
            onNotQuite: root.viewModel.onboarding.answerNotQuite()
        }

        Behavior on y {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 300
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    Component {
        id: collectorBarComponent

        GlobalCollectorBar {
            viewModel: root.viewModel
        }
    }

    function finishCollectorCoachMark() {
        if (root.collectorBar !== null)
            root.collectorBar.presenter.finishCoachMark();
    }

    Component.onCompleted: root.viewModel.bootstrap()
}

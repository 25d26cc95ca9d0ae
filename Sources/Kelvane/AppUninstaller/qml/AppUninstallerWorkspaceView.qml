import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The App Uninstaller workspace: header with its two buttons, mode tabs, introduction slot,
// access banner (or, once access is ready, the troubleshooting section), permission next step,
// last-refresh line and refresh progress, then the inventory column beside the plan column (the
// header and the inventory above the plan, all in one scrolling page, in the compact class),
// under the review-plan tip. The presenters decide; this file lays out.
Item {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    // The root shell's inputs and state, and the stored introduction flag.
    property bool isPreviewIssuesExpanded: false
    property string pendingApplyAction
    property bool isAccessTroubleshootingExpanded: false
    property bool isCompactInventoryRootsExpanded: false
    property bool hasCachedDisplayPlan: false
    property bool isAdministratorDeleteConfirmationShown: false
    property bool isAppUninstallerIntroDismissed: false

    readonly property alias workspace: workspacePresenter
    readonly property alias inventory: inventoryPresenter
    readonly property alias completion: completionPresenter
    readonly property alias access: accessPresenter
    readonly property alias planColumn: planColumnPresenter
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: pageScroller

    objectName: "appUninstallerWorkspaceView"

    AppUninstallerWorkspacePresenter {
        id: workspacePresenter
        uninstaller: view.viewModel.uninstaller
        localization: view.localization
        areaWidth: view.width
        areaHeight: view.height
        onboarding: view.viewModel.onboarding
        isIntroDismissed: view.isAppUninstallerIntroDismissed
        hasPendingApplyAction: view.pendingApplyAction !== ""
        isAdministratorDeleteShown: view.isAdministratorDeleteConfirmationShown
        arePreviewIssuesExpanded: view.isPreviewIssuesExpanded
        onIntroDismissedWritten: dismissed => view.isAppUninstallerIntroDismissed = dismissed
        onArePreviewIssuesExpandedChanged: view.isPreviewIssuesExpanded = arePreviewIssuesExpanded
    }
    AppUninstallerInventoryPresenter {
        id: inventoryPresenter
        uninstaller: view.viewModel.uninstaller
        localization: view.localization
    }
    AppUninstallerAccessPresenter {
        id: accessPresenter
        uninstaller: view.viewModel.uninstaller
        localization: view.localization
    }
    AppUninstallPlanColumnPresenter {
        id: planColumnPresenter
        uninstaller: view.viewModel.uninstaller
        localization: view.localization
        workspace: workspacePresenter
    }
    AppUninstallCompletionPanelPresenter {
        id: completionPresenter
        uninstaller: view.viewModel.uninstaller
        cleanup: view.viewModel.cleanup
        localization: view.localization
        systemReduceMotion: Theme.reduceMotion
    }
    UndoOfferPresenter {
        id: undoOfferPresenter
        origin: "appUninstaller"
        cleanup: view.viewModel.cleanup
        localization: view.localization
        dark: Theme.isDark
        isOfferedElsewhere: completionPresenter.showsUndo
    }

    // On every showing: the shell keeps the view, and may build it ahead, hidden.
    Component.onCompleted: {
        if (visible)
            workspacePresenter.appear();
    }
    onVisibleChanged: {
        if (visible)
            workspacePresenter.appear();
    }

    // The access guidance asks for the administrator removal through the slice.
    Connections {
        target: view.viewModel.uninstaller
        function onAppUninstallAdministratorDeleteRequested() {
            view.isAdministratorDeleteConfirmationShown = true;
        }
    }

    // Set by the stacked page while the card fits whole in the room above its plan.
    property bool stackedTipFitsInView: false

    // The completion panel went with the keyboard on it (Undo, Remove Another App, View
    // Leftovers): the keyboard goes on from the list of the mode, on the application's row once
    // it is listed again, rather than from the window's first control.
    signal inventoryTakesKeyboard(int reason)

    function giveInventoryTheKeyboard(ringed) {
        inventoryTakesKeyboard(ringed ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }

    // The inventory as both layouts place it.
    component Inventory: AppUninstallerInventoryColumn {
        id: inventoryColumn
        objectName: "appUninstallerInventoryColumn"
        workspace: workspacePresenter
        inventory: inventoryPresenter
        uninstaller: view.viewModel.uninstaller

        Connections {
            target: view
            function onInventoryTakesKeyboard(reason) {
                inventoryColumn.takeKeyboard(reason);
            }
        }
    }

    OnboardingCoachMarkOverlay {
        id: coachMarkOverlay
        objectName: "appUninstallerCoachMarkOverlay"
        anchors.fill: parent
        tip: workspacePresenter.hasCoachMark ? coachMarkTip : null
        // Where the plan scrolls with the page, its rows fill the window below the plan's
        // overview: the card goes into room opened above the plan.
        placement: workspacePresenter.isSideBySide ? "automatic" : "top"
        maxWidth: 340
        minWidth: 250
        edgePadding: 18
        anchorGap: 12
        spotlightPadding: 7
        // Where the plan scrolls with the page, the card waits until its room is in view.
        isPresented: workspacePresenter.isSideBySide || stackedTipFitsInView
        isSuppressed: workspacePresenter.suppressesCoachMark
        zIndex: 42
        onSkip: workspacePresenter.dismissCoachMark()
        onDone: workspacePresenter.dismissCoachMark()
        onClose: workspacePresenter.dismissCoachMark()

        OnboardingCoachMarkTip {
            id: coachMarkTip
            coachMarkID: "appUninstallerReviewPlan"
            anchorID: "appUninstallerReviewPlan"
            title: workspacePresenter.coachMarkTitle
            body: workspacePresenter.coachMarkBody
            progressText: workspacePresenter.coachMarkProgressText
            skip: OnboardingCoachMarkAction {
                role: "skip"
                title: workspacePresenter.coachMarkSkipTitle
            }
            done: OnboardingCoachMarkAction {
                role: "done"
                title: workspacePresenter.coachMarkDoneTitle
                isDefault: true
            }
            close: OnboardingCoachMarkAction {
                role: "close"
                title: workspacePresenter.coachMarkCloseTitle
            }
        }
        PanelSurface {
            anchors.fill: parent
            cornerRadius: 16
        }

        // Side by side, the header and the access panels above the columns may leave the
        // columns less than the inventory needs (a short window, the access check's banner,
        // taller lines of a language): the whole page then scrolls instead of running past the
        // window. The compact class's plan list is the page itself and never needs it.
        Flickable {
            id: pageScroller
            objectName: "appUninstallerPageScroller"
            anchors.fill: parent
            // Inside the panel's margins, so that the tip's ring around a column it cuts stays
            // in the panel.
            anchors.margins: workspacePresenter.outerMargin
            contentWidth: width
            contentHeight: Math.max(height, mainColumn.implicitHeight)
            interactive: contentHeight > height + 0.5
            clip: interactive
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: pageScroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: mainColumn
                objectName: "appUninstallerMainColumn"
                width: pageScroller.width
                height: pageScroller.contentHeight
                spacing: workspacePresenter.columnSpacing

                // In the compact class the plan's list is the page: it carries this header and
                // the inventory above the plan, so that they scroll away together.
                // A repeater places its one header straight in this layout, which sizes it as
                // the text inside wraps (a loader would hold the height it first had).
                Repeater {
                    model: workspacePresenter.isSideBySide ? 1 : 0
                    delegate: workspaceHeader
                }
                Item {
                    id: area
                    objectName: "appUninstallerArea"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // What the columns side by side need at least: the inventory's controls
                    // and a few of its rows.
                    Layout.minimumHeight: areaLoader.item !== null ? areaLoader.item.implicitHeight
                                                                   : 0

                    Loader {
                        id: areaLoader
                        anchors.fill: parent
                        sourceComponent: workspacePresenter.isSideBySide ? sideBySide : stacked
                    }
                }
            }
        }
    }

    Component {
        id: workspaceHeader

        AppUninstallerWorkspaceHeader {
            Layout.fillWidth: true
            Layout.fillHeight: false
            workspace: workspacePresenter
            access: accessPresenter
            inventory: inventoryPresenter
            undoOffer: undoOfferPresenter
            isTroubleshootingExpanded: view.isAccessTroubleshootingExpanded
            isFoldersExpanded: view.isCompactInventoryRootsExpanded
            onTroubleshootingToggled: expanded => view.isAccessTroubleshootingExpanded = expanded
            onFoldersExpansionToggled: view.isCompactInventoryRootsExpanded
                                       = !view.isCompactInventoryRootsExpanded
        }
    }

    Component {
        id: sideBySide

        RowLayout {
            spacing: workspacePresenter.areaSpacing

            Inventory {
                Layout.minimumHeight: implicitHeight + workspacePresenter.minimumInventoryListHeight
                Layout.preferredWidth: workspacePresenter.inventoryColumnWidth
                Layout.maximumWidth: workspacePresenter.inventoryColumnWidth
                Layout.fillHeight: true
                clip: true
            }
            AppUninstallerPlanColumn {
                objectName: "appUninstallerReviewPlan"
                OnboardingCoachMark.anchor: "appUninstallerReviewPlan"
                // The review-plan tip sits in this room above the column, the column moved down,
                // so that it covers neither the header nor the rows above the area.
                Layout.topMargin: coachMarkOverlay.roomAboveAnchor("appUninstallerReviewPlan")
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                workspace: workspacePresenter
                completion: completionPresenter
                plan: planColumnPresenter
                onKeyboardLeftCompletion: ringed => view.giveInventoryTheKeyboard(ringed)
            }
        }
    }

    // One scrolling page: the plan column's list carries the inventory in its header.
    Component {
        id: stacked

        AppUninstallerPlanColumn {
            id: stackedPlan
            objectName: "appUninstallerStackedPage"
            workspace: workspacePresenter
            completion: completionPresenter
            plan: planColumnPresenter
            inventoryHeader: stackedInventory
            roomAbovePlan: tipFitsInPage ? tipRoom : 0
            onKeyboardLeftCompletion: ringed => view.giveInventoryTheKeyboard(ringed)

            // The page opens at its top, with the title and the app list in view. While the
            // review-plan tip is due, room for its card is kept above the plan, and the card
            // shows while it fits there whole with the plan's start in view below it, as the
            // wheel or the keyboard brings the plan up. The room holds the card's whole height,
            // which scrolling does not change, so it settles at once and leaves no band beyond
            // the card's margins. A page too short to show the card above the plan's start keeps
            // no room: the card could never show in it.
            readonly property bool hasTip: coachMarkOverlay.tip !== null
                                           && coachMarkOverlay.anchorID === "appUninstallerReviewPlan"
            readonly property real tipRoom: coachMarkOverlay.roomForTip("appUninstallerReviewPlan")
            // How much of the plan shows below the card at least, so that its ring marks where the
            // plan starts.
            readonly property real planStartShown: 48
            // The card fits whole above the plan once the plan's top is this far down the page:
            // the room is counted from the overlay's edge, which lies a margin above the page.
            readonly property real planTopForTip: tipRoom - workspacePresenter.outerMargin
            readonly property bool tipFitsInPage: hasTip
                                                  && planTopForTip + planStartShown <= height
            // The keyboard reaches the plan as the wheel does: the first Tab into its overview
            // brings the room above it into view, where the card then shows.
            readonly property Item focusedItem: Window.activeFocusItem
            property bool focusIsInPlan: false
            onFocusedItemChanged: {
                const inPlan = focusedItem !== null && isInPlanPart(focusedItem);
                if (inPlan && !focusIsInPlan && tipFitsInPage)
                    Qt.callLater(scrollPlanIntoView, Math.min(tipRoom, height - planStartShown));
                focusIsInPlan = inPlan;
            }
            Binding {
                target: view
                property: "stackedTipFitsInView"
                value: stackedPlan.tipFitsInPage && coachMarkOverlay.cardFitsBesideAnchor
                       && stackedPlan.planTopInView + stackedPlan.planStartShown
                          <= stackedPlan.height
            }

            Component {
                id: stackedInventory

                ColumnLayout {
                    spacing: workspacePresenter.columnSpacing

                    Repeater {
                        model: 1
                        delegate: workspaceHeader
                    }
                    Inventory {
                        Layout.fillWidth: true
                        listHeight: workspacePresenter.stackedListHeight
                    }
                }
            }
        }
    }

    // The plan actions ask for the removal sheet through the slice; it waits in pendingApplyAction
    // until it is confirmed or cancelled.
    Connections {
        target: view.viewModel.uninstaller
        function onAppUninstallConfirmationRequested(action) {
            view.pendingApplyAction = action;
        }
    }
    AppUninstallConfirmationSheet {
        id: confirmationSheet
        uninstaller: view.viewModel.uninstaller
        localization: view.localization
        // The action stays while the sheet closes, so that its words do not change meanwhile.
        readonly property bool shown: view.pendingApplyAction !== ""
        onShownChanged: {
            if (shown) {
                action = view.pendingApplyAction;
                open();
            } else {
                close();
            }
        }
        onFinished: view.pendingApplyAction = ""
    }

    AppUninstallerAdministratorDeleteDialog {
        workspace: workspacePresenter
        shown: view.isAdministratorDeleteConfirmationShown
        onClosed: view.isAdministratorDeleteConfirmationShown = false
    }
}

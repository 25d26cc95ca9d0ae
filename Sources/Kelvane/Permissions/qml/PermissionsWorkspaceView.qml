import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Permissions screen: the header with its plan-driven actions, the hero with the three
// metrics, the severity card, the status block, the latest-scan note, the recommended steps,
// the granted folders, the access diagnostics by group and the about card. The presenter
// decides every text, colour and action; this lays out.
Item {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    readonly property alias presenter: presenter
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller
    // A Placement case name, which the overlay reads by name.
    readonly property string coachMarkPlacement: "bottom"

    objectName: "permissionsWorkspaceView"

    PermissionsWorkspacePresenter {
        id: presenter
        devCleanup: view.viewModel.devCleanup
        settings: view.viewModel.settings
        scan: view.viewModel.scan
        onboarding: view.viewModel.onboarding
        permissionRecovery: view.viewModel.permissionRecovery
        localization: view.localization
        dark: Theme.isDark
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

    PanelSurface {
        anchors.fill: parent
        cornerRadius: 16

        Flickable {
            id: scroller
            objectName: "permissionsScroller"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: coachMarkOverlay.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
            }

            // The tip lies over the scrolled content, not over the viewport, so that it scrolls
            // with its anchor; it covers at least the viewport, so that a short page still has
            // room below.
            OnboardingCoachMarkOverlay {
                id: coachMarkOverlay
                objectName: "permissionsCoachMarkOverlay"
                width: scroller.width
                height: Math.max(scroller.height, sections.implicitHeight + 36)
                tip: presenter.hasCoachMark ? coachMarkTip : null
                placement: view.coachMarkPlacement
                maxWidth: 340
                minWidth: 250
                edgePadding: 18
                anchorGap: 12
                spotlightPadding: 7
                isPresented: true
                isSuppressed: presenter.isCoachMarkSuppressed
                zIndex: 42
                onSkip: presenter.dismissCoachMark()
                onDone: presenter.dismissCoachMark()
                onClose: presenter.dismissCoachMark()

                OnboardingCoachMarkTip {
                    id: coachMarkTip
                    coachMarkID: "permissionsGrantAccess"
                    anchorID: "permissionsGrantAccess"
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
                    objectName: "permissionsSections"
                    x: 18
                    y: 18
                    width: scroller.width - 36
                    spacing: 16

                    // ---- Header
                    // The actions beside the title while the title's line fits beside them, else
                    // under it, so that a long one-word title (German) is not broken in a word.
                    GridLayout {
                        id: header
                        objectName: "permissionsHeader"
                        readonly property bool wide: width >= titleBlock.titleLineWidth
                                                     + Math.min(headerActions.implicitWidth,
                                                                sections.width / 2)
                                                     + columnSpacing
                        Layout.fillWidth: true
                        columns: wide ? 2 : 1
                        columnSpacing: 14
                        rowSpacing: 10

                        WorkspaceTitleBlock {
                            id: titleBlock
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            title: presenter.title
                            subtitle: presenter.subtitle
                        }
                        // Side by side where they fit, else one under another.
                        KLFitsHorizontally {
                            id: headerActions
                            objectName: "permissionsHeaderActions"
                            Layout.alignment: Qt.AlignTop | (header.wide ? Qt.AlignRight
                                                                         : Qt.AlignLeft)
                            Layout.fillWidth: !header.wide
                            Layout.maximumWidth: header.wide ? sections.width / 2 : sections.width
                            spacing: 8

                            LargestActionButton {
                                objectName: "headerPrimaryButton"
                                prominent: true
                                text: presenter.primaryActionLabel
                                enabled: presenter.isPrimaryActionEnabled
                                onClicked: presenter.performPrimaryAction()
                            }
                            LargestActionButton {
                                objectName: "headerSecondaryStepButton"
                                visible: presenter.secondaryActionLabel !== ""
                                text: presenter.secondaryActionLabel
                                onClicked: presenter.performSecondaryAction()
                            }
                            LargestActionButton {
                                objectName: "headerRefreshButton"
                                visible: presenter.showsHeaderRefresh
                                text: presenter.refreshLabel
                                Accessible.description: presenter.refreshHint
                                enabled: presenter.canRefresh
                                onClicked: presenter.refresh()
                            }
                            LargestActionButton {
                                objectName: "headerAppManagementButton"
                                text: presenter.appManagementLabel
                                onClicked: presenter.openAppManagement()
                            }
                        }
                    }

                    // ---- Hero with the metrics
                    KLHeroActionPanel {
                        objectName: "permissionsHero"
                        Layout.fillWidth: true
                        OnboardingCoachMark.anchor: "permissionsGrantAccess"
                        visualState: "focused"
                        eyebrow: presenter.heroEyebrow
                        title: presenter.heroTitle
                        message: presenter.heroMessage
                        tint: presenter.summaryTint
                        supportingContent: KLFitsHorizontally {
                            objectName: "permissionsMetrics"
                            Layout.fillWidth: true
                            spacing: 10
                            equalWidths: true

                            KLMetricCard {
                                objectName: "attentionMetric"
                                title: presenter.attentionMetricTitle
                                value: presenter.attentionMetricValue
                                tint: presenter.summaryTint
                                visualState: presenter.attentionMetricState
                            }
                            KLMetricCard {
                                objectName: "lastCheckMetric"
                                title: presenter.lastCheckTitle
                                value: presenter.lastCheckValue
                                tint: presenter.lastCheckTint
                            }
                            KLMetricCard {
                                objectName: "changedPathsMetric"
                                title: presenter.changedPathsTitle
                                value: presenter.changedPathsValue
                                tint: presenter.changedPathsTint
                            }
                        }
                        actions: KLFitsHorizontally {
                            objectName: "permissionsHeroActions"
                            Layout.fillWidth: true
                            spacing: 8

                            LargestActionButton {
                                objectName: "heroPrimaryButton"
                                prominent: true
                                text: presenter.heroPrimaryActionLabel
                                // The header offers the same step: the hero's is named with
                                // its panel.
                                Accessible.name: text + " " + presenter.heroEyebrow
                                Accessible.description: presenter.heroTitle
                                enabled: presenter.isPrimaryActionEnabled
                                onClicked: presenter.performPrimaryAction()
                            }
                            LargestActionButton {
                                objectName: "heroSecondaryButton"
                                visible: presenter.secondaryActionLabel !== ""
                                text: presenter.secondaryActionLabel
                                Accessible.name: text + " " + presenter.heroEyebrow
                                onClicked: presenter.performSecondaryAction()
                            }
                        }
                    }
                    // The tip sits in this room below the hero, the sections moved down, so
                    // that it covers none of them.
                    OnboardingCoachMarkRoom {
                        objectName: "permissionsCoachMarkRoom"
                        room: coachMarkOverlay.roomBelowAnchor("permissionsGrantAccess")
                              - sections.spacing
                        tipIsSet: coachMarkOverlay.roomForTip("permissionsGrantAccess") > 0
                    }

                    KLSeveritySummaryCard {
                        objectName: "permissionsSeverityCard"
                        Layout.fillWidth: true
                        visible: presenter.showsSeverityCard
                        tone: "warning"
                        title: presenter.severityTitle
                        message: presenter.severityMessage
                        highlights: presenter.severityHighlights
                    }

                    // ---- Status block
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        ProgressBar {
                            objectName: "permissionsRefreshProgress"
                            Layout.fillWidth: true
                            visible: presenter.isRefreshing
                            indeterminate: true
                            Accessible.name: presenter.refreshingText
                        }
                        KLInlineExplanationCard {
                            objectName: "permissionsStatusCard"
                            Layout.fillWidth: true
                            systemImage: presenter.statusSymbol
                            tint: presenter.statusTint
                            title: presenter.statusCardTitle
                            message: presenter.statusText
                            actions: LargestActionButton {
                                objectName: "statusRefreshButton"
                                text: presenter.refreshLabel
                                Accessible.name: presenter.statusRefreshAccessibleName
                                enabled: presenter.canRefresh
                                onClicked: presenter.refresh()
                            }
                        }
                        KLInlineExplanationCard {
                            objectName: "permissionsChangedPathsCard"
                            Layout.fillWidth: true
                            visible: presenter.showsChangedPathsCard
                            systemImage: "arrow.triangle.2.circlepath"
                            tint: presenter.tealTint
                            title: presenter.changedPathsCardTitle
                            message: presenter.changedPathsMessage
                        }
                    }

                    KLInlineExplanationCard {
                        objectName: "permissionsLatestScanNote"
                        Layout.fillWidth: true
                        visible: presenter.showsLatestScanNote
                        systemImage: "info.circle"
                        tint: presenter.latestScanNoteTint
                        title: presenter.latestScanNoteTitle
                        message: presenter.latestScanNoteMessage
                    }

                    PermissionActionPlanPanel {
                        objectName: "permissionsNextSteps"
                        Layout.fillWidth: true
                        visible: presenter.nextSteps.hasPlan
                        plan: presenter.nextSteps
                    }

                    PermissionsGrantedFoldersSection {
                        Layout.fillWidth: true
                        visible: presenter.showsGrantedFolders
                        presenter: presenter
                    }

                    PermissionsDiagnosticsSection {
                        Layout.fillWidth: true
                        presenter: presenter
                    }

                    KLInlineExplanationCard {
                        objectName: "permissionsAboutCard"
                        Layout.fillWidth: true
                        systemImage: "lock.shield"
                        tint: presenter.blueTint
                        title: presenter.aboutTitle
                        message: presenter.aboutMessage
                        actions: LargestActionButton {
                            objectName: "aboutPrivacySecurityButton"
                            text: presenter.privacySecurityLabel
                            onClicked: presenter.openPrivacySecurity()
                        }
                    }
                }
            }
        }
    }
}

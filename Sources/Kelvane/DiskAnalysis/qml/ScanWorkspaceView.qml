import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Overview tab of Disk Analysis: one scrolling column on the panel surface whose sections
// (the sources section, the rescan card and the result's cards) come in the order the presenter
// gives for the scan state, with the Overview's tips over the scrolled page. The selected source
// is the setting the Home screen shares.
PanelSurface {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    readonly property alias presenter: presenter
    readonly property alias result: result
    readonly property alias coachMarkOverlay: coachMarkOverlay

    signal workspaceSelectionRequested(string tabRawValue)

    objectName: "scanWorkspaceView"
    cornerRadius: 16
    visualState: "normal"

    SettingsBinding {
        id: selectedSource
        settings: view.viewModel.settings
        key: "kelvane.home.launcher.selected.source.v1"
        defaultValue: "home"
    }

    ScanWorkspacePresenter {
        id: presenter
        scan: view.viewModel.scan
        onboarding: view.viewModel.onboarding
        settings: view.viewModel.settings
        permissionRecovery: view.viewModel.permissionRecovery
        localization: view.localization
        dark: Theme.isDark
        selectedScanSourceRawValue: String(selectedSource.value)
        onSelectedScanSourceWritten: sourceRawValue => selectedSource.value = sourceRawValue
    }

    OverviewResultPresenter {
        id: result
        scan: view.viewModel.scan
        frame: view.viewModel.frame
        settings: view.viewModel.settings
        devCleanup: view.viewModel.devCleanup
        localization: view.localization
        dark: Theme.isDark
        onWorkspaceSelectionRequested: tabRawValue => view.workspaceSelectionRequested(tabRawValue)
    }

    Component.onCompleted: presenter.appeared()
    // A kept tab shown again.
    onVisibleChanged: {
        if (visible)
            presenter.appeared();
    }

    // The custom folder may have gone while the application was in the background.
    Connections {
        target: Qt.application
        function onStateChanged() {
            presenter.refresh();
        }
    }

    contentItem: Flickable {
        id: scroller
        objectName: "overviewScroller"
        clip: true
        contentWidth: width
        contentHeight: coachMarkOverlay.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        // The tip lies over the scrolled content, not over the viewport, so that it scrolls with
        // its anchor and sits in the room the sources section keeps for it; it covers at least
        // the viewport. Next on the source tip brings the start tip, further down, into view.
        OnboardingCoachMarkOverlay {
            id: coachMarkOverlay
            objectName: "overviewCoachMarkOverlay"
            width: scroller.width
            height: Math.max(scroller.height, sectionColumn.implicitHeight + 36)
            tip: presenter.hasCoachMark ? coachMarkTip : null
            placement: presenter.coachMarkPlacement
            maxWidth: 340
            minWidth: 250
            edgePadding: 18
            anchorGap: 12
            spotlightPadding: 7
            isPresented: true
            isSuppressed: false
            zIndex: 42
            revealsNextTip: true
            onSkip: presenter.coachMarkSkip()
            onNext: presenter.coachMarkNext()
            onDone: presenter.coachMarkDone()
            onClose: presenter.coachMarkClose()

            OnboardingCoachMarkTip {
                id: coachMarkTip
                coachMarkID: presenter.coachMarkID
                anchorID: presenter.coachMarkID
                title: presenter.coachMarkTitle
                body: presenter.coachMarkBody
                progressText: presenter.coachMarkProgressText
                skip: OnboardingCoachMarkAction {
                    role: "skip"
                    title: presenter.coachMarkSkipTitle
                }
                next: presenter.coachMarkHasNext ? nextAction : null
                done: presenter.coachMarkHasNext ? null : doneAction
                close: OnboardingCoachMarkAction {
                    role: "close"
                    title: presenter.coachMarkCloseTitle
                }
            }
            OnboardingCoachMarkAction {
                id: nextAction
                role: "next"
                title: presenter.coachMarkNextTitle
                isDefault: true
            }
            OnboardingCoachMarkAction {
                id: doneAction
                role: "done"
                title: presenter.coachMarkDoneTitle
                isDefault: true
            }

            ColumnLayout {
                id: sectionColumn
                objectName: "overviewSections"
                x: 18
                y: 18
                width: scroller.width - 36
                spacing: 16

                Repeater {
                    model: presenter.sections
                    delegate: Loader {
                        required property string modelData
                        objectName: "section_" + modelData
                        Layout.fillWidth: true
                        Layout.preferredHeight: item !== null ? item.implicitHeight : 0
                        // A section that shows nothing has no height and takes no spacing.
                        visible: item !== null && item.implicitHeight > 0
                        sourceComponent: {
                            switch (modelData) {
                            case "sources":
                                return sourcesSection;
                            case "rescan":
                                return rescanCard;
                            case "currentState":
                                return currentStateCard;
                            case "keyMetrics":
                                return keyMetricsSection;
                            case "findings":
                                return findingsCard;
                            case "warnings":
                                return warningsSection;
                            }
                            return null;
                        }
                    }
                }
            }
        }
    }

    Component {
        id: sourcesSection
        OverviewSourcesSection {
            presenter: view.presenter
            viewModel: view.viewModel
            coachMarkOverlay: view.coachMarkOverlay
            localization: view.localization
        }
    }
    Component {
        id: rescanCard
        OverviewRescanCard {
            presenter: view.presenter
        }
    }
    Component {
        id: currentStateCard
        OverviewCurrentStateCard {
            result: view.result
            viewModel: view.viewModel
        }
    }
    Component {
        id: keyMetricsSection
        OverviewKeyMetricsSection {
            result: view.result
        }
    }
    Component {
        id: findingsCard
        OverviewFindingsCard {
            result: view.result
        }
    }
    Component {
        id: warningsSection
        OverviewWarningsSection {
            result: view.result
        }
    }
}

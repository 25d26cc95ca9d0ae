import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The everyday Home screen: the header; a running, cancelled or failed scan with its live
// figures; then either the empty hero with the scan sources, or the latest result, what needs
// attention, the next step, the developer-cleanup card and the other workflows.
Item {
    id: dashboard

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel
    readonly property alias presenter: returning

    objectName: "homeReturningDashboard"
    implicitHeight: column.implicitHeight

    function shows(section) {
        return returning.sections.indexOf(section) >= 0;
    }

    // A section of another file, loaded by name with the screen's two properties.
    component ScreenPart: Loader {
        required property string file
        property bool shown: true

        active: shown
        visible: shown && status === Loader.Ready
        Layout.fillWidth: true
        Component.onCompleted: setSource(Qt.resolvedUrl(file),
                                         {home: dashboard.home, viewModel: dashboard.viewModel})
    }

    HomeReturningPresenter {
        id: returning
        home: dashboard.home
        scan: dashboard.viewModel.scan
        onboarding: dashboard.viewModel.onboarding
        frame: dashboard.viewModel.frame
        settings: dashboard.viewModel.settings
        devCleanup: dashboard.viewModel.devCleanup
        localization: dashboard.viewModel.localization
        dark: Theme.isDark
    }

    ColumnLayout {
        id: column
        width: dashboard.width
        spacing: 18

        ColumnLayout {
            objectName: "returningHeader"
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "returningTitle"
                Layout.fillWidth: true
                text: returning.headerTitle
                font.family: Theme.roundedBold20Font.family
                font.pixelSize: 40
                font.weight: Font.Bold
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "returningSubtitle"
                Layout.fillWidth: true
                text: returning.headerSubtitle
                // The body text style.
                font.pixelSize: 13
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }

        HomeScanStatusCard {
            Layout.fillWidth: true
            visible: dashboard.shows("scanStatus")
            home: dashboard.home
            viewModel: dashboard.viewModel
        }

        PanelSurface {
            objectName: "liveTelemetryPanel"
            Layout.fillWidth: true
            visible: dashboard.shows("liveTelemetry")
            cornerRadius: 14
            visualState: "loading"
            padding: 14
            contentItem: ColumnLayout {
                spacing: 10

                ScreenPart {
                    file: "HomeLiveTelemetrySection.qml"
                    shown: dashboard.shows("liveTelemetry")
                }
            }
        }

        KLHeroActionPanel {
            id: emptyHero
            objectName: "returningEmptyHero"
            Layout.fillWidth: true
            visible: dashboard.shows("emptyHero")
            visualState: "focused"
            eyebrow: returning.emptyHeroEyebrow
            title: returning.emptyHeroTitle
            message: returning.emptyHeroMessage
            tint: Theme.blue
            actions: HomeReturningActionArrangement {
                objectName: "emptyHeroActions"
                Layout.preferredWidth: emptyHero.availableWidth - 32
                availableWidth: emptyHero.availableWidth - 32
                presenter: returning
                buttons: returning.emptyHeroButtons
                onTriggered: action => returning.perform(action)
            }
        }

        PanelSurface {
            objectName: "scanSourcesPanel"
            Layout.fillWidth: true
            visible: dashboard.shows("scanSources")
            cornerRadius: 14
            visualState: "normal"
            padding: 14
            contentItem: ColumnLayout {
                spacing: 12

                ScreenPart {
                    file: "HomeScanSourcesSection.qml"
                    shown: dashboard.shows("scanSources")
                }
            }
        }

        SystemDiskSpaceHeroCard {
            objectName: "returningSystemDisk"
            Layout.fillWidth: true
            visible: dashboard.shows("systemDisk")
            localization: dashboard.viewModel.localization
            totalBytes: returning.systemDiskTotalBytes
            freeBytes: returning.systemDiskFreeBytes
            freeRatio: returning.systemDiskFreeRatio
            tone: returning.systemDiskTone
        }

        HomeReturningLatestResult {
            Layout.fillWidth: true
            visible: dashboard.shows("latestResult")
            presenter: returning
        }

        KLSeveritySummaryCard {
            objectName: "returningAttention"
            Layout.fillWidth: true
            visible: dashboard.shows("attention")
            tone: returning.attentionTone
            title: returning.attentionTitle
            message: returning.attentionMessage
            highlights: returning.attentionHighlights
            actions: OverviewSourceActionButton {
                objectName: "attentionOpenPermissions"
                visible: returning.showsOpenPermissions
                text: returning.openPermissionsTitle
                onClicked: returning.perform("openPermissions")
            }
        }

        KLHeroActionPanel {
            id: nextStep
            objectName: "returningNextStep"
            Layout.fillWidth: true
            visible: dashboard.shows("nextStep")
            visualState: "focused"
            eyebrow: returning.nextStepEyebrow
            title: returning.nextStepTitle
            message: returning.nextStepMessage
            tint: returning.nextStepTint
            actions: HomeReturningActionArrangement {
                objectName: "nextStepActions"
                Layout.preferredWidth: nextStep.availableWidth - 32
                availableWidth: nextStep.availableWidth - 32
                presenter: returning
                buttons: returning.nextStepButtons
                showsFreshScanMenu: true
                anchorsStartCoachMark: nextStep.visible
                onTriggered: action => returning.perform(action)
            }
        }

        KLInlineExplanationCard {
            objectName: "returningDevCleanup"
            Layout.fillWidth: true
            visible: dashboard.shows("devCleanup")
            systemImage: "wrench.and.screwdriver"
            title: returning.devCleanupTitle
            message: returning.devCleanupSummary
            tint: Theme.secondaryLabel
            actions: OverviewSourceActionButton {
                objectName: "devCleanupOpenButton"
                text: returning.devCleanupOpenTitle
                onClicked: returning.openDestination("devCleanup")
            }
        }

        HomeReturningQuickActions {
            Layout.fillWidth: true
            visible: dashboard.shows("quickActions")
            presenter: returning
        }
    }
}

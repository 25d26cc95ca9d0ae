import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Settings workspace: appearance, language and guided start, the local counters and privacy
// controls, feedback and diagnostics, and folded away at the bottom the scanning and disk-map
// defaults; the feedback sheet over it. Every text and enabling rule comes from the presenter;
// the controls call the slices.
PanelSurface {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization

    // The view's own state, afresh on each visit.
    property bool isAdvancedSettingsExpanded: false
    property bool isCrashReportFeedbackFormShown: false
    property string crashReportFeedbackMessage
    property string crashReportFeedbackName
    property string crashReportFeedbackEmail
    property real feedbackMessageLimit: 2000
    // Bound to the settings store by the workspace host.
    property real minimumVisibleSharePercent: 0.2
    property string topLevelCutStyle: "thin"
    property real treemapGapScale: 10

    readonly property alias presenter: settingsPresenter
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller
    readonly property SettingsSlice settings: viewModel.settings
    readonly property var labels: settingsPresenter.labels
    // The width inside a section, which every wrapped explanation takes.
    readonly property real textWidth: sections.width - 2 * Theme.panelPadding

    objectName: "settingsView"
    cornerRadius: 16
    visualState: "normal"

    SettingsViewPresenter {
        id: settingsPresenter
        settings: view.viewModel.settings
        onboarding: view.viewModel.onboarding
        cleanup: view.viewModel.cleanup
        scan: view.viewModel.scan
        localization: view.localization
        dark: Theme.isDark
        minimumVisibleSharePercent: view.minimumVisibleSharePercent
        treemapGapScale: view.treemapGapScale
        topLevelCutStyle: view.topLevelCutStyle
        feedbackMessage: view.crashReportFeedbackMessage
        feedbackMessageLimit: view.feedbackMessageLimit
    }

    // On every showing: the shell keeps the view, and may build it ahead, hidden.
    Component.onCompleted: {
        if (visible)
            settingsPresenter.normalizeDiskMapSettings();
    }
    onVisibleChanged: {
        if (visible)
            settingsPresenter.normalizeDiskMapSettings();
    }

    onCrashReportFeedbackMessageChanged: {
        const limited = settingsPresenter.limitedFeedbackMessage(crashReportFeedbackMessage);
        if (limited !== crashReportFeedbackMessage)
            crashReportFeedbackMessage = limited;
    }

    function clearFeedbackForm() {
        crashReportFeedbackMessage = "";
        crashReportFeedbackName = "";
        crashReportFeedbackEmail = "";
        isCrashReportFeedbackFormShown = false;
    }

    function submitFeedback() {
        if (!settingsPresenter.feedbackSubmitEnabled)
            return;
        view.settings.submitCrashReportFeedback(crashReportFeedbackMessage,
                                                crashReportFeedbackEmail, crashReportFeedbackName);
        clearFeedbackForm();
    }

    component BlockTitle: Text {
        Layout.fillWidth: true
        font: Theme.subheadlineSemiboldFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    // A wrapped explanation as wide as `textWidth`, a width no layout sets, so that its height is
    // known before its column lays it out: a height that changed while the column laid it out
    // would not be seen again.
    component Caption: Item {
        property alias text: label.text
        required property real textWidth

        Layout.fillWidth: true
        implicitHeight: label.implicitHeight

        Text {
            id: label
            width: parent.textWidth
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    component Separator: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.separator
    }
    component Banner: KLStatusBanner {
        Layout.fillWidth: true
        visible: message !== ""
    }
    component CardGrid: GridLayout {
        // The widest word of any card's value, with the card's padding.
        readonly property real widestWord: {
            let widest = 0;
            for (let index = 0; index < children.length; ++index) {
                const card = children[index];
                if (card.widestWord !== undefined)
                    widest = Math.max(widest, card.widestWord);
            }
            return widest;
        }

        Layout.fillWidth: true
        columnSpacing: 10
        rowSpacing: 10
    }
    // The cards of a grid share its width evenly: shared by their one-line widths, a long value
    // beside a short one left the short one too narrow for its word, which then broke apart. A
    // row's cards are as tall as its tallest.
    component GridCard: KLMetricCard {
        id: gridCard

        readonly property real widestWord: Math.ceil(valueWords.contentWidth) + 1 + leftPadding
                                           + rightPadding

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1

        // One word a line: its widest line is the widest word. A repeater of word texts, in a
        // view built ahead in the background, made its words only after the grid had counted
        // them, and the grid counted none.
        Text {
            id: valueWords
            visible: false
            width: 1
            text: gridCard.value
            font: Theme.roundedSemibold18Font
            wrapMode: Text.WordWrap
        }
    }

    // Cards at least 170 wide, and as wide as the widest word of any of them, side by side while
    // they fit. Counted from the column's own width, which no layout sets: a grid that counted
    // from the width its layout gives it would change the section's layout while that is being
    // laid out, and the section would stop following its contents.
    function cardColumns(count, widestWord) {
        const cardWidth = Math.max(170, Math.ceil(widestWord));
        return Math.max(1, Math.min(count, Math.floor((textWidth + 10) / (cardWidth + 10))));
    }

    contentItem: Flickable {
        id: scroller
        objectName: "settingsScroller"
        clip: true
        contentWidth: width
        contentHeight: sections.implicitHeight + 36
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        ColumnLayout {
            id: sections
            objectName: "settingsSections"
            x: 18
            y: 18
            // Clear of the always-shown scroll bar.
            width: scroller.width - 36 - 8
            spacing: 16

            WorkspaceTitleBlock {
                objectName: "settingsTitleBlock"
                Layout.fillWidth: true
                title: view.labels.title
                subtitle: view.labels.subtitle
            }

            WorkspaceSectionSurface {
                objectName: "settingsOverviewSection"
                Layout.fillWidth: true
                title: view.labels.summaryTitle
                message: view.labels.summarySubtitle
                visualState: "focused"

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    CardGrid {
                        columns: view.cardColumns(3, widestWord)
                        GridCard {
                            objectName: "settingsThemeCard"
                            title: view.labels.themeMetric
                            value: settingsPresenter.appearanceTitle
                            tint: settingsPresenter.tints.theme
                            visualState: "focused"
                        }
                        GridCard {
                            objectName: "settingsLanguageCard"
                            title: view.labels.languageMetric
                            value: settingsPresenter.languageTitle
                            tint: settingsPresenter.tints.language
                        }
                        GridCard {
                            objectName: "settingsLastScanCard"
                            title: view.labels.lastScanMetric
                            value: settingsPresenter.lastScanText
                            tint: settingsPresenter.tints.lastScan
                        }
                    }
                    KLInlineExplanationCard {
                        objectName: "settingsPlatformCard"
                        Layout.fillWidth: true
                        systemImage: "macwindow.badge.plus"
                        title: view.labels.platformTitle
                        message: view.labels.platformMessage
                        tint: Theme.accent
                    }
                }
            }

            WorkspaceSectionSurface {
                objectName: "settingsPreferencesSection"
                Layout.fillWidth: true
                title: view.labels.preferencesTitle
                message: view.labels.preferencesSubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        BlockTitle {
                            text: view.labels.appearanceTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.appearanceSubtitle
                        }
                        KLSegmentedPicker {
                            id: themePicker
                            objectName: "settingsThemePicker"
                            Layout.fillWidth: true
                            Layout.maximumWidth: 320
                            implicitWidth: 320
                            selectedIndex: settingsPresenter.appearanceIndex
                            Accessible.name: view.labels.themePicker

                            Repeater {
                                model: settingsPresenter.appearanceTitles

                                KLSegmentButton {
                                    required property int index
                                    required property string modelData
                                    objectName: "settingsThemeOption" + index
                                    text: modelData
                                    width: themePicker.width / 3
                                    onClicked: settingsPresenter.chooseAppearance(index)
                                }
                            }
                        }
                        Caption {
                            textWidth: view.textWidth
                            objectName: "settingsAppearanceSubtitle"
                            text: settingsPresenter.appearanceSubtitle
                        }
                    }
                    Separator {}
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        BlockTitle {
                            text: view.labels.languageTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.languageSubtitle
                        }
                        KLPopUpPicker {
                            id: languagePicker
                            objectName: "settingsLanguagePicker"
                            label: view.labels.languagePicker
                            // The titles themselves are the entries and their values.
                            model: settingsPresenter.languageTitles
                            currentValue: settingsPresenter.languageTitle
                            onPicked: value => settingsPresenter.chooseLanguage(
                                          settingsPresenter.languageTitles.indexOf(value))
                        }
                        Caption {
                            textWidth: view.textWidth
                            objectName: "settingsLanguageSubtitle"
                            text: settingsPresenter.languageSubtitle
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsEffectiveLocaleRow"
                            Layout.fillWidth: true
                            title: view.labels.effectiveLocale
                            value: settingsPresenter.effectiveLocale
                            systemImage: "globe"
                        }
                    }
                    Separator {}
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        BlockTitle {
                            text: view.labels.onboardingTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            objectName: "settingsOnboardingSubtitle"
                            text: view.labels.onboardingSubtitle
                        }
                        KLSwitch {
                            objectName: "settingsTipsSwitch"
                            Layout.fillWidth: true
                            text: view.labels.tipsToggle
                            value: settingsPresenter.tipsEnabled
                            onToggledTo: enabled => view.viewModel.onboarding.setTipsEnabled(enabled)
                        }
                        KLButton {
                            objectName: "settingsResetOnboardingButton"
                            symbol: "arrow.counterclockwise"
                            text: view.labels.resetOnboarding
                            onClicked: view.viewModel.onboarding.resetGuidedOnboarding()
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.resetOnboardingNote
                        }
                    }
                }
            }

            WorkspaceSectionSurface {
                objectName: "settingsUsageSection"
                Layout.fillWidth: true
                title: view.labels.usageTitle
                message: view.labels.usageSubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    CardGrid {
                        columns: view.cardColumns(4, widestWord)
                        GridCard {
                            objectName: "settingsScansStartedCard"
                            title: view.labels.scansStarted
                            value: settingsPresenter.scansStartedText
                            tint: settingsPresenter.tints.scansStarted
                        }
                        GridCard {
                            objectName: "settingsScansCompletedCard"
                            title: view.labels.scansCompleted
                            value: settingsPresenter.scansCompletedText
                            tint: settingsPresenter.tints.scansCompleted
                        }
                        GridCard {
                            objectName: "settingsCleanupRunsCard"
                            title: view.labels.cleanupRuns
                            value: settingsPresenter.cleanupRunsText
                            tint: settingsPresenter.tints.cleanupRuns
                        }
                        GridCard {
                            objectName: "settingsFreedSpaceCard"
                            title: view.labels.freedSpace
                            value: settingsPresenter.freedSpaceText
                            tint: settingsPresenter.tints.freedSpace
                        }
                    }
                    WorkspaceKeyValueRow {
                        objectName: "settingsLastScanRow"
                        Layout.fillWidth: true
                        title: view.labels.lastScanRow
                        value: settingsPresenter.lastScanText
                        systemImage: "clock"
                    }
                    WorkspaceKeyValueRow {
                        objectName: "settingsLastCleanupRow"
                        Layout.fillWidth: true
                        title: view.labels.lastCleanupRow
                        value: settingsPresenter.lastCleanupText
                        systemImage: "trash"
                    }
                    KLButton {
                        objectName: "settingsResetMetricsButton"
                        text: view.labels.resetMetrics
                        enabled: settingsPresenter.canResetLocalMetrics
                        onClicked: view.viewModel.onboarding.resetLocalUsageMetrics()
                    }
                    Separator {}
                    Caption {
                        textWidth: view.textWidth
                        text: view.labels.privacyPrimary
                    }
                    Caption {
                        textWidth: view.textWidth
                        text: view.labels.privacySecondary
                    }
                    ColumnLayout {
                        objectName: "settingsAnalyticsBlock"
                        Layout.fillWidth: true
                        spacing: 8

                        BlockTitle {
                            text: view.labels.analyticsTitle
                        }
                        KLSwitch {
                            objectName: "settingsAnalyticsSwitch"
                            Layout.fillWidth: true
                            text: view.labels.analyticsToggle
                            value: view.settings.analyticsTelemetryEnabled
                            onToggledTo: enabled => view.settings.setAnalyticsTelemetryEnabled(enabled)
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.analyticsDescription
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsAnalyticsBackendRow"
                            Layout.fillWidth: true
                            title: view.labels.analyticsBackend
                            value: settingsPresenter.analyticsBackendText
                            systemImage: "antenna.radiowaves.left.and.right"
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsRemoteDeliveryRow"
                            Layout.fillWidth: true
                            title: view.labels.remoteDelivery
                            value: settingsPresenter.remoteDeliveryText
                            systemImage: "network"
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsStoredEventsRow"
                            Layout.fillWidth: true
                            title: view.labels.storedEvents
                            value: settingsPresenter.storedEventsText
                            systemImage: "internaldrive"
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsLastEventRow"
                            Layout.fillWidth: true
                            title: view.labels.lastEvent
                            value: settingsPresenter.lastEventText
                            systemImage: "waveform.path.ecg"
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsLastEventTimeRow"
                            Layout.fillWidth: true
                            title: view.labels.lastEventTime
                            value: settingsPresenter.lastEventTimeText
                            systemImage: "clock.arrow.circlepath"
                        }
                        // Side by side where the three fit, else one under the other, so that
                        // they never widen the section past the page.
                        KLFitsHorizontally {
                            id: analyticsActions
                            Layout.fillWidth: true
                            spacing: 10
                            columnSpacing: 8

                            KLButton {
                                objectName: "settingsCopyAnalyticsButton"
                                text: view.labels.copyAnalytics
                                onClicked: view.settings.copyAnalyticsDiagnosticsJSON()
                            }
                            KLButton {
                                objectName: "settingsExportAnalyticsButton"
                                text: view.labels.exportAnalytics
                                onClicked: view.settings.exportAnalyticsDiagnostics()
                            }
                            KLButton {
                                objectName: "settingsClearAnalyticsButton"
                                text: view.labels.clearAnalytics
                                enabled: settingsPresenter.canClearAnalyticsEvents
                                onClicked: view.settings.clearAnalyticsFallbackEvents()
                            }
                        }
                        Banner {
                            objectName: "settingsAnalyticsBanner"
                            tone: view.settings.analyticsStatusTone
                            title: view.labels.analyticsStatus
                            message: view.settings.analyticsStatusMessage
                        }
                        Banner {
                            objectName: "settingsBackgroundSavesBanner"
                            tone: "warning"
                            title: view.labels.backgroundSaves
                            message: view.settings.backgroundSaveFailuresMessage
                        }
                    }
                    WorkspaceKeyValueRow {
                        objectName: "settingsOperationLogRow"
                        Layout.fillWidth: true
                        title: view.labels.operationLogEntries
                        value: settingsPresenter.operationLogEntriesText
                        systemImage: "checklist"
                    }
                    KLButton {
                        objectName: "settingsClearOperationLogButton"
                        text: view.labels.clearOperationLog
                        enabled: settingsPresenter.canClearOperationLog
                        onClicked: view.viewModel.cleanup.clearCleanupHistory()
                    }
                }
            }

            WorkspaceSectionSurface {
                objectName: "settingsFeedbackSection"
                Layout.fillWidth: true
                title: view.labels.feedbackDiagnosticsTitle
                message: view.labels.feedbackDiagnosticsSubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        KLSwitch {
                            objectName: "settingsCrashReportingSwitch"
                            Layout.fillWidth: true
                            text: view.labels.crashToggle
                            value: view.settings.crashReportingEnabled
                            onToggledTo: enabled => view.settings.setCrashReportingEnabled(enabled)
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.crashDescription
                        }
                        WorkspaceKeyValueRow {
                            objectName: "settingsCrashDeliveryRow"
                            Layout.fillWidth: true
                            title: view.labels.crashDelivery
                            value: settingsPresenter.crashReportingDeliveryText
                            systemImage: "exclamationmark.bubble"
                        }
                        Banner {
                            objectName: "settingsCrashBanner"
                            tone: view.settings.crashReportingDiagnosticsStatusTone
                            title: view.labels.crashStatus
                            message: view.settings.crashReportingDiagnosticsStatusMessage
                        }
                    }
                    Separator {
                        visible: view.viewModel.onboarding.offersAppStoreReview
                    }
                    ColumnLayout {
                        objectName: "settingsReviewBlock"
                        Layout.fillWidth: true
                        visible: view.viewModel.onboarding.offersAppStoreReview
                        spacing: 4

                        BlockTitle {
                            objectName: "settingsReviewTitle"
                            text: view.labels.reviewTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.reviewSubtitle
                        }
                        KLButton {
                            objectName: "settingsReviewButton"
                            prominent: true
                            symbol: "star.bubble"
                            text: view.labels.reviewButton
                            onClicked: view.viewModel.onboarding.openAppStoreReviewPage()
                        }
                        Banner {
                            objectName: "settingsReviewBanner"
                            tone: view.viewModel.onboarding.appStoreReviewStatusTone
                            title: view.labels.reviewStatus
                            message: view.viewModel.onboarding.appStoreReviewStatusMessage
                        }
                    }
                    Separator {}
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        BlockTitle {
                            text: view.labels.feedbackTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.feedbackSubtitle
                        }
                        KLButton {
                            objectName: "settingsSendFeedbackButton"
                            prominent: true
                            text: view.labels.sendFeedback
                            enabled: settingsPresenter.canSendCrashReports
                            onClicked: view.isCrashReportFeedbackFormShown = true
                        }
                        Banner {
                            objectName: "settingsFeedbackBanner"
                            tone: view.settings.crashReportingFeedbackStatusTone
                            title: view.labels.feedbackStatus
                            message: view.settings.crashReportingFeedbackStatusMessage
                        }
                    }
                    Separator {}
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        BlockTitle {
                            text: view.labels.testTitle
                        }
                        Caption {
                            textWidth: view.textWidth
                            text: view.labels.testSubtitle
                        }
                        KLButton {
                            objectName: "settingsSendTestErrorButton"
                            text: view.labels.sendTestError
                            enabled: settingsPresenter.canSendCrashReports
                            onClicked: view.settings.sendCrashReportTestError()
                        }
                        Banner {
                            objectName: "settingsTestBanner"
                            tone: view.settings.crashReportingTestStatusTone
                            title: view.labels.testStatus
                            message: view.settings.crashReportingTestStatusMessage
                        }
                    }
                }
            }

            SettingsAdvancedSection {
                objectName: "settingsAdvancedSection"
                Layout.fillWidth: true
                view: view
            }

            Text {
                objectName: "settingsFooter"
                Layout.fillWidth: true
                Layout.topMargin: 12
                horizontalAlignment: Text.AlignHCenter
                text: settingsPresenter.footerText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
        }
    }

    SettingsFeedbackSheet {
        view: view
    }
}

import QtQuick
import QtTest
import Kelvane
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import KelvaneTesting

// The Home screens before and around the first scan, each drawn alone at the width the Home
// column gives it: loading, the guided start wide and stacked, the first scan and the first
// result; saved as home-first-run-<screen>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "HomeFirstRun"
    when: windowShown
    visible: true
    width: 1100
    height: 2200

    Component {
        id: page

        Rectangle {
            id: root

            property string screenName: "HomeLoadingScreen"
            property ShellViewModel viewModel: RootShellFixture.makeViewModel()
            property alias home: homePresenter
            readonly property Item screen: loader.item

            color: Theme.isDark ? "#1c1c1e" : "#f2f2f7"
            height: (loader.item ? loader.item.implicitHeight : 0) + 36

            HomeDashboardPresenter {
                id: homePresenter
                scan: root.viewModel.scan
                onboarding: root.viewModel.onboarding
                frame: root.viewModel.frame
                settings: root.viewModel.settings
                localization: root.viewModel.localization
            }
            Loader {
                id: loader
                x: 18
                y: 18
                width: root.width - 36
                sourceComponent: ({
                    HomeLoadingScreen: loadingScreen,
                    HomeGuidedStartScreen: guidedStartScreen,
                    HomeFirstScanScreen: firstScanScreen,
                    HomeFirstResultScreen: firstResultScreen
                })[root.screenName]
            }
            Component {
                id: loadingScreen
                HomeLoadingScreen {
                    home: homePresenter
                    viewModel: root.viewModel
                }
            }
            Component {
                id: guidedStartScreen
                HomeGuidedStartScreen {
                    home: homePresenter
                    viewModel: root.viewModel
                }
            }
            Component {
                id: firstScanScreen
                HomeFirstScanScreen {
                    home: homePresenter
                    viewModel: root.viewModel
                }
            }
            Component {
                id: firstResultScreen
                HomeFirstResultScreen {
                    home: homePresenter
                    viewModel: root.viewModel
                }
            }
        }
    }

    function makePage(screenName, width) {
        const item = createTemporaryObject(page, testCase, {width: width + 36,
                                                            screenName: screenName});
        verify(item.screen, screenName);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }

    function textOf(item, name) {
        return child(item, name).text;
    }

    function shown(item, name) {
        const found = findChild(item, name);
        return found !== null && found.visible;
    }

    function topLeft(item, name) {
        const found = child(item, name);
        return found.mapToItem(item, 0, 0);
    }

    function test_loadingScreen() {
        const item = makePage("HomeLoadingScreen", 1060);
        compare(textOf(item, "loadingTitle"), "Preparing Kelvane");
        compare(textOf(item, "loadingMessage"),
                "Kelvane keeps scan history locally on your computer. This takes a moment on startup.");
        verify(shown(item, "loadingSpinner"));
        verify(topLeft(item, "loadingPanel").y > topLeft(item, "loadingTitle").y);
    }

    function test_guidedStartWideAndStacked_data() {
        return [{tag: "wide", width: 1060}, {tag: "stacked", width: 800}];
    }

    function test_guidedStartWideAndStacked(row) {
        const item = makePage("HomeGuidedStartScreen", row.width);
        const main = child(item, "guidedStartMainCard");
        const side = child(item, "guidedStartSideColumn");
        if (row.tag === "wide") {
            compare(main.width, 702);
            compare(side.width, 340);
            compare(topLeft(item, "guidedStartSideColumn").x,
                    topLeft(item, "guidedStartMainCard").x + 702 + 18);
            compare(topLeft(item, "guidedStartSideColumn").y,
                    topLeft(item, "guidedStartMainCard").y);
        } else {
            compare(main.width, 800);
            compare(side.width, 800);
            compare(topLeft(item, "guidedStartSideColumn").y,
                    topLeft(item, "guidedStartMainCard").y + main.height + 18);
        }
        compare(textOf(item, "primaryStartButton"), "Start Home Folder Analysis");
        compare(textOf(item, "heroReassurance"),
                "Local scan • No auto-delete • Confirmation required");
        verify(!shown(item, "customFolderStatusBlock"));
        verify(!shown(item, "chooseFolderButton"));
        verify(!shown(item, "guidedStartNotice"));
        verify(shown(item, "firstRunChecklistCard"));
        compare(child(item, "checklistRow_runFirstScan").title, "Run the first Home Folder scan");
        verify(shown(item, "checklistRowAction_selectHomeScanSource"));

        // Five previews in two columns: the last one alone in the first column.
        const first = topLeft(item, "previewCard_disk-map");
        const last = topLeft(item, "previewCard_reports");
        compare(last.x, first.x);
        verify(last.y > topLeft(item, "previewCard_uninstaller").y);
        compare(child(item, "previewCard_largest").height,
                Math.max(140, child(item, "previewCard_largest").implicitHeight));
        verify(child(item, "previewCard_disk-map").height >= 140);

        // Three step cards side by side when wide enough, else one under the other.
        if (row.tag === "wide")
            tryVerify(() => topLeft(item, "stepCard_3").y === topLeft(item, "stepCard_1").y);
        saveScreens(item, "guided-start-" + row.tag);
    }

    // "Skip Guided Start" stands beside the headline while the headline keeps 360 of the card
    // there, else under it; the headline is never squeezed narrower (a small window at 150 %
    // text, in German).
    function test_theSkipButtonGoesUnderASqueezedHeadline_data() {
        return [{tag: "beside", width: 1060, beside: true},
                {tag: "under", width: 420, beside: false}];
    }

    function test_theSkipButtonGoesUnderASqueezedHeadline(row) {
        const item = makePage("HomeGuidedStartScreen", row.width);
        try {
            RootShellFixture.showInLanguage(item.viewModel, "de");
            TestFrames.render(item);
            const title = child(item, "heroTitle");
            const button = child(item, "skipGuidedStartButton");
            const titleRect = LayoutChecks.rectOf(title, item);
            const buttonRect = LayoutChecks.rectOf(button, item);
            verify(title.width >= Math.min(360, child(item, "guidedStartHeader").width) - 0.5,
                   "the headline is squeezed to " + title.width);
            compare(buttonRect.y >= titleRect.y + titleRect.height - 0.5, !row.beside,
                    "button " + JSON.stringify(buttonRect) + ", headline "
                    + JSON.stringify(titleRect));
            verify(buttonRect.x + buttonRect.width
                   <= LayoutChecks.rectOf(child(item, "guidedStartHeader"), item).x
                      + child(item, "guidedStartHeader").width + 0.5, "the button leaves the card");
        } finally {
            RootShellFixture.showInLanguage(item.viewModel, "en");
        }
    }

    // The source card's title takes its whole width in every language while the card has room
    // for it, however its width falls between two pixels.
    function test_theSourceTitleIsWholeInEveryLanguage() {
        const item = makePage("HomeGuidedStartScreen", 1060);
        const title = child(child(item, "homeSourceButton"), "sourceCardTitle");
        try {
            for (const code of ["de", "en", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"]) {
                RootShellFixture.showInLanguage(item.viewModel, code);
                wait(50);
                verify(!title.truncated, code + ": \"" + title.text + "\" is cut at " + title.width);
            }
        } finally {
            RootShellFixture.showInLanguage(item.viewModel, "en");
        }
    }

    function test_customSourceShowsTheFolderBlockAndTheChooseButton() {
        const item = makePage("HomeGuidedStartScreen", 1060);
        item.home.selectScanSource("custom");
        verify(shown(item, "customFolderStatusBlock"));
        verify(shown(item, "chooseFolderButton"));
        compare(textOf(item, "primaryStartButton"), "Choose Folder & Start Analysis");
        item.home.selectScanSource("developer");
        verify(!shown(item, "customFolderStatusBlock"));
        verify(!shown(item, "chooseFolderButton"));
    }

    function test_cancelledFirstScanShowsItsNoticeUnderABanner() {
        const page = makePage("HomeGuidedStartScreen", 1060);
        const item = child(page, "guidedStartNotice");
        DiskAnalysisFixture.setCancelled(page.viewModel);
        verify(item.visible);
        compare(textOf(item, "bannerTitle"), "Scan cancelled");
        compare(textOf(item, "bannerMessage"),
                "Stopped at 1,234 items. Pick the same source to retry.");
        verify(!shown(item, "noticeDismissButton"));

        page.home.showActionFeedback("warning", "Folder selection cancelled", "Pick a folder.");
        compare(textOf(item, "bannerTitle"), "Folder selection cancelled");
        verify(shown(item, "noticeDismissButton"));
        mouseClick(child(item, "noticeDismissButton"));
        compare(textOf(item, "bannerTitle"), "Scan cancelled");
    }

    function test_hideTipsRemovesTheChecklistCard() {
        const item = makePage("HomeGuidedStartScreen", 1060);
        verify(shown(item, "firstRunChecklistCard"));
        mouseClick(child(item, "hideTipsButton"));
        verify(!shown(item, "firstRunChecklistCard"));
        verify(shown(item, "firstRunPreviewsCard"));
    }

    function test_firstScanWaitsForTheRuntimeThenShowsTheTelemetry() {
        const item = makePage("HomeFirstScanScreen", 1060);
        HomeFirstRunFixture.startScanWithoutRuntime(item.viewModel);
        compare(textOf(item, "scanningTitle"), "Analyzing your computer locally");
        verify(shown(item, "telemetryPlaceholder"));
        compare(textOf(item, "waitingRuntimeText"), "Preparing live telemetry…");
        verify(!shown(item, "liveTelemetryPanel"));

        DiskAnalysisFixture.setScanning(item.viewModel, 12000, 48000, 3200000000);
        verify(!shown(item, "telemetryPlaceholder"));
        verify(shown(item, "liveTelemetryPanel"));
        compare(textOf(item, "liveTelemetryTitle"), "Live Scan Telemetry");
        verify(shown(item, "liveTelemetryProgressFill"));
        compare(child(item, "liveTelemetryProgressFill").width,
                child(item, "liveTelemetryProgressTrack").width * 0.25);
        compare(child(item, "liveTelemetryMetrics").children.length - 1, 5);

        // The previews panel stands beside the scanning panel, 360 wide.
        const previews = child(item, "firstRunPreviewsCard");
        compare(previews.width, 360);
        compare(topLeft(item, "firstRunPreviewsCard").y, topLeft(item, "scanningPanel").y);
        saveScreens(item, "first-scan");
    }

    function test_firstScanStacksWhenNarrow() {
        const item = makePage("HomeFirstScanScreen", 700);
        DiskAnalysisFixture.setScanning(item.viewModel, 12000, -1, 3200000000);
        verify(shown(item, "liveTelemetrySpinner"));
        verify(!shown(item, "liveTelemetryProgressTrack"));
        verify(topLeft(item, "firstRunPreviewsCard").y > topLeft(item, "scanningPanel").y
               + child(item, "scanningPanel").height);
    }

    function test_firstResult() {
        const item = makePage("HomeFirstResultScreen", 1060);
        DiskAnalysisFixture.completeScan(item.viewModel, DiskAnalysisFixture.homePath());
        compare(textOf(item, "resultTitle"), "Your first scan is ready");
        compare(textOf(item, "resultSubtitle"),
                "Kelvane scanned 48,213 items and found 12\u00a0GB. Open a focused workspace to inspect the result before you clean anything.");
        compare(textOf(item, "resultRoot"), "Root: " + DiskAnalysisFixture.homePath());
        verify(!shown(item, "openDevCleanupButton"));
        verify(findChild(item, "resultCard_devCleanup") === null);
        verify(shown(item, "resultCard_diskMap"));
        verify(shown(item, "resultCard_largest"));

        // The spacer pushes "Continue on Home" to the trailing edge.
        const actions = child(item, "resultActions");
        const continueButton = child(item, "continueHomeButton");
        compare(continueButton.mapToItem(actions, 0, 0).x + continueButton.width, actions.width);
        saveScreens(item, "first-result");

        mouseClick(child(item, "openDiskMapButton"));
        verify(!item.home.isFirstSessionRevealPending);
        verify(item.home.hasDismissedFirstRunWelcome);
        compare(DiskAnalysisFixture.selectedDestination(item.viewModel), "storageCleanup");
    }

    // In a panel too narrow for the four figures and the buttons side by side (a large text
    // scale in a small window), they wrap into rows and nothing reaches past the panel's edge.
    function test_firstResultWrapsWhenNarrow() {
        const item = makePage("HomeFirstResultScreen", 300);
        DiskAnalysisFixture.completeScan(item.viewModel, DiskAnalysisFixture.homePath());
        const panel = child(item, "resultPanel");
        const names = ["resultMetric_discovered", "resultMetric_scanned", "resultMetric_blocked",
                       "resultMetric_duration", "openDiskMapButton", "openLargestButton",
                       "continueHomeButton"];
        for (const name of names) {
            const control = child(item, name);
            verify(control, name);
            const right = control.mapToItem(panel, control.width, 0).x;
            verify(right <= panel.width, name + " reaches " + right + " past " + panel.width);
        }
        saveScreens(item, "first-result-narrow");
    }

    function saveScreens(item, name) {
        const before = Theme.appearancePreference;
        for (const scheme of ["light", "dark"]) {
            Theme.appearancePreference = scheme;
            // The surfaces ease into the scheme's colours.
            wait(Theme.stateAnimationDuration + 100);
            const image = grabImage(item);
            image.save(TestFolders.screenshotFolder + "/home-first-run-" + name + "-" + scheme
                       + ".png");
        }
        Theme.appearancePreference = before;
    }

    function test_screenshots() {
        saveScreens(makePage("HomeLoadingScreen", 1060), "loading");
    }
}

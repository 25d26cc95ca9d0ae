import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The returning Home dashboard from fixture data: empty, with a session, with attention and
// developer profiles, and while a scan runs; saved as home-returning-<state>-<scheme>.png in the
// build's screenshots folder.
TestCase {
    id: testCase
    name: "HomeReturningDashboard"
    when: windowShown
    visible: true
    width: 1000
    height: 1800

    Component {
        id: page

        Rectangle {
            id: root

            property ShellViewModel viewModel: RootShellFixture.makeViewModel()
            property alias home: home
            property alias dashboard: dashboard

            color: Theme.isDark ? "#1c1c1e" : "#f2f2f7"
            height: dashboard.implicitHeight + 36

            HomeDashboardPresenter {
                id: home
                scan: root.viewModel.scan
                onboarding: root.viewModel.onboarding
                frame: root.viewModel.frame
                settings: root.viewModel.settings
                localization: root.viewModel.localization
            }
            HomeReturningDashboard {
                id: dashboard
                x: 18
                y: 18
                width: root.width - 36
                home: home
                viewModel: root.viewModel
            }
        }
    }

    function makePage(width) {
        return createTemporaryObject(page, testCase, {width: width});
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }

    function shown(item, name) {
        const found = findChild(item, name);
        return found !== null && found.visible;
    }

    function arrange(item, state) {
        const viewModel = item.viewModel;
        const homePath = DiskAnalysisFixture.homePath();
        if (state === "empty") {
            item.home.setFirstRunWelcomeDismissed(true);
        } else if (state === "session") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
            HomeReturningFixture.setSystemDiskSpace(viewModel, 120e9, 500e9);
        } else if (state === "attention") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 37);
            DiskAnalysisFixture.setWarnings(viewModel, ["Permission denied: /home/user/.gnupg"]);
            HomeReturningFixture.setDetectedProfiles(viewModel, ["Node modules", "Docker",
                                                                 "Gradle", "Cargo"]);
        } else if (state === "scanning") {
            DiskAnalysisFixture.setIdleWithSession(viewModel, 0);
            DiskAnalysisFixture.setScanning(viewModel, 12000, 48000, 3200000000);
            item.home.showActionFeedback("info", "Home scan started", "Scanning " + homePath);
        } else if (state === "empty-scanning") {
            item.home.setFirstRunWelcomeDismissed(true);
            DiskAnalysisFixture.setScanning(viewModel, 1200, -1, 64000000);
        }
        TestFrames.render(item);
    }

    function test_emptyDashboardShowsTheHeroAndTheSources() {
        const item = makePage(1000);
        arrange(item, "empty");
        compare(child(item, "returningTitle").text, "Home");
        verify(shown(item, "returningEmptyHero"));
        compare(child(item, "returningEmptyHero").title, "Home is ready for the first scan");
        verify(shown(item, "scanSourcesPanel"));
        for (const name of ["homeScanStatusCard", "returningLatestResult", "returningNextStep",
                            "returningQuickActions", "returningSystemDisk", "returningAttention"])
            verify(!shown(item, name), name);
        const actions = child(item, "emptyHeroActions");
        verify(actions.fitsRow);
        const start = findChild(child(actions, "rowArrangement"), "actionButton_startSelectedScan");
        compare(start.text, "Start Home Folder Scan");
    }

    function test_aSessionShowsItsResultNextStepAndShortcuts() {
        const item = makePage(1000);
        arrange(item, "session");
        for (const name of ["returningSystemDisk", "returningLatestResult", "returningNextStep",
                            "returningQuickActions"])
            verify(shown(item, name), name);
        verify(!shown(item, "returningAttention"));
        verify(!shown(item, "returningEmptyHero"));
        verify(!shown(item, "homeScanStatusCard"));
        compare(child(item, "latestResultMetric_scanned").value, "48,213");
        compare(child(item, "latestResultMetric_duration").value, "1m\u00a035s");
        compare(child(item, "latestResultRoot").text, "Root: " + DiskAnalysisFixture.homePath());
        compare(child(item, "returningNextStep").title, "Continue with the latest disk analysis");
        // The sections run top to bottom in their order, 18 apart, over the full width.
        const result = child(item, "returningLatestResult");
        const next = child(item, "returningNextStep");
        const quick = child(item, "returningQuickActions");
        compare(next.y, result.y + result.height + 18);
        compare(quick.y, next.y + next.height + 18);
        compare(quick.width, item.dashboard.width);
        // Three tiles side by side, each at least the subdued minimum.
        const grid = child(item, "quickActionGrid");
        compare(grid.columns, 4);
        const tile = child(item, "quickAction_reports");
        verify(tile.height >= 106, tile.height);
        compare(tile.opacity, 1);
    }

    function test_attentionAndDeveloperProfiles() {
        const item = makePage(1000);
        arrange(item, "attention");
        verify(shown(item, "returningAttention"));
        const attention = child(item, "returningAttention");
        compare(attention.title, "Some locations were skipped");
        compare(attention.highlights, ["Scan skipped 37 entries", "Warnings 1"]);
        verify(shown(item, "attentionOpenPermissions"));
        verify(shown(item, "returningDevCleanup"));
        compare(child(item, "returningDevCleanup").message,
                "4 detected cleanup profiles are ready: Node modules, Docker, Gradle");
        verify(!findChild(item, "quickAction_devCleanup"));
        const secondary = findChild(child(item, "nextStepActions"), "actionButton_openPermissions");
        compare(secondary.text, "Review Access");
    }

    function test_scanningShowsTheStatusCardAndDisablesTheFreshScanMenu() {
        const item = makePage(1000);
        arrange(item, "scanning");
        verify(shown(item, "homeScanStatusCard"));
        const status = child(item, "homeScanStatusCard");
        compare(status.y, child(item, "returningHeader").height + 18);
        compare(child(status, "scanStatusBanner").title, "Scan in progress");
        verify(shown(item, "scanStatusFeedbackBanner"));
        compare(child(status, "scanStatusFeedbackBanner").title, "Home scan started");
        const menu = findChild(child(item, "nextStepActions"), "freshScanMenuButton");
        verify(!menu.enabled);
    }

    function test_narrowCardsStackTheirButtons() {
        const item = makePage(420);
        arrange(item, "session");
        const actions = child(item, "nextStepActions");
        verify(!actions.fitsRow);
        verify(child(actions, "columnArrangement").visible);
        verify(!child(actions, "rowArrangement").visible);
        compare(child(item, "quickActionGrid").columns, 1);
    }

    function test_screenshots_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const state of ["empty", "session", "attention", "scanning", "empty-scanning"])
                rows.push({tag: state + "-" + scheme, state: state, scheme: scheme});
        }
        return rows;
    }

    function test_screenshots(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(1000);
        arrange(item, row.state);
        wait(50);
        TestFrames.render(item);
        const image = grabImage(item);
        compare(image.width, 1000);
        image.save(TestFolders.screenshotFolder + "/home-returning-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }
}

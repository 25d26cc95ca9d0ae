import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages
import "../DesignSystem/TestHelpers.js" as Helpers
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The Permissions screen in the whole window from fixture checks: not checked, blocked,
// supplemental only, clear and with granted folders, at the smallest and the usual window size,
// light and dark; texts, layout and screenshots as permissions-<state>-<size>-<scheme>.png; the
// first-visit tip on the hero; the keyboard path through a blocked screen.
TestCase {
    id: testCase
    name: "Permissions"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: shellComponent

        RootShellView {}
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function makeShell(width, height, scheme, state, showsTips) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: width,
            height: height - 28
        });
        shell.viewModel.settings.appAppearancePreference = scheme;
        // The launch's own check first, so that the fixture's results stay.
        tryVerify(() => !shell.viewModel.settings.isPermissionsRefreshing, 5000);
        if (!showsTips)
            PermissionsFixture.hideTips(shell.viewModel);
        PermissionsFixture.showState(shell.viewModel, state);
        PermissionsFixture.openPermissions(shell.viewModel);
        tryVerify(() => Helpers.findChild(shell, "permissionsWorkspaceView") !== null);
        wait(50);
        TestFrames.render(shell);
        return shell;
    }

    function groupIDs(view) {
        const ids = [];
        for (const id of ["blockedRequired", "blockedSupplemental", "accessible", "missing"])
            if (Helpers.findChild(view, "permissionsGroup_" + id) !== null)
                ids.push(id);
        return ids;
    }

    function test_states_data() {
        const expected = {
            notChecked: {title: "Run access diagnostics before you trust scan and cleanup results.",
                         eyebrow: "Permissions Health", attention: "0", groups: [],
                         primary: "Refresh", severity: false, folders: false},
            blocked: {title: "1 blocked location needs attention before you trust the next scan.",
                      eyebrow: "Blocker Resolution", attention: "1",
                      groups: ["blockedRequired", "blockedSupplemental", "accessible", "missing"],
                      primary: "Choose Folder", severity: true, folders: true},
            supplemental: {title: "1 supplemental protected location is still outside the overview.",
                           eyebrow: "Coverage Note", attention: "1",
                           groups: ["blockedSupplemental", "accessible"],
                           primary: "Open Privacy & Security", severity: false, folders: false},
            clear: {title: "Permissions look ready for scanning, cleanup and reports.",
                    eyebrow: "Permissions Health", attention: "0", groups: ["accessible"],
                    primary: "Refresh", severity: false, folders: false},
            granted: {title: "Permissions look ready for scanning, cleanup and reports.",
                      eyebrow: "Permissions Health", attention: "0", groups: ["accessible"],
                      primary: "Refresh", severity: false, folders: true}
        };
        const rows = [];
        for (const state of Object.keys(expected))
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme,
                               expected: expected[state]});
        return rows;
    }

    function test_states(row) {
        const shell = makeShell(row.width, row.height, row.scheme, row.state, false);
        const view = child(shell, "permissionsWorkspaceView");
        const hero = child(view, "permissionsHero");
        compare(child(hero, "heroEyebrow").text, row.expected.eyebrow);
        compare(hero.title, row.expected.title);
        compare(child(view, "attentionMetric").value, row.expected.attention);
        compare(child(view, "headerPrimaryButton").text, row.expected.primary);
        compare(child(view, "permissionsSeverityCard").visible, row.expected.severity);
        compare(child(view, "permissionsGrantedFolders").visible, row.expected.folders);
        compare(groupIDs(view), row.expected.groups);
        compare(child(view, "permissionsEmptyCard").visible, row.state === "notChecked");
        if (row.state === "notChecked") {
            // The fixture's check is still running: only the fallback refresh buttons wait.
            verify(child(view, "permissionsRefreshProgress").visible);
            verify(!child(view, "headerPrimaryButton").enabled);
            verify(!child(view, "statusRefreshButton").enabled);
            compare(child(view, "heroPrimaryButton").text, "Refresh Diagnostics");
            compare(child(view, "lastCheckMetric").value, "n/a");
        }
        if (row.state === "blocked") {
            const documents = child(view, "permissionRow_blockedRequired_0");
            compare(child(documents, "permissionRowPrimaryButton").text, "Refresh");
            verify(!child(documents, "permissionRowSecondaryButton").visible);
            const archive = child(view, "permissionRow_missing_0");
            compare(child(archive, "permissionRowPrimaryButton").text, "Remove");
            compare(child(archive, "permissionRowSecondaryButton").text, "Show in Files");
            verify(child(view, "permissionsChangedPathsCard").visible);
            verify(child(view, "permissionsNextSteps").visible);
            compare(child(view, "headerSecondaryStepButton").text, "Refresh");
        }
        if (row.state === "granted") {
            compare(child(view, "grantedFolder0").pathText.endsWith("/Archive"), true);
            compare(child(view, "grantedFolder1").sourcesText, "Reused by: Dev Cleanup · Scan");
        }
        wait(50);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/permissions-"
                                     + row.tag + ".png"));
        // Scrolled to the end, so that the diagnostics are seen (and looked at) too.
        view.scroller.contentY = Math.max(0, view.scroller.contentHeight - view.scroller.height);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/permissions-"
                                     + row.tag + "-end.png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
        if (row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, shell, shell.viewModel,
                                        "permissions-" + row.state + "-1120x720", RootShellFixture,
                                        TestFrames, TestFolders);
    }

    // The first visit's tip points at the hero, and is gone for good once dismissed.
    function test_tipOnTheHero() {
        const shell = makeShell(1440, 900, "light", "clear", true);
        const view = child(shell, "permissionsWorkspaceView");
        PermissionsFixture.clearActiveTip(shell.viewModel);
        tryVerify(() => view.presenter.hasCoachMark);
        tryVerify(() => Helpers.findChild(view, "coachMarkCard") !== null
                  && Helpers.findChild(view, "coachMarkCard").visible);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/permissions-tip-1440x900-light.png"));
        view.presenter.dismissCoachMark();
        tryVerify(() => !view.presenter.hasCoachMark);
    }

    function test_tabWalksTheBlockedScreenInReadingOrder() {
        const shell = makeShell(1440, 900, "light", "blocked", false);
        const view = child(shell, "permissionsWorkspaceView");
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 80);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "headerPrimaryButton", "headerSecondaryStepButton", "headerAppManagementButton", "heroPrimaryButton", "heroSecondaryButton",
            "statusRefreshButton", "permissionStepPrimaryButton",
            "permissionStepSecondaryButton", "permissionStepPrimaryButton",
            "permissionStepSecondaryButton", "grantedFolderRemoveButton",
            "grantedFolderRemoveButton", "permissionRowPrimaryButton",
            "permissionRowSecondaryButton", "permissionRowPrimaryButton",
            "permissionRowSecondaryButton"]);
    }

    function rowsOf(view) {
        const rows = [];
        for (const id of groupIDs(view))
            for (let index = 0; Helpers.findChild(view, "permissionRow_" + id + "_" + index);
                 ++index)
                rows.push(Helpers.findChild(view, "permissionRow_" + id + "_" + index));
        return rows;
    }

    // In the window a 1120 × 720 screen leaves at 150 % text, each location's title, badge,
    // buttons and blocks stay inside its row, and no button's label is cut, in every language.
    function test_showInFilesOnAGoneLocationSaysSoOnItsRow_data() {
        return [[1120, 720, "light"], [1120, 720, "dark"], [1440, 900, "light"]].map(
            size => ({tag: size[0] + "x" + size[1] + "-" + size[2], width: size[0],
                      height: size[1], scheme: size[2]}));
    }

    // The missing granted folder is not on the disk: its Show in Files, pressed with the
    // keyboard, opens nothing, so the row says why, inside the row and over nothing else.
    function test_showInFilesOnAGoneLocationSaysSoOnItsRow(row) {
        const shell = makeShell(row.width, row.height, row.scheme, "blocked", false);
        const view = child(shell, "permissionsWorkspaceView");
        PermissionsFixture.removeFolder(shell.viewModel, "Archive");
        const archive = child(view, "permissionRow_missing_0");
        const notice = child(archive, "permissionRowNotice");
        verify(!notice.visible);
        const button = child(archive, "permissionRowSecondaryButton");
        button.forceActiveFocus();
        keyClick(Qt.Key_Space);
        tryVerify(() => child(view, "permissionRow_missing_0").notice !== "", 2000);
        const shown = child(child(view, "permissionRow_missing_0"), "permissionRowNotice");
        verify(shown.visible);
        compare(shown.text, "Nothing to show in the file manager: this location is not on the "
                + "disk now. Reconnect the device or folder, then refresh.");
        view.scroller.contentY = Math.max(0, view.scroller.contentHeight - view.scroller.height);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/permissions-show-in-files-gone-" + row.tag + ".png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
    }

    function test_aNarrowRowKeepsItsContentInside() {
        const shell = makeShell(744, 478, "light", "blocked", false);
        const view = child(shell, "permissionsWorkspaceView");
        try {
            for (const code of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru",
                                "zh-Hans"]) {
                RootShellFixture.showInLanguage(shell.viewModel, code);
                TestFrames.render(shell);
                const rows = rowsOf(view);
                verify(rows.length >= 3, "rows shown: " + rows.length);
                for (const permissionRow of rows) {
                    const bounds = LayoutChecks.rectOf(permissionRow, view);
                    for (const name of ["permissionRowTitle", "permissionRowBadge",
                                        "permissionRowActions", "permissionRowDetails"]) {
                        const part = child(permissionRow, name);
                        const rect = LayoutChecks.rectOf(part, view);
                        verify(rect.x >= bounds.x - 0.5
                               && rect.x + rect.width <= bounds.x + bounds.width + 0.5,
                               code + ": " + name + " of " + permissionRow.objectName
                               + " leaves its row: " + JSON.stringify(rect) + " in "
                               + JSON.stringify(bounds));
                    }
                    for (const name of ["permissionRowPrimaryButton",
                                        "permissionRowSecondaryButton"]) {
                        const button = child(permissionRow, name);
                        verify(!button.visible || !button.contentItem.truncated,
                               code + ": \"" + button.text + "\" is cut");
                    }
                }
            }
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    function test_aLongTitleKeepsItsWordsWhole_data() {
        return ["light", "dark"].map(scheme => ({tag: scheme, scheme: scheme}));
    }

    // In the window a 1120 × 720 screen leaves at 150 % text, the German title, one long word,
    // stays on one line with the header's buttons under it rather than broken inside the word,
    // and the buttons stay inside the page.
    function test_aLongTitleKeepsItsWordsWhole(row) {
        const shell = makeShell(744, 478, row.scheme, "granted", false);
        RootShellFixture.showInLanguage(shell.viewModel, "de");
        const view = child(shell, "permissionsWorkspaceView");
        const title = child(view, "workspaceTitle");
        compare(title.text, "Berechtigungen");
        tryCompare(title, "lineCount", 1);
        const actions = child(view, "permissionsHeaderActions");
        const rect = LayoutChecks.rectOf(actions, view.scroller);
        verify(rect.x >= 0 && rect.x + rect.width <= view.scroller.width + 0.5,
               "the buttons reach past the page: " + JSON.stringify(rect));
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/permissions-long-title-744x478-" + row.scheme + ".png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
        RootShellFixture.showInLanguage(shell.viewModel, "en");
    }
}

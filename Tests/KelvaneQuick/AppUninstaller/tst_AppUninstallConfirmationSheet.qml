import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks

// The removal sheet over the App Uninstaller, opened the way the plan actions open it, for
// Move to Trash and Delete Permanently, with a running copy of Tool (a real process, read off
// the main thread), a caution path and one row of each skipped kind, at 1120×720 and 1440×900,
// light and dark: texts, geometry and screenshots as uninstaller-sheet-<tag>.png. Then the keys:
// both open on Cancel, so Return and Escape right away cancel both.
TestCase {
    id: testCase
    name: "AppUninstallConfirmationSheet"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            AppUninstallerWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: pageItem.model
                localization: TestLocalization
            }
        }
    }

    // The sheet sits in the window's overlay, so the window takes each tested size.
    function sizeWindow(width, height) {
        testCase.Window.window.width = width;
        testCase.Window.window.height = height;
        testCase.width = width;
        testCase.height = height;
    }

    function cleanup() {
        AppUninstallerFixture.stopRunningCopies();
        sizeWindow(1440, 900);
    }

    function openSheet(width, height, action, running) {
        sizeWindow(width, height);
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        AppUninstallerFixture.showRemovalPlan(viewModel, running);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel});
        TestFrames.render(item);
        viewModel.uninstaller.requestAppUninstallConfirmation(action);
        const sheet = child(item.view, "appUninstallConfirmationSheet");
        tryVerify(() => sheet.opened);
        return {item: item, view: item.view, sheet: sheet, viewModel: viewModel};
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    function test_sheet_data() {
        const rows = [];
        for (const action of ["moveToTrash", "deletePermanently"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: action + "-" + size[0] + "-" + scheme, action: action,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_sheet(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const opened = openSheet(row.width, row.height, row.action, true);
        const sheet = opened.sheet;
        const deletes = row.action === "deletePermanently";
        compare(opened.view.pendingApplyAction, row.action);

        compare(child(sheet, "confirmationAppName").text, "Tool");
        compare(child(sheet, "confirmationBundleIdentifier").text,
                AppUninstallerFixture.removalPlanIdentifier());
        verify(child(sheet, "confirmationStoreBadge").visible);
        compare(child(sheet, "confirmationItemCount").text, "3 items");
        // What the disk holds when the sheet opens, not the plan's older sizes.
        compare(child(sheet, "confirmationBytes").text,
                AppUninstallerFixture.removalSelectionBytesOnDiskText(opened.viewModel));
        compare(child(sheet, "confirmationSubtitle").text,
                deletes ? "will be deleted permanently" : "will be moved to Trash");
        const caution = child(sheet, "confirmationCautionCard");
        verify(caution.visible);
        compare(caution.title, "1 item may contain your data");

        // The running copy, read off the main thread while the sheet is open.
        const runningCard = child(sheet, "confirmationRunningCard");
        tryVerify(() => runningCard.visible, 5000);
        compare(sheet.presenter.runningTitle, "Tool is open");
        compare(sheet.presenter.runningMessage,
                "It will be quit before removal. Unsaved work in it may be lost.");
        const copy = child(runningCard, "runningCopy0");
        compare(child(copy, "runningCopyName").text, "Tool");
        compare(child(copy, "runningCopyProcess").text,
                "Process " + AppUninstallerFixture.runningCopyProcessID());
        verify(child(copy, "runningCopyPath").text.endsWith("/Removal/Tool.app"));

        // System-protected, without access, already removed: dividers only between them.
        const texts = [];
        const dividers = [];
        const skippedSection = child(sheet, "confirmationSkippedSection");
        for (let index = 0; index < 3; ++index) {
            const skipped = child(skippedSection, "skippedRow" + index);
            texts.push(child(skipped, "skippedText").text);
            dividers.push(child(skipped, "skippedDivider").visible);
        }
        compare(texts, ["1 system-protected", "1 without access", "1 already removed"]);
        compare(dividers, [false, true, true]);
        compare(findChild(skippedSection, "skippedRow3"), null);

        verify(child(sheet, "confirmationStoreNote").visible);
        compare(child(child(sheet, "confirmationActionNote"), "noteText").text,
                deletes ? "This action cannot be undone."
                        : "You can undo while the items are still in Trash.");
        const confirm = child(sheet, "confirmationConfirm");
        const cancel = child(sheet, "confirmationCancel");
        compare(confirm.text, deletes ? "Delete Permanently" : "Move to Trash");
        compare(cancel.text, "Cancel");
        // Both open on Cancel, as every destructive confirmation does.
        verify(cancel.activeFocus);

        const window = {x: 0, y: 0, width: opened.item.width, height: opened.item.height};
        const frame = LayoutChecks.rectOf(sheet.contentItem, opened.item);
        verify(frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= window.width
               && frame.y + frame.height <= window.height, JSON.stringify(frame));
        // The sheet's own item, padding included: focus rings stay inside it.
        compare(LayoutChecks.layoutFaults(sheet.contentItem.parent).join("\n"), "");
        TestFrames.render(opened.item);
        grabImage(opened.item).save(TestFolders.screenshotFolder + "/uninstaller-sheet-"
                                    + row.tag + ".png");
        Theme.appearancePreference = before;
    }

    function test_withoutRunningCopiesTheCardStaysHidden() {
        const opened = openSheet(1120, 720, "moveToTrash", false);
        wait(300);
        verify(!child(opened.sheet, "confirmationRunningCard").visible);
        compare(opened.viewModel.uninstaller.appUninstallRunningCopyList.count, 0);
    }

    function test_keys_data() {
        return [
            {tag: "return-move", action: "moveToTrash", key: Qt.Key_Return, confirms: false},
            {tag: "return-delete", action: "deletePermanently", key: Qt.Key_Return,
             confirms: false},
            {tag: "escape-move", action: "moveToTrash", key: Qt.Key_Escape, confirms: false},
            {tag: "escape-delete", action: "deletePermanently", key: Qt.Key_Escape,
             confirms: false},
        ];
    }

    function test_keys(row) {
        const opened = openSheet(1440, 900, row.action, false);
        const status = opened.viewModel.uninstaller.appUninstallStatusMessage;
        let finished = null;
        opened.sheet.finished.connect(confirmed => finished = confirmed);
        // Named for assistive technology and opened on Cancel, so a Return pressed at once
        // removes nothing.
        compare(opened.sheet.title, opened.sheet.presenter.confirmTitle + ": Tool");
        verify(child(opened.sheet, "confirmationCancel").activeFocus);
        keyClick(row.key);
        tryVerify(() => !opened.sheet.visible);
        compare(finished, row.confirms);
        compare(opened.view.pendingApplyAction, "");
        // Confirming reaches the removal, which answers in the status line (here it refuses:
        // the caution path is not acknowledged); cancelling leaves it as it was.
        compare(opened.viewModel.uninstaller.appUninstallStatusMessage !== status, row.confirms);
        // Closed, the sheet no longer has the running copies read (scope none).
        compare(opened.viewModel.uninstaller.appUninstallRunningCopiesScope, 0);
    }

    // Tool runs and ignores SIGTERM: after confirming, the removal asks it to quit, waits the
    // grace period, then says it is still running; nothing moved and the process lives.
    function test_confirmingWithACopyThatIgnoresTheRequestStopsTheRemoval() {
        const opened = openSheet(1440, 900, "moveToTrash", true);
        const uninstaller = opened.viewModel.uninstaller;
        tryVerify(() => child(opened.sheet, "confirmationRunningCard").visible, 5000);
        uninstaller.appUninstallIncludeCautionPaths = false;
        child(opened.sheet, "confirmationConfirm").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        tryVerify(() => !opened.sheet.visible);
        compare(uninstaller.appUninstallStatusMessage, "Quitting Tool before removal…");
        tryCompare(uninstaller, "appUninstallStatusMessage",
                   "Tool is still running. Quit it, then try again.", 15000);
        verify(AppUninstallerFixture.isRunningCopyAlive());
        verify(!uninstaller.isAppUninstallApplyRunning);
        verify(AppUninstallerFixture.removalBundleExists());
    }

    function test_tabReachesBothButtons() {
        const opened = openSheet(1440, 900, "deletePermanently", false);
        const cancel = child(opened.sheet, "confirmationCancel");
        const confirm = child(opened.sheet, "confirmationConfirm");
        verify(cancel.activeFocus);
        keyClick(Qt.Key_Tab);
        tryVerify(() => confirm.activeFocus);
        keyClick(Qt.Key_Tab, Qt.ShiftModifier);
        tryVerify(() => cancel.activeFocus);
        keyClick(Qt.Key_Space);
        tryVerify(() => !opened.sheet.visible);
    }

    // Opened again, Cancel has the focus back and shows its ring as on the first opening.
    function test_aSheetOpenedAgainShowsTheFocusOnCancel() {
        const opened = openSheet(1440, 900, "moveToTrash", false);
        const cancel = child(opened.sheet, "confirmationCancel");
        verify(cancel.visualFocus);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !opened.sheet.visible);
        opened.viewModel.uninstaller.requestAppUninstallConfirmation("moveToTrash");
        tryVerify(() => opened.sheet.opened);
        verify(cancel.activeFocus);
        verify(cancel.visualFocus);
        verify(child(cancel, "focusFrame").visible);
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks

// The action block under an uninstall plan, one fixture plan per rule of the primary action,
// and the preview issues after a preview that reported six, at 1120×720 and 1440×900, light and
// dark, as wide as the plan column is there. Texts, enabled states, geometry, the keyboard
// through the buttons and the "More" menu, and screenshots as
// uninstaller-actions-<state>-<width>-<scheme>.png.
TestCase {
    id: testCase
    name: "AppUninstallPlanActions"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            property alias workspace: workspace
            property alias block: block
            property alias previewIssues: previewIssues

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            AppUninstallerWorkspacePresenter {
                id: workspace
                uninstaller: pageItem.model.uninstaller
                localization: TestLocalization
                areaWidth: pageItem.width
                areaHeight: pageItem.height
            }
            Column {
                x: 20
                y: 20
                // The plan column's width beside the inventory column.
                width: pageItem.width - workspace.inventoryColumnWidth - 80
                spacing: 12

                AppUninstallPreviewIssues {
                    id: previewIssues
                    width: parent.width
                    workspace: workspace
                }
                AppUninstallPlanActionsBlock {
                    id: block
                    width: parent.width
                    workspace: workspace
                }
            }
        }
    }

    Component {
        id: bannerPage

        Item {
            id: bannerItem

            required property ShellViewModel model
            property alias banner: banner

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            AppUninstallerAccessPresenter {
                id: access
                uninstaller: bannerItem.model.uninstaller
                localization: TestLocalization
            }
            AppUninstallerAccessBanner {
                id: banner
                x: 20
                y: 20
                width: bannerItem.width - 40
                access: access
            }
        }
    }

    function makePage(width, height, state) {
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallPlanActionsFixture.showPlan(viewModel, state);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    readonly property var expectations: ({
        preview: {primary: "Preview Removal", secondary: "Recheck App", badge: "Preview First",
                  footer: "Run Preview Removal before the final destructive step."},
        move: {primary: "Move 20\u00a0MB to Trash", secondary: "Refresh Preview",
               badge: "Preview Ready", footer: "Primary action moves only 20\u00a0MB. 1\u00a0MB stay "
                                               + "review-first until you inspect them."},
        review: {primary: "Review 700\u00a0MB Next", secondary: "Preview Removal",
                 badge: "Preview First", footer: "The current safe step covers only 20\u00a0MB. "
                        + "700\u00a0MB still need review if you want a more complete app removal."},
        additional: {primary: "Show Additional Files", secondary: "Recheck App",
                     badge: "Preview First", footer: "Reveal review-first files only if you "
                                                     + "want to inspect more than the safe set."},
        recheck: {primary: "Re-check Access", secondary: "How to Grant Access",
                  badge: "Preview First",
                  footer: "Run Preview Removal before the final destructive step."},
        retry: {primary: "Retry Removal", secondary: "Retry Preview", badge: "Preview First",
                footer: "Retry Removal reruns the same confirmed file set after the latest "
                        + "access check."},
        permission: {primary: "Show in Files", secondary: "Re-check Access",
                     badge: "Preview First",
                     footer: "Run Preview Removal before the final destructive step."}
    })

    function test_rules_data() {
        const rows = [];
        for (const state of Object.keys(expectations))
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "-" + scheme, state: state,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_rules(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height, row.state);
        const expected = expectations[row.state];
        const block = item.block;

        verify(block.visible);
        compare(child(block, "sectionTitle").text, "Next Step");
        compare(child(block, "sectionMessage").text, expected.footer);
        compare(child(block, "previewStatusBadge").text, expected.badge);
        const primary = child(block, "planPrimaryAction");
        compare(primary.text, expected.primary);
        verify(primary.enabled, expected.primary);
        verify(primary.prominent);
        const secondary = child(block, "planSecondaryAction");
        verify(secondary.visible);
        compare(secondary.text, expected.secondary);
        compare(child(block, "planAppManagementAction").visible, row.state === "permission");
        compare(child(block, "planMoreButton").text, "More");
        compare(child(block, "planActionsStatus").text, "Plan ready for Tool.");
        verify(!child(block, "planActionsSpinner").visible);
        // Every button fits on one line in the plan column at both sizes.
        compare(primary.y, secondary.y);
        verify(primary.mapToItem(block, 0, 0).x >= 12);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-actions-" + row.tag
                             + ".png");
        Theme.appearancePreference = before;
    }

    // A panel too narrow for all the buttons in one row puts the primary one alone on the first
    // row and the others on the second; when the row fits again, all return to it.
    function test_narrowPanelPutsThePrimaryButtonAlone() {
        const item = makePage(1440, 900, "permission");
        const block = item.block;
        const primary = child(block, "planPrimaryAction");
        const secondary = child(block, "planSecondaryAction");
        const more = child(block, "planMoreButton");
        compare(secondary.y, primary.y);
        const appManagement = child(block, "planAppManagementAction");
        const secondRow = secondary.implicitWidth + appManagement.implicitWidth
                          + more.implicitWidth + 16;
        block.width = Math.max(primary.implicitWidth, secondRow) + 24 + 2;
        TestFrames.render(item);
        verify(secondary.y > primary.y);
        compare(secondary.x, 0);
        compare(more.y, secondary.y);
        compare(appManagement.y, secondary.y);
        block.width = 960;
        TestFrames.render(item);
        compare(secondary.y, primary.y);
        compare(more.y, primary.y);
    }

    // Tab reaches the primary button, the secondary one and More in turn, each with its focus
    // ring; Space (or Return) on More opens the menu, whose items the arrows walk and Return
    // triggers: Show Additional Files brings the caution file into the selection.
    function test_keyboardThroughTheActionsAndTheMoreMenu() {
        const item = makePage(1440, 900, "preview");
        const block = item.block;
        const primary = child(block, "planPrimaryAction");
        primary.forceActiveFocus(Qt.TabFocusReason);
        verify(primary.activeFocus);
        verify(child(primary, "focusFrame").visible);
        keyClick(Qt.Key_Tab);
        verify(child(block, "planSecondaryAction").activeFocus);
        keyClick(Qt.Key_Tab);
        const more = child(block, "planMoreButton");
        verify(more.activeFocus);
        keyClick(Qt.Key_Space);
        const menu = child(block, "planMoreMenu");
        tryCompare(menu, "opened", true);
        compare(menu.count, 3);
        compare(menu.itemAt(1).text, "Show Additional Files");
        compare(menu.itemAt(2).text, "Delete Permanently");
        // A safe selection may be deleted permanently, preview or not.
        verify(menu.itemAt(2).enabled);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(menu, "opened", false);
        verify(item.model.uninstaller.appUninstallIncludeCautionPaths);
        // The caution file is selected and not previewed: the preview comes first.
        compare(child(block, "planPrimaryAction").text, "Preview Removal");
        compare(child(block, "sectionMessage").text,
                "Run Preview Removal before the final destructive step.");

        // Return acts as Space does; Escape closes the menu.
        more.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        tryCompare(menu, "opened", true);
        compare(menu.itemAt(1).text, "Hide Additional Files");
        keyClick(Qt.Key_Escape);
        tryCompare(menu, "opened", false);

        // While the preview runs, the primary button shows its running label.
        primary.forceActiveFocus(Qt.TabFocusReason);
        item.model.uninstaller.isAppUninstallDryRunRunning = true;
        compare(primary.text, "Checking…");
        verify(primary.running);
        verify(!primary.enabled);
        verify(child(block, "planActionsSpinner").visible);
    }

    // After a preview that reported six issues, the disclosure opens by itself and lists all of
    // them with the count line, the guidance buttons and no tip in this direct build.
    function test_afterAPreviewWithIssues_data() {
        const rows = [];
        for (const size of [[1120, 720], [1440, 900]])
            for (const scheme of ["light", "dark"])
                rows.push({tag: size[0] + "-" + scheme, width: size[0], height: size[1],
                           scheme: scheme});
        return rows;
    }

    function test_afterAPreviewWithIssues(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height, "preview");
        AppUninstallPlanActionsFixture.finishPreviewWithIssues(item.model);
        TestFrames.render(item);
        const issues = item.previewIssues;
        verify(issues.visible);
        compare(item.workspace.arePreviewIssuesExpanded, true);
        compare(child(issues, "disclosureHeader").Accessible.name, "Show Preview Issues");
        for (let index = 0; index < 6; ++index) {
            const line = child(issues, "previewIssue" + index);
            verify(line.visible, "issue " + index);
            compare(line.text, "Issue " + (index + 1) + ": the system refused to move a file.");
        }
        compare(child(issues, "previewIssuesCount").text, "Showing 6 of 6 issues.");
        const first = child(issues, "accessGuidanceAction0");
        compare(first.text, "Delete with Administrator Privileges");
        verify(first.prominent);
        const titles = [];
        for (let index = 0; index < issues.issues.guidanceActions.count; ++index)
            titles.push(child(issues, "accessGuidanceAction" + index).text);
        verify(titles.indexOf("Copy Diagnostics") >= 0, titles.join(", "));
        compare(titles[titles.length - 1], "Show in Files");
        verify(!child(issues, "previewIssuesFileManagerTip").visible);
        // The denied bundle makes its step the primary action, with App Management beside it.
        compare(child(item.block, "planPrimaryAction").text, "Show in Files");
        verify(child(item.block, "planAppManagementAction").visible);
        compare(child(item.block, "previewStatusBadge").text, "Preview Ready");

        // As many guidance buttons of the minimum width share a row as fit.
        const grid = child(issues, "accessGuidanceActions");
        compare(grid.columns, Math.max(1, Math.floor((grid.width + 8)
                                                     / ((row.width === 1440 ? 180 : 220) + 8))));
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-actions-issues-"
                             + row.tag + ".png");

        // Closing the list keeps it closed; Return on its header opens it again.
        const header = child(issues, "disclosureHeader");
        header.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(item.workspace.arePreviewIssuesExpanded, false);
        keyClick(Qt.Key_Return);
        compare(item.workspace.arePreviewIssuesExpanded, true);
        Theme.appearancePreference = before;
    }

    // A store build that the system kept from removing a bundle points to the direct build from
    // the access banner; a direct build removes it with administrator rights instead.
    function test_broaderAccessHint_data() {
        const rows = [];
        for (const size of [[1120, 720], [1440, 900]])
            for (const scheme of ["light", "dark"])
                rows.push({tag: size[0] + "-" + scheme, width: size[0], height: size[1],
                           scheme: scheme});
        return rows;
    }

    function test_broaderAccessHint(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const store = createTemporaryObject(bannerPage, testCase, {
            width: row.width, height: row.height,
            model: AppUninstallPlanActionsFixture.makeDeniedViewModel("appStore")});
        TestFrames.render(store);
        const hint = child(store.banner, "broaderAccessHint");
        verify(hint.visible);
        compare(child(hint, "broaderAccessHintTitle").text, "Need broader system access?");
        verify(child(hint, "broaderAccessHintExplanation").text.indexOf("runs inside a sandbox") >= 0);
        const button = child(hint, "broaderAccessHintButton");
        compare(button.text, "Learn about Direct build");
        button.forceActiveFocus(Qt.TabFocusReason);
        verify(child(button, "focusFrame").visible);
        compare(LayoutChecks.layoutFaults(store).join("\n"), "");
        grabImage(store).save(TestFolders.screenshotFolder + "/uninstaller-actions-broader-hint-"
                              + row.tag + ".png");

        const direct = createTemporaryObject(bannerPage, testCase, {
            width: row.width, height: row.height,
            model: AppUninstallPlanActionsFixture.makeDeniedViewModel("direct")});
        TestFrames.render(direct);
        verify(!child(direct.banner, "broaderAccessHint").visible);
        Theme.appearancePreference = before;
    }
}

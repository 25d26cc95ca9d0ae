import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks

// The plan column from fixture plans: Tool's plan with all three groups and the removed Gone's
// leftovers, in every layout class at 1120×720, 1440×900 and 900×760, light and dark; Tool's
// plan kept under the updating card while Helper's builds; a 20,000-candidate plan scrolled to
// its last row; Space on a row's check box; the empty and the busy column. Texts, geometry and
// screenshots as uninstaller-plan-<state>-<width>-<scheme>.png.
TestCase {
    id: testCase
    name: "AppUninstallerPlanColumn"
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

    function makePage(width, height, prepare) {
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        prepare(viewModel);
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

    // The overview creates a slot's content only while its block is listed.
    function isShown(item, name) {
        const found = findChild(item, name);
        return found !== null && found.visible;
    }

    // The delegates the list has made, by row number.
    function shownRows(list) {
        const rows = {};
        const items = list.contentItem.children;
        for (let at = 0; at < items.length; ++at)
            if (items[at].objectName.startsWith("planRow_") && items[at].visible)
                rows[items[at].index] = items[at];
        return rows;
    }

    // Scrolled there as a user would, so the list stays where it was put.
    function rowAt(list, index) {
        list.keepsStart = false;
        list.positionViewAtIndex(index, ListView.Contain);
        TestFrames.render(list);
        const row = shownRows(list)[index];
        verify(row !== undefined, "row " + index);
        return row;
    }

    function sectionTitles(list) {
        const titles = [];
        for (let index = 0; index < list.count; ++index) {
            const row = rowAt(list, index);
            if (row.isHeader)
                titles.push(child(row, "sectionTitle").text + " " + child(row, "sectionCount").text);
        }
        return titles;
    }

    function test_plans_data() {
        const rows = [];
        for (const kind of ["groups", "removed"])
            for (const size of [[1120, 720], [1440, 900], [900, 760]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: kind + "-" + size[0] + "-" + scheme, kind: kind,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_plans(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, row.kind));
        const view = item.view;
        const list = child(view, "planList");
        compare(view.workspace.planColumnContentName, "plan");
        compare(child(list, "fileGroupsTitle").text, "File Groups");
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-plan-" + row.tag + ".png");

        // The compact class scrolls the inventory away with the plan, above it.
        const compact = row.width < 940;
        compare(view.workspace.isSideBySide, !compact);
        const inventory = child(view, "appUninstallerInventoryColumn");
        if (compact) {
            verify(LayoutChecks.isWithin(inventory, list.headerItem), "the inventory heads the list");
            verify(LayoutChecks.isWithin(child(view, "appUninstallerTitle"), list.headerItem),
                   "the header scrolls with the list");
            const plan = child(view, "appUninstallerReviewPlan");
            verify(plan.mapToItem(view, 0, 0).y >= inventory.mapToItem(view, 0, 0).y
                   + inventory.height);
        }

        if (row.kind === "groups") {
            compare(sectionTitles(list), ["Removable Now 3", "Review First 1", "Unavailable 2"]);
            const bundle = rowAt(list, 1);
            compare(child(bundle, "candidateTitle").text, "App Bundle");
            compare(child(bundle, "candidateStatus").text, "Can Remove");
            // Only a folder whose owner or mode forbids the removal earns the hint.
            verify(!child(bundle, "candidateAccessHint").visible);
            verify(!child(bundle, "candidateExplanation").visible);
            const note = rowAt(list, 5);
            compare(child(note, "hiddenNote").text, "Additional files are hidden. Click \"Show\" "
                    + "above if you want to review 1 more file.");
            const blocked = rowAt(list, 7);
            compare(child(blocked, "candidateStatus").text, "No Access");
            compare(child(blocked, "candidateSize").text, "Unknown");
            verify(!child(blocked, "includeToggle").enabled);
            const missing = rowAt(list, 8);
            compare(child(missing, "candidateStatus").text, "Already Missing");
            verify(!child(missing, "candidateReveal").enabled);
            verify(!isShown(view, "additionalFilesRow"));
            // Every row keeps inside the panel's width.
            for (let index = 0; index < list.count; ++index) {
                const shown = rowAt(list, index);
                compare(shown.width, list.width);
                if (shown.isCandidate) {
                    const card = child(shown, "candidateCard");
                    verify(card.mapToItem(list, 0, 0).x + card.width <= list.width - 12);
                }
            }
        } else {
            const additional = child(view, "additionalFilesRow");
            verify(additional.visible);
            compare(child(additional, "additionalFilesMessage").text,
                    "2 extra files may contain shared app data and need manual review.");
            const button = child(additional, "additionalFilesButton");
            compare(button.text, "Show Additional Files");
            verify(!isShown(view, "cautionPathsBlock"));
            mouseClick(button);
            compare(button.text, "Hide Additional Files");
            tryVerify(() => isShown(view, "cautionPathsBlock"));
            const caution = child(view, "cautionPathsBlock");
            compare(child(caution, "cautionPathsTitle").text, "Files need your review");
            const acknowledgement = child(caution, "cautionAcknowledgement");
            verify(!acknowledgement.checked);
            acknowledgement.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            tryVerify(() => acknowledgement.checked);
            verify(view.planColumn.isCautionAcknowledged);
            compare(sectionTitles(list), ["Removable Now 1", "Review First 2"]);
            TestFrames.render(item);
            compare(LayoutChecks.layoutFaults(item).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-plan-" + row.tag
                                 + "-shown.png");
        }
        Theme.appearancePreference = before;
    }

    // In the workspace a 1120 × 720 screen leaves at 150 % text, in French, a file's category
    // is read whole: its status goes below it rather than cut it short. Saved as
    // uninstaller-plan-narrow-fr.png.
    function test_rowTitlesOfANarrowPlanAreWhole() {
        const item = makePage(480, 480, viewModel => AppUninstallerFixture.showPlan(viewModel,
                                                                                     "groups"));
        const viewModel = item.view.viewModel;
        try {
            RootShellFixture.showInLanguage(viewModel, "fr");
            wait(50);
            TestFrames.render(item);
            const list = child(item.view, "planList");
            let candidates = 0;
            for (let index = 0; index < list.count; ++index) {
                const row = rowAt(list, index);
                if (!row.isCandidate)
                    continue;
                ++candidates;
                const title = child(row, "candidateTitle");
                verify(!title.truncated, "\"" + title.text + "\" is cut to " + title.width);
                const status = child(row, "candidateStatus");
                const titleEnd = title.mapToItem(row, title.width, title.height);
                const statusStart = status.mapToItem(row, 0, 0);
                verify(statusStart.x >= titleEnd.x || statusStart.y >= titleEnd.y,
                       "the status covers \"" + title.text + "\"");
            }
            verify(candidates > 0);
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-plan-narrow-fr.png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    function test_retainedPlanStaysUnderTheUpdatingCard_data() {
        return [{tag: "1120", width: 1120, height: 720}, {tag: "900", width: 900, height: 760}];
    }

    function test_retainedPlanStaysUnderTheUpdatingCard(row) {
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, "groups"));
        AppUninstallerFixture.startBuildingHelpersPlan(item.model);
        TestFrames.render(item);
        const view = item.view;
        verify(view.workspace.retainsPreviousPlan);
        const card = child(view, "planUpdatingCard");
        verify(card.visible);
        compare(child(card, "planUpdatingTitle").text, "Updating Helper…");
        compare(child(card, "planUpdatingExplanation").text,
                "The previous review stays visible until the new uninstall plan is ready.");
        const list = child(view, "planList");
        compare(list.count, 9);
        const bundle = rowAt(list, 1);
        verify(!bundle.enabled);
        verify(!child(bundle, "includeToggle").enabled);
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-plan-retained-"
                             + row.tag + ".png");
    }

    function test_aLargePlanScrollsToItsLastRow() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, "large"));
        const list = child(item.view, "planList");
        compare(list.count, 20001);
        // Rows of estimated height are measured as they come into view; the list settles.
        tryVerify(() => {
            list.positionViewAtEnd();
            TestFrames.render(item);
            const shown = shownRows(list)[20000];
            return shown !== undefined
                   && shown.mapToItem(list, 0, 0).y + shown.height <= list.height + 1;
        });
        const last = shownRows(list)[20000];
        verify(last.model.endsPanel);
        const path = child(last, "candidatePath").text;
        verify(path.endsWith("/.cache/tool/item-19999"), path);
        // Only what is on screen is made.
        verify(Object.keys(shownRows(list)).length < 200);
    }

    function test_spaceTogglesARow() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, "groups"));
        const list = child(item.view, "planList");
        // The overview above the rows is tall; the row is brought into view first.
        list.positionViewAtIndex(2, ListView.Center);
        TestFrames.render(item);
        const toggle = child(rowAt(list, 2), "includeToggle");
        verify(toggle.checked);
        toggle.forceActiveFocus(Qt.TabFocusReason);
        verify(child(toggle, "focusFrame").shown);
        keyClick(Qt.Key_Space);
        tryVerify(() => !child(rowAt(list, 2), "includeToggle").checked);
        compare(list.count, 9);
        keyClick(Qt.Key_Space);
        tryVerify(() => child(rowAt(list, 2), "includeToggle").checked);

        // Tab goes on to the row's Show in Files button.
        keyClick(Qt.Key_Tab);
        verify(child(rowAt(list, 2), "candidateReveal").activeFocus);
    }

    function test_tabGoesFromTheLastRowToThePlanActions() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, "groups"));
        const list = child(item.view, "planList");
        list.positionViewAtEnd();
        TestFrames.render(item);
        let last = null;
        for (let index = list.count - 1; last === null && index >= 0; --index) {
            const reveal = findChild(rowAt(list, index), "candidateReveal");
            if (reveal !== null && reveal.enabled)
                last = reveal;
        }
        verify(last !== null);
        last.forceActiveFocus(Qt.TabFocusReason);
        verify(last.activeFocus);
        const primary = child(list.footerItem, "planPrimaryAction");
        keyClick(Qt.Key_Tab);
        verify(primary.activeFocus, "focus on " + item.Window.activeFocusItem);
        keyClick(Qt.Key_Backtab);
        verify(last.activeFocus);
    }

    // From the overview (Show Additional Files for a removed app), Tab reaches every check box of
    // the plan top-down on its first pass, then the plan's actions, on a page whose rows the list
    // built as it does, ahead of view and a frame later; Show Additional Files pressed from the
    // keyboard keeps the focus, and the walk after it and after a click on a box holds the same.
    function test_tabWalksThePlanInReadingOrder_data() {
        const rows = [];
        for (const kind of ["removed", "groups"])
            for (const size of [[1440, 900], [900, 760]])
                rows.push({tag: kind + "-" + size[0], kind: kind, width: size[0], height: size[1]});
        return rows;
    }
    function test_tabWalksThePlanInReadingOrder(row) {
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, row.kind));
        const list = child(item.view, "planList");
        for (let frame = 0; frame < 5; ++frame)
            TestFrames.render(item);
        const inActions = () => item.Window.activeFocusItem !== null
                                && isAncestor(list.footerItem, item.Window.activeFocusItem);
        // The removed app's plan offers Show Additional Files; the other starts at the first stop
        // of the overview.
        const start = () => findChild(list.headerItem, "additionalFilesButton")
                            ?? list.headerItem.nextItemInFocusChain(true);

        const walk = () => {
            const expected = enabledBoxNames(list);
            verify(expected.length >= 1, expected.length);
            start().forceActiveFocus(Qt.TabFocusReason);
            verify(start().activeFocus);
            const reached = [];
            const stops = [];
            for (let step = 0; step < 4 * expected.length + 8 && !inActions(); ++step) {
                keyClick(Qt.Key_Tab);
                TestFrames.render(item);
                const focused = item.Window.activeFocusItem;
                stops.push(focused === null ? "null" : focused.objectName);
                verify(focused !== null && isAncestor(list, focused) && focused.visible,
                       "left the plan at step " + step + ": " + stops.join(" > "));
                if (focused.objectName === "includeToggle")
                    reached.push(focused.Accessible.name);
            }
            verify(inActions(), stops.join(" > "));
            compare(reached, expected, stops.join(" > "));
        };
        walk();
        const button = findChild(list.headerItem, "additionalFilesButton");
        if (button !== null) {
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            TestFrames.render(item);
            verify(button.activeFocus, "focus on " + item.Window.activeFocusItem);
            walk();
        }
        mouseClick(child(rowAt(list, firstCandidateRow(list)), "includeToggle"));
        list.positionViewAtBeginning();
        TestFrames.render(item);
        walk();
    }

    // The names of the enabled check boxes in the order the plan lists them, from its rows.
    function enabledBoxNames(list) {
        const names = [];
        const rows = list.model;
        for (let index = 0; index < rows.rowCount(); ++index) {
            const at = rows.index(index, 0);
            if (rows.data(at, AppUninstallPlanListModel.Role.kind) === "candidate"
                    && rows.data(at, AppUninstallPlanListModel.Role.isToggleEnabled))
                names.push(rows.data(at, AppUninstallPlanListModel.Role.title) + ": "
                           + rows.data(at, AppUninstallPlanListModel.Role.pathText));
        }
        return names;
    }

    function firstCandidateRow(list) {
        for (let index = 0; index < list.count; ++index)
            if (list.model.data(list.model.index(index, 0), AppUninstallPlanListModel.Role.kind)
                    === "candidate")
                return index;
        return -1;
    }

    function isAncestor(ancestor, item) {
        for (let at = item; at !== null; at = at.parent)
            if (at === ancestor)
                return true;
        return false;
    }

    function test_emptyAndBusyColumns() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const view = item.view;
        compare(view.workspace.planColumnContentName, "empty");
        const empty = child(view, "planEmptyState");
        compare(child(empty, "planEmptyCard").title, "Choose an App to Review");
        compare(child(empty, "planEmptyNextTitle").text, "What you will see here");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-plan-empty-1440.png");

        item.model.uninstaller.isAppUninstallPlanBuilding = true;
        TestFrames.render(item);
        compare(view.workspace.planColumnContentName, "building");
        compare(child(view, "planBuildingText").text, "Scanning installed applications...");
    }
}

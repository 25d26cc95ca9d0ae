import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/TestHelpers.js" as Helpers

// The collector bar in its four states and its compact form, wide and narrow: texts, the parts
// each state shows, nothing overlapping or clipped; the chips' remove buttons and limit; the
// root shell showing it in its footer with its coach mark. Screenshots as
// collector-bar-<state>-<width>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "GlobalCollectorBar"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    property bool reduceMotionBefore

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            property alias bar: bar

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            GlobalCollectorBar {
                id: bar
                x: 24
                y: 24
                width: pageItem.width - 48
                height: implicitHeight
                viewModel: pageItem.model
            }
        }
    }

    Component {
        id: shellComponent

        RootShellView {}
    }

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function frameIn(item, root) {
        const origin = item.mapToItem(root, 0, 0);
        return {x: origin.x, y: origin.y, right: origin.x + item.width,
                bottom: origin.y + item.height};
    }

    // The overlay's own card, not one of a workspace's overlay inside it.
    function ownCard(overlay) {
        for (let index = 0; index < overlay.children.length; ++index) {
            if (overlay.children[index].objectName === "coachMarkLayer")
                return child(overlay.children[index], "coachMarkCard");
        }
        fail("no coach-mark layer");
    }

    function files(viewModel, count) {
        const paths = [];
        for (let index = 0; index < count; ++index)
            paths.push(CollectorBarFixture.homePath(viewModel) + "/Downloads/archive-" + index
                       + ".zip");
        return paths;
    }

    // Collector states by name.
    function prepare(viewModel, state) {
        const fixture = CollectorBarFixture;
        if (state === "ready" || state === "compact" || state === "running")
            fixture.collect(viewModel, files(viewModel, state === "running" ? 3 : 25),
                            1500000000);
        if (state === "blocked")
            fixture.collect(viewModel, [fixture.homePath(viewModel),
                                        fixture.homePath(viewModel) + "/Movies"], 80000000000);
        if (state === "running")
            fixture.setCleanupRunning(viewModel, true);
        if (state === "compact") {
            fixture.showDiskAnalysisTab(viewModel, "diskMap");
            fixture.setCleanupErrors(viewModel, ["Permission denied: archive-0.zip",
                                                 "Permission denied: archive-1.zip"]);
        }
        if (state === "ready") {
            viewModel.cleanup.cleanupStatusMessage = "Collector has 25 items.";
            fixture.setCleanupErrors(viewModel, ["error 1", "error 2", "error 3", "error 4",
                                                 "error 5", "error 6"]);
        }
    }

    function makeBar(width, state) {
        const viewModel = RootShellFixture.makeViewModel();
        prepare(viewModel, state);
        const item = createTemporaryObject(page, testCase, {width: width, model: viewModel});
        item.height = Qt.binding(() => item.bar.height + 48);
        TestFrames.render(item);
        return item;
    }

    // The parts shown stack top to bottom without overlap, inside the padded surface.
    function verifyStack(bar) {
        const stack = child(bar, "collectorStack");
        let previousBottom = -1;
        for (let index = 0; index < stack.children.length; ++index) {
            const part = stack.children[index];
            if (!part.visible || part.height === 0)
                continue;
            const frame = frameIn(part, bar);
            verify(frame.y >= previousBottom, part.objectName + " overlaps the part above it");
            verify(frame.x >= bar.presenter.padding - 0.5, part.objectName + " sticks out left");
            verify(frame.right <= bar.width - bar.presenter.padding + 0.5,
                   part.objectName + " is clipped on the right");
            previousBottom = frame.bottom;
        }
        verify(previousBottom <= bar.height - bar.presenter.padding + 0.5, "the stack is clipped");
        const badge = frameIn(child(bar, "collectorBadge"), bar);
        const summary = frameIn(child(bar, "collectorSummary"), bar);
        verify(badge.right <= summary.x || badge.bottom <= summary.y,
               "the badge runs into the summary");
        verify(child(bar, "collectorBadgeText").width <= child(bar, "collectorBadge").width);
    }

    function test_states_data() {
        const rows = [];
        for (const state of ["empty", "targeted", "ready", "blocked", "running", "compact"]) {
            for (const scheme of ["light", "dark"])
                rows.push({tag: state + "-1100-" + scheme, state: state, width: 1100,
                           scheme: scheme});
            rows.push({tag: state + "-480-light", state: state, width: 480, scheme: "light"});
        }
        return rows;
    }

    function test_states(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makeBar(row.width, row.state);
        const bar = item.bar;
        // A collector item dragged over the empty bar.
        if (row.state === "targeted") {
            bar.presenter.isDropTargeted = true;
            compare(child(bar, "collectorDropHintText").text,
                    "Drop files/folders to add into Collector.");
            compare(child(bar, "collectorDashedOutline").visible, true);
            compare(child(bar, "collectorOutline").visible, false);
            TestFrames.render(item);
        }
        const empty = row.state === "empty" || row.state === "targeted";
        const texts = {
            empty: ["Add Items", "Open Disk Analysis"],
            targeted: ["Add Items", "Open Disk Analysis"],
            ready: ["Ready for Cleanup", "Move Collector to Trash"],
            blocked: ["Review Required", "Review Selection"],
            running: ["Cleanup Running", "Cleanup Running…"],
            compact: ["Ready for Cleanup", "Move Collector to Trash"]
        }[row.state];
        compare(child(bar, "collectorBadgeText").text, texts[0]);
        compare(child(bar, "collectorPrimaryButton").text, texts[1]);
        compare(child(bar, "collectorPrimaryButton").enabled, row.state !== "running");
        compare(child(bar, "collectorTitle").text, "Collector");
        compare(child(bar, "collectorBridgeMessage").text, bar.presenter.bridgeMessage);
        compare(child(bar, "collectorGuardrailCard").visible, row.state === "blocked");
        compare(child(bar, "collectorDropHint").visible, empty);
        compare(child(bar, "collectorChips").visible, !empty);
        compare(child(bar, "collectorReviewButton").visible,
                row.state === "ready" || row.state === "compact");
        compare(child(bar, "collectorProgress").visible, row.state === "running");
        compare(bar.presenter.isCompact, row.state === "compact");
        compare(child(bar, "collectorChips").count,
                {empty: 0, targeted: 0, ready: 18, blocked: 2, running: 3, compact: 10}[row.state]);
        compare(child(bar, "collectorSummary").text.indexOf(
                    {empty: "0", targeted: "0", ready: "25", blocked: "2", running: "3",
                     compact: "25"}[row.state]
                    + " items · "), 0);
        if (row.state === "blocked")
            verify(child(bar, "collectorBridgeMessage").text.indexOf("~ is still") === 0);
        if (row.state === "ready") {
            compare(child(bar, "collectorStatusMessage").text, "Collector has 25 items.");
            compare(child(bar, "collectorStatusLines").children.length - 2, 4);
        }
        if (row.state === "compact") {
            compare(child(bar, "collectorStatusMessage").visible, false);
            compare(child(bar, "collectorErrorLine").text, "Permission denied: archive-0.zip");
        }
        compare(bar.height, bar.implicitHeight);
        verifyStack(bar);

        grabImage(item).save(TestFolders.screenshotFolder + "/collector-bar-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }

    function test_aChipRemovesItsItem() {
        const item = makeBar(1100, "blocked");
        const bar = item.bar;
        const viewModel = item.model;
        const firstChip = child(bar, "collectorChips").itemAtIndex(0);
        compare(child(firstChip, "chipName").text, CollectorBarFixture.homePath(viewModel)
                .split("/").pop());
        mouseClick(child(firstChip, "chipRemoveButton"));
        compare(viewModel.cleanup.collectorNodes.count, 1);
        tryCompare(child(bar, "collectorBadgeText"), "text", "Ready for Cleanup");
        compare(child(bar, "collectorGuardrailCard").visible, false);
    }

    // Tab walks every chip's remove button, also those at first beyond the strip's end, and
    // each one focused is scrolled into the strip, where its focus can be seen.
    function test_tabReachesEveryChipInSight() {
        const item = makeBar(720, "ready");
        const chips = child(item.bar, "collectorChips");
        verify(chips.contentWidth > chips.width, "every chip fits: nothing to scroll");
        child(chips.itemAtIndex(0), "chipRemoveButton").forceActiveFocus(Qt.TabFocusReason);
        const reached = new Set();
        for (let step = 0; step < chips.count + 1; ++step) {
            const focused = item.Window.activeFocusItem;
            if (focused === null || focused.objectName !== "chipRemoveButton")
                break;
            const chip = focused.parent.parent;
            reached.add(chip.index);
            wait(50);
            const frame = frameIn(focused, chips);
            verify(frame.x >= -0.5 && frame.right <= chips.width + 0.5,
                   "the remove button of chip " + chip.index + " is at " + frame.x + " to "
                   + frame.right + " in a strip " + chips.width + " wide");
            keyClick(Qt.Key_Tab);
        }
        // The bar shows the first 18 of the 25 collected.
        compare(reached.size, 18);
        compare(chips.count, 18);
    }

    function test_theMoreMenuEnablesItsItemsByState() {
        const item = makeBar(1100, "blocked");
        const bar = item.bar;
        mouseClick(child(bar, "collectorMoreButton"));
        const menu = bar.moreMenu;
        tryCompare(menu, "opened", true);
        compare(menu.itemAt(0).text, "Open Disk Analysis");
        compare(menu.itemAt(2).text, "Delete Collector Permanently");
        compare(menu.itemAt(2).enabled, false);
        compare(menu.itemAt(3).text, "Clear Collector");
        compare(menu.itemAt(3).enabled, true);
        menu.itemAt(3).triggered();
        compare(item.model.cleanup.collectorNodes.count, 0);
        menu.close();
        tryCompare(child(bar, "collectorBadgeText"), "text", "Add Items");
        compare(menu.itemAt(2).visible, false);
        compare(menu.itemAt(3).visible, false);
    }

    function test_primaryActionAsksForConfirmationWhenReady() {
        const item = makeBar(1100, "ready");
        const bar = item.bar;
        mouseClick(child(bar, "collectorPrimaryButton"));
        compare(bar.presenter.confirmation.isPresented, true);
        compare(bar.confirmationDialog.visible, true);
        compare(bar.confirmationDialog.title, bar.presenter.confirmation.title);
        bar.presenter.confirmation.dismiss();
        tryCompare(bar.confirmationDialog, "visible", false);
        compare(item.model.cleanup.collectorNodes.count, 25);
    }

    // From the keyboard: Space opens the confirmation with Cancel focused, Escape closes it
    // without a cleanup and the focus is back on the button that asked.
    function test_escapeClosesTheConfirmationAndGivesTheFocusBack() {
        const item = makeBar(1100, "ready");
        const bar = item.bar;
        const button = child(bar, "collectorPrimaryButton");
        button.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryVerify(() => bar.confirmationDialog.opened);
        verify(child(bar.confirmationDialog.footer, "cleanupConfirmationCancelButton").activeFocus);
        keyClick(Qt.Key_Escape);
        tryCompare(bar.confirmationDialog, "visible", false);
        compare(bar.presenter.confirmation.isPresented, false);
        verify(button.activeFocus);
        compare(item.model.cleanup.collectorNodes.count, 25);
    }

    function test_theBarTurnsCompactWhenTheWorkspaceShowsTheDiskMap() {
        const viewModel = RootShellFixture.makeViewModel();
        CollectorBarFixture.collect(viewModel, files(viewModel, 12), 1000000);
        const shell = createTemporaryObject(shellComponent, testCase,
                                            {viewModel: viewModel, width: 1440, height: 900});
        tryVerify(() => shell.collectorBar !== null);
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        const workspace = child(shell, "workspaceLoader").item;
        compare(workspace.objectName, "storageCleanupWorkspaceView");
        compare(shell.collectorBar.presenter.isCompact, false);
        workspace.presenter.selectTab("diskMap");
        tryCompare(shell.collectorBar.presenter, "isCompact", true);
        compare(child(shell.collectorBar, "collectorChips").count, 10);
        workspace.presenter.selectTab("largest");
        tryCompare(shell.collectorBar.presenter, "isCompact", false);
        compare(child(shell.collectorBar, "collectorChips").count, 12);
    }

    // The whole collector moved to the Trash from the Disk Map leaves nothing staged, yet the
    // bar stays to offer the undo; on Large Files the page offers it, and the bar goes.
    function test_theBarStaysForTheUndoOfAMoveThatEmptiedTheCollector() {
        const viewModel = RootShellFixture.makeViewModel();
        CollectorBarFixture.collect(viewModel, files(viewModel, 2), 1000000);
        const shell = createTemporaryObject(shellComponent, testCase,
                                            {viewModel: viewModel, width: 1440, height: 900});
        mouseClick(child(shell, "sidebarRow_storageCleanup"));
        const workspace = child(shell, "workspaceLoader").item;
        workspace.presenter.selectTab("diskMap");
        tryCompare(shell.collectorBar.presenter, "isCompact", true);
        RootShellFixture.fillCollector(viewModel, 0);
        LargestListFixture.showUndoOffer(viewModel, 2, 2000000, "storageCleanup");
        compare(shell.layoutPresenter.showsGlobalFooter, true);
        const undo = child(shell.collectorBar, "collectorUndoButton");
        tryVerify(() => undo.visible && undo.enabled);
        tryVerify(() => frameIn(undo, shell).bottom <= 900);
        workspace.presenter.selectTab("largest");
        tryCompare(shell.layoutPresenter, "showsGlobalFooter", false);
        workspace.presenter.selectTab("diskMap");
        tryCompare(shell.layoutPresenter, "showsGlobalFooter", true);
    }

    // The undo's summary in the width a 1120 × 720 screen leaves the bar at 150 % text: it wraps
    // under its own column instead of ending in "…". Saved as collector-bar-undo-<language>.png.
    function test_theUndoSummaryWrapsInANarrowBar_data() {
        return [{tag: "ko", language: "ko"}, {tag: "ru", language: "ru"}];
    }

    function test_theUndoSummaryWrapsInANarrowBar(row) {
        const viewModel = RootShellFixture.makeViewModel();
        RootShellFixture.showInLanguage(viewModel, row.language);
        LargestListFixture.showUndoOffer(viewModel, 1, 79700000, "storageCleanup");
        const item = createTemporaryObject(page, testCase, {width: 440, model: viewModel});
        item.height = Qt.binding(() => item.bar.height + 48);
        const beside = child(item.bar, "collectorUndoSummary");
        const below = child(item.bar, "collectorUndoSummaryBelow");
        tryVerify(() => (beside.visible || below.visible) && beside.text.length > 0);
        TestFrames.render(item);
        compare(beside.visible, !below.visible);
        const summary = beside.visible ? beside : below;
        verify(!summary.truncated, summary.text + " is cut short");
        // Wrapped into lines of a readable width, never a column of a few letters.
        verify(summary.width >= Math.min(summary.implicitWidth, 160),
               summary.text + " is squeezed into " + summary.width + " px");
        verifyStack(item.bar);
        grabImage(item).save(TestFolders.screenshotFolder + "/collector-bar-undo-" + row.language
                             + ".png");
    }

    // A ready bar in the width a 1120 × 720 screen leaves it at 150 % text, in languages whose
    // button titles are long: the buttons wrap onto a second line inside the bar, and the texts
    // above them keep the bar's width. Saved as collector-bar-ready-<language>.png.
    function test_theButtonsWrapInANarrowBar_data() {
        return [{tag: "fr", language: "fr"}, {tag: "es", language: "es"}];
    }

    function test_theButtonsWrapInANarrowBar(row) {
        const viewModel = RootShellFixture.makeViewModel();
        RootShellFixture.showInLanguage(viewModel, row.language);
        prepare(viewModel, "ready");
        const item = createTemporaryObject(page, testCase, {width: 440, model: viewModel});
        item.height = Qt.binding(() => item.bar.height + 48);
        TestFrames.render(item);
        const bar = item.bar;
        const primary = frameIn(child(bar, "collectorPrimaryButton"), bar);
        const more = frameIn(child(bar, "collectorMoreButton"), bar);
        verify(more.y >= primary.bottom, "the buttons stay on one line wider than the bar");
        for (const name of ["collectorPrimaryButton", "collectorReviewButton",
                            "collectorMoreButton"])
            verify(frameIn(child(bar, name), bar).right <= bar.width - bar.presenter.padding + 0.5,
                   name + " sticks out of the bar");
        verify(!child(bar, "collectorSummary").truncated, "the item count is cut short");
        verifyStack(bar);
        grabImage(item).save(TestFolders.screenshotFolder + "/collector-bar-ready-" + row.language
                             + ".png");
    }

    function test_theRootShellShowsTheBarInItsFooterWithItsTip_data() {
        return [{tag: "light", scheme: "light"}, {tag: "dark", scheme: "dark"}];
    }

    function test_theRootShellShowsTheBarInItsFooterWithItsTip(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const viewModel = RootShellFixture.makeViewModel();
        const shell = createTemporaryObject(shellComponent, testCase,
                                            {viewModel: viewModel, width: 1440, height: 900});
        TestFrames.render(shell);
        compare(shell.layoutPresenter.showsGlobalFooter, false);

        CollectorBarFixture.collect(viewModel, files(viewModel, 4), 2400000000);
        tryVerify(() => shell.collectorBar !== null);
        const bar = shell.collectorBar;
        const host = child(shell, "workspaceHost");
        tryVerify(() => frameIn(bar, shell).bottom <= frameIn(host, shell).bottom - 12);
        const barFrame = frameIn(bar, shell);
        verify(barFrame.x >= frameIn(host, shell).x + 24 - 0.5);
        verify(barFrame.right <= frameIn(host, shell).right - 24 + 0.5);
        verify(frameIn(child(shell, "workspacePageScroller"), shell).bottom <= barFrame.y);
        compare(shell.collectorCoachMark.showing, false);

        CollectorBarFixture.handOverCollectorTip(viewModel);
        tryVerify(() => shell.collectorCoachMark.showing);
        const card = ownCard(shell.collectorCoachMark);
        tryVerify(() => card.opacity === 1);
        compare(child(card, "coachMarkTitle").text, "Review the staged paths");
        verify(frameIn(card, shell).bottom <= barFrame.y, "the tip covers the bar");
        TestFrames.render(shell);
        grabImage(shell).save(TestFolders.screenshotFolder + "/collector-bar-shell-tip-"
                              + row.scheme + ".png");

        bar.presenter.finishCoachMark();
        tryVerify(() => !shell.collectorCoachMark.showing);
        Theme.appearancePreference = before;
    }
}

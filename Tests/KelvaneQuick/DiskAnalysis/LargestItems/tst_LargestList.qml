import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../../DesignSystem/LayoutChecks.js" as LayoutChecks

// The Large Files tab from fixture data: no scan yet, a listed page, rows selected with the
// bulk-selection bar, the undo banner and the undo fallback, each wide and narrow; texts,
// geometry and screenshots as largest-<state>-<width>-<scheme>.png in the build's screenshots
// folder.
TestCase {
    id: testCase
    name: "LargestList"
    when: windowShown
    visible: true
    width: 1440
    height: 1000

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
            LargestListView {
                id: view
                anchors.fill: parent
                anchors.margins: 24
                viewModel: pageItem.model
                localization: TestLocalization
                workspaceSelection: "largest"
            }
        }
    }

    function makePage(width, prepare, height) {
        const viewModel = RootShellFixture.makeViewModel();
        if (prepare)
            prepare(viewModel);
        const item = createTemporaryObject(page, testCase, {width: width, height: height || 1000,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    function leftEdge(item) {
        return item.mapToItem(null, 0, 0).x;
    }

    function rightEdge(item) {
        return item.mapToItem(null, item.width, 0).x;
    }

    // Every visible child lies within the horizontal bounds of `container`.
    function verifyInside(container, item) {
        verify(leftEdge(item) >= leftEdge(container) - 0.5, item.objectName + " starts inside");
        verify(rightEdge(item) <= rightEdge(container) + 0.5, item.objectName + " ends inside");
    }

    function verifyNotOverlapping(first, second) {
        verify(rightEdge(first) <= leftEdge(second) + 0.5,
               first.objectName + " stays left of " + second.objectName);
    }

    function prepare(state, viewModel) {
        if (state !== "empty")
            LargestListFixture.showListedItems(viewModel);
        if (state === "selected")
            LargestListFixture.collectListedItem(viewModel, 1);
        if (state === "undo")
            LargestListFixture.showUndoOffer(viewModel, 2, 1200000000);
        if (state === "fallback")
            LargestListFixture.showUndoFallback(viewModel);
        if (state !== "empty")
            LargestListFixture.fillHistory(viewModel, 12);
    }

    // An offer made while the list is on screen shows at once, and Dismiss takes it away.
    function test_undoOfferArrivingWhileShown() {
        const item = makePage(1100, viewModel => LargestListFixture.showListedItems(viewModel));
        const slot = child(item.view, "largestUndoSlot");
        verify(!slot.visible);

        LargestListFixture.showUndoOffer(item.model, 2, 1200000000);
        TestFrames.render(item);
        verify(slot.visible);
        verify(slot.height > 0);
        verify(child(slot, "largestUndoBanner").visible);

        mouseClick(child(slot, "largestUndoDismissButton"));
        TestFrames.render(item);
        verify(!slot.visible);
        verify(!item.model.cleanup.hasUndoMoveToast);
    }

    // A filter edited but not applied keeps its choice and says that Apply is still to come;
    // choosing the listed value again takes the note back.
    function test_aStagedFilterShowsThatItIsStaged() {
        const item = makePage(1100, viewModel => LargestListFixture.showListedItems(viewModel));
        const view = item.view;
        const apply = child(view, "largestApplyButton");
        const header = child(view, "largestResultsHeader");
        const pending = "Filters changed: press Apply to update the list";
        verify(!apply.prominent);
        verify(header.message.indexOf(pending) < 0);

        mouseClick(child(view, "largestPageSize4"));
        TestFrames.render(item);
        compare(child(view, "largestPagePicker").currentIndex, 4);
        compare(item.model.scan.largestPageSize, 1000);
        verify(apply.prominent);
        verify(header.message.endsWith(pending), header.message);
        compare(header.status, "8 rows");

        mouseClick(child(view, "largestPageSize1"));
        TestFrames.render(item);
        verify(!apply.prominent);
        verify(header.message.indexOf(pending) < 0);
    }

    // The cleanup history reads whole in every language, at both sizes and in the 430 wide tab
    // a 1120 × 720 window leaves at 150 % text; saved in German, light and dark, as
    // largest-history-de-<width>-<scheme>.png.
    function test_historyReadsWholeInEveryLanguage_data() {
        const rows = [];
        for (const language of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"])
            for (const size of [[1120, 720], [1440, 900], [430, 480]])
                for (const scheme of language === "de" ? ["light", "dark"] : ["light"])
                    rows.push({tag: language + "-" + size[0] + "-" + scheme, language: language,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_historyReadsWholeInEveryLanguage(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, viewModel => {
            LargestListFixture.showListedItems(viewModel);
            LargestListFixture.fillHistory(viewModel, 12);
        }, row.height);
        try {
            RootShellFixture.showInLanguage(item.model, row.language);
            const history = child(item.view, "largestCleanupHistory");
            const flickable = child(item.view, "largestScroller");
            flickable.contentY = Math.max(0, history.mapToItem(flickable.contentItem, 0, 0).y
                                                 - row.height / 3);
            wait(50);
            TestFrames.render(item);
            compare(LayoutChecks.cutTexts(history), []);
            // The list scrolls only up and down: no text of a row may lie beyond its sides.
            const list = child(history, "largestHistoryList");
            for (let index = 0; index < list.count; ++index) {
                const historyRow = list.itemAtIndex(index);
                if (historyRow === null)
                    continue;
                for (const text of Array.from(historyRow.children)) {
                    const rect = LayoutChecks.rectOf(text, list);
                    verify(rect.x >= 0 && rect.x + rect.width <= list.width + 0.5,
                           "\"" + text.text + "\" of row " + index + " is at "
                           + JSON.stringify(rect) + " in a list " + list.width + " wide");
                }
            }
            if (row.language === "de")
                grabImage(item).save(TestFolders.screenshotFolder + "/largest-history-de-"
                                     + row.width + "-" + row.scheme + ".png");
        } finally {
            RootShellFixture.showInLanguage(item.model, "en");
            Theme.appearancePreference = before;
        }
    }

    // The undo banner's title and countdown read whole in every language, at both sizes and in
    // the 430 wide tab a 1120 × 720 window leaves at 150 % text: the buttons go below the texts
    // rather than cut them. Saved in German, light and dark, as largest-undo-de-<width>-<scheme>.png.
    function test_undoBannerReadsWholeInEveryLanguage_data() {
        return test_historyReadsWholeInEveryLanguage_data();
    }

    function test_undoBannerReadsWholeInEveryLanguage(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, viewModel => {
            LargestListFixture.showListedItems(viewModel);
            LargestListFixture.showUndoOffer(viewModel, 2, 1200000000);
        }, row.height);
        try {
            RootShellFixture.showInLanguage(item.model, row.language);
            TestFrames.render(item);
            const banner = child(item.view, "largestUndoBanner");
            verify(banner.visible);
            const flickable = child(item.view, "largestScroller");
            flickable.contentY = Math.max(0, banner.mapToItem(flickable.contentItem, 0, 0).y
                                                 - row.height / 3);
            wait(50);
            TestFrames.render(item);
            compare(LayoutChecks.cutTexts(banner), []);
            for (const name of ["largestUndoButton", "largestUndoOpenTrashButton",
                                "largestUndoDismissButton"])
                verifyInside(banner, child(banner, name));
            if (row.language === "de")
                grabImage(item).save(TestFolders.screenshotFolder + "/largest-undo-de-"
                                     + row.width + "-" + row.scheme + ".png");
        } finally {
            RootShellFixture.showInLanguage(item.model, "en");
            Theme.appearancePreference = before;
        }
    }

    function test_states_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const state of ["empty", "listed", "selected", "undo", "fallback"]) {
                for (const width of [1100, 640])
                    rows.push({tag: state + "-" + width + "-" + scheme, state: state,
                               width: width, scheme: scheme});
            }
        }
        return rows;
    }

    function test_states(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, viewModel => prepare(row.state, viewModel));
        const view = item.view;
        const presenter = view.presenter;
        const sections = child(view, "largestSections");

        compare(child(view, "largestTitle").text, "Large Files");
        verify(child(view, "largestWorkspacePicker").visible);
        compare(child(view, "largestWorkspaceTab2").text, "Large Files");
        compare(child(view, "largestWorkspacePicker").currentIndex, 2);
        compare(child(view, "largestSubtitle").text,
                "Review the heaviest files and folders from the current analysis before "
                + "collecting anything for cleanup.");
        compare(child(view, "largestCleanupSemanticsCard").title,
                "Cleanup acts on the selected path");
        compare(child(view, "largestSearchField").placeholderText,
                "Search file name or full path");
        compare(child(view, "largestPageSize4").text, "1,000");
        compare(child(view, "largestMinimumSizeText").text, "Min size: 0 MB");

        if (row.state === "empty") {
            const empty = child(view, "largestEmptyState");
            verify(empty.visible);
            const list = child(view, "largestList");
            const shownAt = empty.mapToItem(list, 0, 0);
            verify(shownAt.y >= 0 && shownAt.y + empty.height <= list.height,
                   "the message lies inside the list: " + shownAt.y + " + " + empty.height);
            compare(empty.title, "No scan snapshot");
            compare(empty.message, "Run a scan first, then open Large Files.");
            verify(!child(view, "largestApplyButton").enabled);
            verify(!child(view, "largestSelectVisibleButton").enabled);
            compare(child(view, "largestLoadedMetric").value, "0");
            compare(child(view, "largestLatencyMetric").value, "0 ms");
            compare(child(view, "largestCollectorMetric").value, "0 items · Zero\u00a0KB");
            verify(!child(view, "largestCleanupHistory").visible);
        } else {
            verify(!child(view, "largestEmptyState").visible);
            compare(child(view, "largestLoadedMetric").value, "8");
            compare(child(view, "largestLatencyMetric").value, "12.5 ms");
            compare(child(view, "largestCandidatesMetric").value, "48,213");
            compare(child(view, "largestResultsHeader").status, "8 rows");
            const list = child(view, "largestList");
            verify(list.height >= 360);
            tryVerify(() => findChild(list, "largestRow_0") !== null);
            const first = child(list, "largestRow_0");
            compare(child(first, "rowName").text, "Holiday 2024 4K master copy.mov");
            compare(child(first, "rowKind").text, "File");
            verifyNotOverlapping(child(first, "rowPath"), child(first, "rowSize"));
            verifyNotOverlapping(child(first, "rowSize"), child(first, "rowActionsButton"));
            verifyInside(first, child(first, "rowActionsButton"));
            compare(child(child(list, "largestRow_3"), "rowModified").text, "Modified n/a");
            compare(child(child(list, "largestRow_5"), "rowKind").text, "Other");
            compare(child(view, "largestLoadMoreButton").text, "Load more results");
            verify(child(view, "largestLoadMoreButton").visible);
            verify(child(view, "largestCleanupHistory").visible);
            compare(child(view, "largestHistoryList").count, 10);
        }

        if (row.state === "selected") {
            const list = child(view, "largestList");
            const collected = child(list, "largestRow_1");
            verify(child(collected, "rowInCollectorBadge").visible);
            compare(child(collected, "rowInCollectorBadge").text, "In Collector");
            verify(child(view, "largestCollectorBridgeCard").visible);
            verify(child(view, "largestCollectorBridgeCard").message.startsWith(
                       "1 item · 9.25\u00a0GB is already waiting in Collector."));
            mouseClick(child(child(list, "largestRow_0"), "rowSelectionToggle"));
            mouseClick(child(collected, "rowSelectionToggle"));
            mouseClick(child(child(list, "largestRow_2"), "rowSelectionToggle"));
            const bar = child(view, "largestSelectionBar");
            tryVerify(() => bar.visible);
            // The bar lays out its form once polished.
            TestFrames.render(bar);
            verify(!child(view, "largestCollectorBridgeCard").visible);
            compare(child(bar, "largestSelectionSummaryText").text,
                    "3 items selected · 30.75\u00a0GB");
            compare(child(bar, "largestSelectionCollectorPill").text, "1 item · 9.25\u00a0GB");
            compare(child(bar, "largestSendSelectedButton").text, "Send Selected to Collector");
            compare(child(bar, "largestClearSelectionButton").text, "Clear Selection");
            verify(child(view, "largestClearButton").enabled);
            compare(presenter.usesWideSelectionBar, row.width === 1100);
            verifyInside(bar, child(bar, "largestSendSelectedButton"));
            verifyInside(bar, child(bar, "largestClearSelectionButton"));
            verifyInside(bar, child(bar, "largestSelectionCollectorPill"));
        }

        if (row.state === "undo") {
            const banner = child(view, "largestUndoBanner");
            verify(banner.visible);
            compare(child(banner, "largestUndoTitle").text, "Moved to Trash");
            compare(child(banner, "largestUndoSummary").text,
                    "2 items · 1.2\u00a0GB · Undo window: 10s");
            compare(child(banner, "largestUndoButton").text, "Undo");
            verify(child(banner, "largestUndoButton").enabled);
            verifyInside(banner, child(banner, "largestUndoDismissButton"));
            verifyNotOverlapping(child(banner, "largestUndoSummary"),
                                 child(banner, "largestUndoButton"));
            verify(!child(view, "largestUndoFallback").visible);
        }

        if (row.state === "fallback") {
            verify(!child(view, "largestUndoBanner").visible);
            const fallback = child(view, "largestUndoFallback");
            verify(fallback.visible);
            compare(child(fallback, "largestUndoFallbackText").text,
                    "Undo could not fully restore items.");
            compare(child(fallback, "largestFallbackOpenTrashButton").text, "Open Trash");
            verifyInside(fallback, child(fallback, "largestFallbackOpenTrashButton"));
        }

        // Every section fits the column's width.
        for (let index = 0; index < sections.children.length; ++index) {
            const section = sections.children[index];
            if (section.visible && section.width > 0)
                verifyInside(sections, section);
        }
        verifyInside(sections, child(view, "largestApplyButton"));
        verifyInside(sections, child(view, "largestResetButton"));

        wait(200);
        TestFrames.render(item);
        const image = grabImage(item);
        image.save(TestFolders.screenshotFolder + "/largest-" + row.state + "-" + row.width + "-"
                   + row.scheme + ".png");
        Theme.appearancePreference = before;
    }

    // A first page that is loading shows the busy row with Cancel, and no empty state; filters
    // stay appliable, since a newer query supersedes the one loading, and Cancel ends the wait.
    function test_aLoadingPageCanBeCancelled() {
        const item = makePage(1100, viewModel => LargestListFixture.showLoadingFirstPage(viewModel));
        const view = item.view;
        const loadingRow = child(view, "largestLoadingRow");
        verify(loadingRow.visible);
        verify(!child(view, "largestEmptyState").visible);
        compare(child(view, "largestLoadedMetric").value, "0");
        const cancel = child(loadingRow, "largestCancelLoadingButton");
        compare(cancel.text, "Cancel");
        verifyInside(child(view, "largestList"), cancel);
        verify(child(view, "largestApplyButton").enabled);
        verify(child(view, "largestResetButton").enabled);
        wait(200);
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/largest-loading-1100-light.png");

        mouseClick(cancel);
        TestFrames.render(item);
        verify(!item.model.scan.largestIsLoading);
        verify(!loadingRow.visible);
    }

    function test_theRowMenuAsksForAConfirmedCleanup() {
        const item = makePage(1100, viewModel => LargestListFixture.showListedItems(viewModel));
        const view = item.view;
        const list = child(view, "largestList");
        tryVerify(() => findChild(list, "largestRow_0") !== null);
        const row = child(list, "largestRow_0");
        mouseClick(child(row, "rowActionsButton"));
        const menu = child(row, "rowActionsMenu");
        tryVerify(() => menu.opened);
        // The button sits at the window's trailing edge: the menu opens inside the window.
        const corner = menu.background.mapToItem(null, 0, 0);
        verify(corner.x >= 0 && corner.x + menu.background.width <= testCase.width,
               "menu from " + corner.x + " to " + (corner.x + menu.background.width));
        verify(corner.y + menu.background.height <= testCase.height);
        compare(child(row, "rowCollectorAction").text, "Add to Collector");
        compare(child(row, "rowMoveToTrashAction").text, "Move to Trash…");
        const deletion = child(row, "rowDeletePermanentlyAction");
        compare(deletion.text, "Delete Permanently…");
        deletion.triggered();
        verify(view.presenter.confirmation.isPresented);
        compare(view.presenter.confirmation.title, "Delete Permanently?");
        view.presenter.confirmation.dismiss();
        verify(!view.presenter.confirmation.isPresented);

        child(row, "rowCollectorAction").triggered();
        tryVerify(() => child(row, "rowInCollectorBadge").visible);
        compare(child(row, "rowCollectorAction").text, "Remove from Collector");
        verify(child(view, "largestCollectorBridgeCard").visible);
    }

    function tipCard(view) {
        const overlay = child(view, "largestCoachMarkOverlay");
        for (let index = 0; index < overlay.children.length; ++index) {
            if (overlay.children[index].objectName === "coachMarkLayer")
                return findChild(overlay.children[index], "coachMarkCard");
        }
        return null;
    }

    // Scrolled into the rows, ticking one row after another selects each: the selection bar that
    // comes with the first, above what the page shows, moves no row from under the pointer.
    function test_ticksInARowSelectEveryRowClicked() {
        // As low as the tab is in the window, so that the page scrolls past the list's top.
        const item = makePage(1100, viewModel => LargestListFixture.showListedItems(viewModel),
                              560);
        const view = item.view;
        const scroller = child(view, "largestScroller");
        const list = child(view, "largestList");
        scroller.contentY = list.y + child(view, "largestSections").y + 10;
        wait(50);
        verify(scroller.contentY <= scroller.contentHeight - scroller.height,
               "the page cannot scroll into its rows");
        const toggleOf = index => child(child(list, "largestRow_" + index), "rowSelectionToggle");
        const pointers = [1, 2, 3].map(index => toggleOf(index).mapToItem(item, 13, 13));
        for (const point of pointers) {
            mouseClick(item, point.x, point.y);
            wait(50);
        }
        for (const index of [1, 2, 3])
            verify(toggleOf(index).checked, "row " + index + " is not selected");
        verify(child(view, "largestSelectionBar").visible);
    }

    // With the page at its top and the rows showing below the filters, as the tab opens in a
    // 1440 × 900 window: the selection bar that comes with the first ticked row, and goes with the
    // last, moves no row, so that a quick second click lands on the next row.
    function test_theSelectionBarMovesNoRow() {
        const item = makePage(1100, viewModel => LargestListFixture.showListedItems(viewModel),
                              620);
        const view = item.view;
        const scroller = child(view, "largestScroller");
        const list = child(view, "largestList");
        compare(scroller.contentY, 0);
        const toggleOf = index => child(child(list, "largestRow_" + index), "rowSelectionToggle");
        const pointOf = index => toggleOf(index).mapToItem(item, 13, 13);
        const first = pointOf(0);
        const next = pointOf(1);
        verify(next.y < item.height - 30, "the second row shows at the page's top");

        mouseClick(item, first.x, first.y);
        TestFrames.render(item);
        verify(child(view, "largestSelectionBar").visible);
        compare(pointOf(1).y, next.y);
        mouseClick(item, next.x, next.y);
        TestFrames.render(item);
        verify(toggleOf(0).checked);
        verify(toggleOf(1).checked, "the second click missed the second row");

        mouseClick(item, next.x, next.y);
        mouseClick(item, first.x, first.y);
        TestFrames.render(item);
        verify(!child(view, "largestSelectionBar").visible);
        compare(pointOf(0).y, first.y);
        compare(pointOf(1).y, next.y);
    }

    function test_theTipsWalkFromTheFiltersToTheSelection() {
        const item = makePage(1100, viewModel => {
            LargestListFixture.showListedItems(viewModel);
            DiskAnalysisFixture.setTipsEnabled(viewModel, true);
            DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        });
        const view = item.view;
        const card = tipCard(view);
        verify(card !== null);
        tryVerify(() => card.shown, 5000);
        compare(findChild(card, "coachMarkTitle").text, "Filter before selecting");
        compare(findChild(card, "coachMarkProgress").text, "1/2");
        // The spotlight surrounds the filters panel.
        const filters = child(view, "largestFiltersPanel");
        const spotlight = findChild(child(view, "largestCoachMarkOverlay"), "coachMarkSpotlight");
        const panelTop = filters.mapToItem(spotlight.parent, 0, 0).y;
        verify(spotlight.y <= panelTop && spotlight.y + spotlight.height >= panelTop + filters.height);
        wait(400);
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/largest-tip-filters.png");

        mouseClick(findChild(card, "coachMarkNext"));
        tryCompare(findChild(card, "coachMarkTitle"), "text", "Selected path means whole path");
        compare(findChild(card, "coachMarkProgress").text, "2/2");
        verify(findChild(card, "coachMarkDone").visible);
        // The card moves to the room opened above the selection card before it takes a click.
        tryVerify(() => card.shown, 5000);
        wait(400);
        mouseClick(findChild(card, "coachMarkDone"));
        verify(DiskAnalysisFixture.isStepSeen(view.viewModel, "largest"));
        compare(DiskAnalysisFixture.activeCoachMark(view.viewModel), "");
    }

    Component {
        id: unboundView

        LargestListView {
            width: 900
            height: 800
            localization: TestLocalization
        }
    }

    function test_aViewWithoutBindingShowsNoPicker() {
        const view = createTemporaryObject(unboundView, testCase,
                                           {viewModel: RootShellFixture.makeViewModel()});
        TestFrames.render(view);
        compare(child(view, "largestTitle").text, "Large Files");
        verify(!child(view, "largestWorkspacePicker").visible);
    }
}

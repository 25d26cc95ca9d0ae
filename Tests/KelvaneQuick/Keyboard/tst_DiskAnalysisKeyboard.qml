import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// Disk Analysis with the keyboard alone: Tab walks the Overview, the Disk Map and Large Files in
// reading order, every stop named for a screen reader and ringed by its focus frame; the arrow
// keys switch the tabs and walk the lists, Return applies the search and opens menus, Escape
// closes them.
TestCase {
    id: testCase
    name: "DiskAnalysisKeyboard"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            required property string stored
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            StorageCleanupWorkspaceView {
                id: view
                anchors.fill: parent
                anchors.margins: 24
                viewModel: pageItem.model
                localization: TestLocalization
                selectedTabRawValue: pageItem.stored
            }
        }
    }

    property bool reduceMotionBefore

    SignalSpy {
        id: loadingSpy
        signalName: "largestIsLoadingChanged"
    }

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    // With `tips` off no coach mark dims the tab (the rings are measured on screen).
    function makeView(tab, tips) {
        const viewModel = RootShellFixture.makeViewModel();
        if (tips === false)
            DiskAnalysisFixture.setTipsEnabled(viewModel, false);
        DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
        DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        if (tab === "diskMap")
            DiskMapFixture.publishHomeTree(viewModel);
        if (tab === "largest")
            LargestListFixture.showListedItems(viewModel);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel, stored: tab});
        tryCompare(item.view.presenter, "selectedTabRawValue", tab);
        TestFrames.render(item);
        return item.view;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, "no item named " + name);
        return found;
    }

    function focused() {
        return AccessibilityProbe.focusedItem(testCase);
    }

    function test_tabWalksEachTabInReadingOrder_data() {
        return [
            {tag: "scan", tab: "scan",
             order: ["destination_largeFiles", "destination_diskMap", "permissionsButton",
                     "rescanMenuButton"]},
            {tag: "diskMap", tab: "diskMap",
             order: ["diskAnalysisRunScanMenu", "sunburstOption", "treemapOption", "crumb_0",
                     "diskMapElementLayer", "collectorButton", "rootButton",
                     "openFolderButton", "contentsRow_0", "selectButton", "openButton",
                     "rowCollectorButton"]},
            {tag: "largest", tab: "largest",
             order: ["diskAnalysisRunScanMenu", "largestSearchField", "largestApplyButton",
                     "largestResetButton", "largestPageSize0", "largestPageSize4",
                     "largestMinimumSizeIncrease", "largestSelectVisibleButton", "largestRow_0",
                     "rowSelectionToggle", "rowActionsButton", "largestLoadMoreButton"]},
        ];
    }

    function test_tabWalksEachTabInReadingOrder(row) {
        const view = makeView(row.tab, false);
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 150);
        Keyboard.verifyReadingOrder(testCase, stops, ["diskAnalysisTab0", "diskAnalysisTab1",
                                                      "diskAnalysisTab2"].concat(row.order));
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);
    }

    function test_arrowsSwitchTheTabs() {
        const view = makeView("scan");
        child(view, "diskAnalysisTab0").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Right);
        tryCompare(view.presenter, "selectedTabRawValue", "diskMap");
        compare(Keyboard.describe(focused()), "diskAnalysisTab1");
        verify(Keyboard.focusFrameOf(focused()).visible);
        keyClick(Qt.Key_Right);
        tryCompare(view.presenter, "selectedTabRawValue", "largest");
        keyClick(Qt.Key_Right);
        compare(view.presenter.selectedTabRawValue, "largest", "the last tab stays");
        keyClick(Qt.Key_Left);
        tryCompare(view.presenter, "selectedTabRawValue", "diskMap");
    }

    function test_returnInTheSearchAppliesItAndTabShowsWhereTheFocusWent() {
        const view = makeView("largest");
        const field = child(view, "largestSearchField");
        field.forceActiveFocus(Qt.TabFocusReason);
        for (const key of [Qt.Key_V, Qt.Key_I, Qt.Key_D])
            keyClick(key);
        loadingSpy.target = view.viewModel.scan;
        loadingSpy.clear();
        for (const key of [Qt.Key_E, Qt.Key_O])
            keyClick(key);
        compare(loadingSpy.count, 0, "typing only stages the search");
        keyClick(Qt.Key_Return);
        tryVerify(() => loadingSpy.count > 0, 3000, "Return applied the search");
        compare(field.text, "video");

        // The next stop shows its ring, so Space never presses a button the user cannot see.
        keyClick(Qt.Key_Tab);
        const next = focused();
        verify(next !== field);
        verify(Keyboard.focusFrameOf(next).visible, Keyboard.describe(next) + " shows its ring");
    }

    function test_arrowsWalkTheLargestListAndEscapeClosesTheRowMenu() {
        const view = makeView("largest");
        const list = child(view, "largestList");
        verify(list.count >= 3);
        list.forceActiveFocus(Qt.TabFocusReason);
        compare(Keyboard.describe(focused()), "largestRow_0");
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(Keyboard.describe(focused()), "largestRow_2");
        verify(Keyboard.focusFrameOf(focused()).visible, "the ring follows the arrows");
        keyClick(Qt.Key_Up);
        const row = focused();
        compare(Keyboard.describe(row), "largestRow_1");

        keyClick(Qt.Key_Space);
        tryCompare(row, "isSelected", true);
        keyClick(Qt.Key_Space);
        tryCompare(row, "isSelected", false);

        keyClick(Qt.Key_Return);
        const menu = child(row, "rowActionsMenu");
        tryCompare(menu, "opened", true);
        keyClick(Qt.Key_Escape);
        tryCompare(menu, "visible", false);

        // Move to Trash from the menu asks first; the alert has the focus, so Escape cancels.
        keyClick(Qt.Key_Return);
        tryCompare(menu, "opened", true);
        for (let press = 0; press < 4 && menu.currentIndex !== 2; ++press)
            keyClick(Qt.Key_Down);
        compare(menu.itemAt(menu.currentIndex).objectName, "rowMoveToTrashAction");
        keyClick(Qt.Key_Return);
        const dialog = child(view, "cleanupConfirmationDialog");
        tryCompare(dialog, "opened", true);
        tryVerify(() => dialog.activeFocus, 3000, "the alert has the keyboard's focus");
        compare(Keyboard.describe(focused()), "cleanupConfirmationCancelButton");
        verify(Keyboard.focusFrameOf(focused()).visible, "Cancel shows it has the focus");
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(dialog.presenter.isPresented, false);
    }

    // The map is one stop however many segments it draws: the arrows move between them, the
    // screen reader hears the segment the keyboard is on, Space selects it and Return opens it.
    function test_theMapIsOneStopWhoseArrowsWalkTheSegments() {
        const view = makeView("diskMap", false);
        const layer = child(view, "diskMapElementLayer");
        tryVerify(() => drawnElements(layer).length >= 2, 5000, "the map draws its elements");
        const elements = drawnElements(layer);
        layer.forceActiveFocus(Qt.TabFocusReason);
        const nameOf = index => elements.find(item => item.index === index).model.name;
        compare(AccessibilityProbe.name(layer), nameOf(0));
        const ring = Keyboard.focusFrameOf(layer);
        verify(ring.visible, "the segment shows its ring");
        keyClick(Qt.Key_Right);
        compare(AccessibilityProbe.name(layer), nameOf(1));
        const second = elements.find(item => item.index === 1);
        compare(Qt.point(ring.x + ring.width / 2, ring.y + ring.height / 2),
                Qt.point(second.x + second.width / 2, second.y + second.height / 2),
                "the ring follows the arrows");
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        compare(AccessibilityProbe.name(layer), nameOf(0), "the first segment stays");
        keyClick(Qt.Key_End);
        compare(layer.currentIndex, elements.length - 1);
        keyClick(Qt.Key_Home);

        const folder = elements.find(item => item.index === 0).model.path;
        keyClick(Qt.Key_Space);
        tryVerify(() => DiskMapFixture.selectedPath(view.viewModel) === folder, 3000,
                  "Space selected " + folder);
        keyClick(Qt.Key_Tab);
        compare(Keyboard.describe(focused()), "collectorButton", "the details are one Tab away");
        keyClick(Qt.Key_Tab, Qt.ShiftModifier);
        compare(focused(), layer);
        keyClick(Qt.Key_Return);
        tryVerify(() => DiskMapFixture.currentPath(view.viewModel) === folder, 3000,
                  "Return opened " + folder);
    }

    function drawnElements(layer) {
        return Array.from(layer.children).filter(item => item.objectName.startsWith("diskMapElement_"));
    }

    // A point of a slice, in its element's own coordinates: `radius` from the centre at `angle`.
    function slicePoint(element, radius, angle) {
        const model = element.model;
        return Qt.point(model.centreX - element.x + radius * Math.cos(angle),
                        model.centreY - element.y + radius * Math.sin(angle));
    }

    function showsAccent(image, point) {
        const close = (a, b) => Math.abs(a - b) < 0.12;
        for (let dx = -1; dx <= 1; ++dx) {
            for (let dy = -1; dy <= 1; ++dy) {
                const pixel = image.pixel(Math.round(point.x) + dx, Math.round(point.y) + dy);
                if (close(pixel.r, Theme.accent.r) && close(pixel.g, Theme.accent.g)
                        && close(pixel.b, Theme.accent.b))
                    return true;
            }
        }
        return false;
    }

    // A click on a segment selects it and gives the map the keyboard, without the ring a click
    // does not show; the arrows then go on from that segment, and the ring with them.
    function test_aClickedSegmentGivesTheMapTheKeyboard() {
        const view = makeView("diskMap", false);
        const layer = child(view, "diskMapElementLayer");
        tryVerify(() => drawnElements(layer).length >= 3, 5000, "the map draws its elements");
        const second = drawnElements(layer).find(item => item.index === 1);
        const model = second.model;
        const middle = slicePoint(second, (model.innerRadius + model.outerRadius) / 2,
                                  (model.startAngle + model.endAngle) / 2);
        child(view, "sunburstOption").forceActiveFocus(Qt.TabFocusReason);
        mouseClick(second, middle.x, middle.y);
        verify(layer.activeFocus, "the map has the keyboard");
        compare(layer.currentIndex, 1);
        tryVerify(() => DiskMapFixture.selectedPath(view.viewModel) === model.path, 3000);
        const ring = Keyboard.focusFrameOf(layer);
        verify(!ring.visible, "a click shows no ring");
        keyClick(Qt.Key_Right);
        compare(layer.currentIndex, 2, "the arrows go on from the clicked segment");
        verify(ring.visible, "the ring shows once the keyboard moves");
    }

    // The ring follows the slice's own band, just outside it, not the square that bounds it.
    function test_theRingRunsAlongTheSlice() {
        const view = makeView("diskMap", false);
        const layer = child(view, "diskMapElementLayer");
        tryVerify(() => drawnElements(layer).length >= 2, 5000, "the map draws its elements");
        layer.forceActiveFocus(Qt.TabFocusReason);
        const first = drawnElements(layer).find(item => item.index === 0);
        const model = first.model;
        verify(model.outerRadius > 0, "the map is a sunburst");
        TestFrames.render(view);
        const image = grabImage(testCase);
        const onRing = radius => first.mapToItem(testCase, slicePoint(first, radius,
                                                 (model.startAngle + model.endAngle) / 2));
        verify(showsAccent(image, onRing(model.outerRadius + 2)), "the ring tops the outer arc");
        verify(model.innerRadius <= 2 || showsAccent(image, onRing(model.innerRadius - 2)),
               "the ring lines the inner arc");
        // Just outside the middle of a side of the bounding square that the slice does not face.
        const sides = [{angle: -Math.PI / 2, x: 0.5, y: 0, dx: 0, dy: -2},
                       {angle: 0, x: 1, y: 0.5, dx: 2, dy: 0},
                       {angle: Math.PI / 2, x: 0.5, y: 1, dx: 0, dy: 2},
                       {angle: Math.PI, x: 0, y: 0.5, dx: -2, dy: 0}];
        const faces = angle => [angle, angle - 2 * Math.PI].some(
                          a => a >= model.startAngle - 0.3 && a <= model.endAngle + 0.3);
        const away = sides.find(side => !faces(side.angle));
        verify(away !== undefined, "the slice leaves a side of its square");
        const edge = first.mapToItem(testCase, away.x * first.width + away.dx,
                                     away.y * first.height + away.dy);
        verify(!showsAccent(image, edge), "no ring on the bounding square");
    }

    function test_theUndoOfferTakesTheFocus() {
        const view = makeView("largest");
        // The confirmed row has gone, and the keyboard's focus with it.
        view.forceActiveFocus();
        LargestListFixture.showUndoOffer(view.viewModel, 1, 314572800);
        tryCompare(child(view, "largestUndoButton"), "activeFocus", true);
        verify(Keyboard.focusFrameOf(focused()).visible);

        // An offer that comes while the confirmation is still open gets the focus it leaves.
        const confirming = makeView("largest");
        child(confirming, "largestListView").presenter.requestMoveToTrash(0);
        const dialog = child(confirming, "cleanupConfirmationDialog");
        tryCompare(dialog, "opened", true);
        LargestListFixture.showUndoOffer(confirming.viewModel, 1, 314572800);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        tryCompare(child(confirming, "largestUndoButton"), "activeFocus", true);
    }

    // The offer goes while Undo holds the focus (pressed, dismissed or run out): the keyboard
    // goes to the rows, not to nothing. Focus the user took elsewhere stays there.
    function test_theUndoOfferGivesTheFocusToTheRowsWhenItGoes() {
        const view = makeView("largest", false);
        const list = child(view, "largestList");
        tryVerify(() => list.count > 2);
        view.forceActiveFocus();
        LargestListFixture.showUndoOffer(view.viewModel, 1, 314572800);
        tryCompare(child(view, "largestUndoButton"), "activeFocus", true);
        view.viewModel.cleanup.clearUndoMoveToast();
        tryCompare(child(view, "largestUndoBanner"), "visible", false);
        tryCompare(list, "activeFocus", true);

        const search = child(view, "largestSearchField");
        LargestListFixture.showUndoOffer(view.viewModel, 1, 314572800);
        tryCompare(child(view, "largestUndoButton"), "activeFocus", true);
        search.forceActiveFocus(Qt.TabFocusReason);
        view.viewModel.cleanup.clearUndoMoveToast();
        tryCompare(child(view, "largestUndoBanner"), "visible", false);
        verify(search.activeFocus, "the search field keeps the focus");
    }

    // In a short view scrolled down to the rows, the collected rows go to the Trash: the card
    // about the collector leaves the page above them as the undo offer comes. Undo takes the
    // focus and lies in the view once the page has settled, not where it was before.
    function test_theUndoOfferThatTakesTheFocusIsInView() {
        const viewModel = RootShellFixture.makeViewModel();
        DiskAnalysisFixture.setTipsEnabled(viewModel, false);
        DiskAnalysisFixture.completeScan(viewModel, DiskAnalysisFixture.homePath());
        DiskAnalysisFixture.markStepSeen(viewModel, "storageCleanupWorkflow");
        LargestListFixture.showListedItems(viewModel);
        LargestListFixture.collectListedItem(viewModel, 0);
        LargestListFixture.collectListedItem(viewModel, 1);
        const item = createTemporaryObject(page, testCase, {width: 520, height: 460,
                                                            model: viewModel, stored: "largest"});
        const view = item.view;
        tryCompare(view.presenter, "selectedTabRawValue", "largest");
        TestFrames.render(item);
        const list = child(view, "largestList");
        tryVerify(() => list.count > 2);
        list.currentIndex = 2;
        list.forceActiveFocus(Qt.TabFocusReason);
        TestFrames.render(item);
        const scroller = child(view, "largestScroller");
        verify(scroller.contentY > 0, "the page is scrolled down to the rows");

        viewModel.cleanup.clearCollector();
        LargestListFixture.showUndoOffer(viewModel, 2, 28600000000);
        const undo = child(view, "largestUndoButton");
        tryCompare(undo, "activeFocus", true);
        TestFrames.render(item);
        TestFrames.render(item);
        const top = undo.mapToItem(scroller, 0, 0).y;
        verify(top >= 0 && top + undo.height <= scroller.height,
               "Undo lies at " + top + " in a view " + scroller.height + " high");
    }

    // Sending the selection to the collector, or clearing it, takes the selection bar away with
    // the button the keyboard was on: the focus goes back to the rows, in view, and Tab goes on
    // from there.
    function test_theSelectionBarGivesTheFocusBackToTheRows_data() {
        return [{tag: "send", button: "largestSendSelectedButton", collected: 1},
                {tag: "clear", button: "largestClearSelectionButton", collected: 0}];
    }

    function test_theSelectionBarGivesTheFocusBackToTheRows(row) {
        const view = makeView("largest", false);
        const list = child(view, "largestList");
        tryVerify(() => list.count > 2);
        list.currentIndex = 1;
        list.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const bar = child(view, "largestSelectionBar");
        tryCompare(bar, "visible", true);
        const button = child(bar, row.button);
        button.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(bar, "visible", false);
        tryCompare(list, "activeFocus", true);
        compare(list.currentIndex, 1, "the focus is back on the row it left");
        compare(view.viewModel.cleanup.collectorNodes.count, row.collected);
        TestFrames.render(view);
        const scroller = child(view, "largestScroller");
        const current = list.currentItem.mapToItem(scroller, 0, 0).y;
        verify(current >= 0 && current + list.currentItem.height <= scroller.height,
               "the row lies at " + current + " in a view " + scroller.height + " high");
    }

    function test_returnOpensTheRunScanMenuAndEscapeClosesIt() {
        const view = makeView("scan");
        const button = child(view, "diskAnalysisRunScanMenu");
        button.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        const menu = child(button, "diskAnalysisRunScanItems");
        tryCompare(menu, "opened", true);
        keyClick(Qt.Key_Escape);
        tryCompare(menu, "visible", false);
    }
}

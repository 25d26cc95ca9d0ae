import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Disk Map tab drawn offscreen from fixture trees: its arrangements, texts and states, and
// the gestures on the map, the breadcrumbs and the details panel.
TestCase {
    id: testCase
    name: "DiskMap"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    Component {
        id: tabComponent

        DiskMapWorkspaceView {
            localization: TestLocalization
        }
    }

    function makeTab(width, height, publish) {
        const viewModel = RootShellFixture.makeViewModel();
        if (publish)
            publish(viewModel);
        const tab = createTemporaryObject(tabComponent, testCase,
                                          {viewModel: viewModel, width: width, height: height});
        verify(tab !== null);
        return tab;
    }

    function homeTab(width) {
        return makeTab(width || 1400, 900, viewModel => DiskMapFixture.publishHomeTree(viewModel));
    }

    function child(tab, name) {
        const item = findChild(tab, name);
        verify(item !== null, name);
        return item;
    }

    function elements(tab) {
        const layer = child(tab, "diskMapElementLayer");
        const found = [];
        for (let index = 0; index < layer.children.length; ++index) {
            const item = layer.children[index];
            if (item.objectName.startsWith("diskMapElement_"))
                found.push(item);
        }
        return found;
    }

    function elementAt(tab, path) {
        let found = null;
        tryVerify(() => {
            found = elements(tab).find(item => item.model.path === path) || null;
            return found !== null;
        }, 5000, "an element for " + path);
        return found;
    }

    // A point of the element that no element drawn above it covers, in its own coordinates.
    function uncoveredPoint(tab, element) {
        const above = elements(tab).filter(item => item.index > element.index);
        for (let y = 1; y < element.height; y += 2) {
            for (let x = 1; x < element.width; x += 2) {
                if (!element.contains(Qt.point(x, y)))
                    continue;
                const point = element.mapToItem(null, x, y);
                const covered = above.some(item => {
                    const local = item.mapFromItem(null, point.x, point.y);
                    return item.contains(local);
                });
                if (!covered)
                    return Qt.point(x, y);
            }
        }
        fail("no uncovered point in " + element.model.path);
    }

    function clickElement(tab, path) {
        const element = elementAt(tab, path);
        const point = uncoveredPoint(tab, element);
        mouseClick(element, point.x, point.y);
    }

    function doubleClickElement(tab, path) {
        const element = elementAt(tab, path);
        const point = uncoveredPoint(tab, element);
        mouseDoubleClickSequence(element, point.x, point.y);
    }

    function showTreemap(tab) {
        mouseClick(child(tab, "treemapOption"));
        tryCompare(tab.workspace, "contentState", DiskMapWorkspace.ContentState.treemap, 5000);
        tryVerify(() => elements(tab).length > 0, 5000);
    }

    function rectangleOf(tab, name) {
        const item = child(tab, name);
        return item.mapToItem(tab, 0, 0, item.width, item.height);
    }

    function test_wideArrangementShowsTheFolderBesideItsDetails() {
        const tab = homeTab(1400);
        compare(child(tab, "diskMapTitle").text, "Disk Map");
        verify(child(tab, "diskMapThresholdCaption").text.startsWith(
                   "For current folder, items smaller than "));
        compare(child(child(tab, "currentFolderMetric"), "metricValue").text, "user");
        compare(child(child(tab, "itemsMetric"), "metricValue").text, "7");
        compare(child(tab, "contentsTitle").text, "Current Folder Contents");
        compare(child(tab, "contentsCount").text, "7 items");
        compare(child(tab, "crumb_0").text, "user");
        tryCompare(tab.workspace, "contentState", DiskMapWorkspace.ContentState.sunburst, 5000);
        tryVerify(() => elements(tab).length > 0, 5000);
        compare(child(child(tab, "elementsMetric"), "metricTitle").text, "Segments");

        const map = rectangleOf(tab, "diskMapContainer");
        const details = rectangleOf(tab, "diskMapDetailsColumn");
        compare(details.width, 320);
        verify(details.x >= map.x + map.width + 16);
        compare(details.y, 18);
        verify(map.height >= 220);
        // With nothing selected the details describe the folder shown.
        compare(child(tab, "detailsName").text, "user");
    }

    function symbolIcons(item, found) {
        if (item.iconName !== undefined && item.isAvailable !== undefined)
            found.push(item);
        for (let index = 0; index < item.children.length; ++index)
            symbolIcons(item.children[index], found);
        return found;
    }

    function test_everySymbolOfTheTabHasAThemeIcon() {
        const tab = homeTab(1400);
        tryVerify(() => elements(tab).length > 0, 5000);
        const icons = symbolIcons(tab, []).filter(icon => icon.symbol.length > 0);
        verify(icons.length >= 10);
        for (const icon of icons) {
            verify(icon.iconName !== "image-missing-symbolic", icon.symbol);
            verify(icon.isAvailable, icon.symbol + " as " + icon.iconName);
        }
    }

    function test_compactArrangementStacksTheDetailsBelowTheMap() {
        const tab = homeTab(900);
        const map = rectangleOf(tab, "diskMapContainer");
        const details = rectangleOf(tab, "diskMapDetailsColumn");
        compare(map.height, 450);
        compare(details.x, map.x);
        verify(details.y > map.y + map.height);
        compare(details.width, map.width);
        // The header still has room for the picker beside the title.
        const title = rectangleOf(tab, "diskMapTitle");
        const picker = rectangleOf(tab, "diskMapVisualizationPicker");
        verify(picker.x > title.x + title.width);
        verify(picker.y < title.y + title.height);
    }

    // A tab too narrow for the four figures side by side puts the last ones on a line of their
    // own instead of past the card's edge, where nothing shows that they are there.
    function test_theFiguresWrapWhereTheTabIsNarrow() {
        const tab = homeTab(460);
        tryVerify(() => rectangleOf(tab, "elementsMetric").y
                      > rectangleOf(tab, "currentFolderMetric").y, 5000, "a second line");
        const row = rectangleOf(tab, "diskMapMetricsRow");
        for (const name of ["currentFolderMetric", "itemsMetric", "totalSizeMetric",
                            "elementsMetric"]) {
            const card = rectangleOf(tab, name);
            verify(card.x >= row.x && card.x + card.width <= row.x + row.width + 0.5, name);
        }
    }

    function test_noSnapshotBeforeAnyScan() {
        const tab = makeTab(1400, 900, null);
        const state = child(tab, "diskMapNoSnapshot");
        verify(state.visible);
        compare(state.title, "No scan snapshot");
        verify(!child(tab, "diskMapContainer").visible);
        verify(child(tab, "detailsPlaceholder").visible);
    }

    function test_loadingWhilePostProcessingAPlaceholder() {
        const tab = makeTab(1400, 900,
                            viewModel => DiskMapFixture.publishPostProcessingPlaceholder(viewModel));
        tryCompare(tab.workspace, "contentState", DiskMapWorkspace.ContentState.loading, 5000);
        verify(child(tab, "diskMapLoadingContent").visible);
        const primary = child(tab, "loadingPrimaryText");
        // The message of the preparation the tab starts, and the seconds since it began.
        tryVerify(() => primary.text.indexOf(" · ") > 0, 3000, primary.text);
        compare(child(child(tab, "itemsMetric"), "metricValue").text, "Loading…");
        compare(child(tab, "contentsCount").text, "Loading…");
        verify(child(tab, "diskMapLegend").visible);
    }

    function test_emptyFolderShowsTheEmptyStateInBothModes() {
        const tab = makeTab(1400, 900, viewModel => DiskMapFixture.publishEmptyTree(viewModel));
        const state = child(tab, "diskMapEmptyState");
        tryVerify(() => state.visible, 5000);
        compare(state.title, "No items here");
        compare(state.systemImage, "circle.dashed");
        mouseClick(child(tab, "treemapOption"));
        tryCompare(state, "systemImage", "square.dashed", 5000);
        verify(state.visible);
        verify(child(tab, "diskMapLegend").visible);
    }

    function test_theInspectTipPointsAtTheMapUntilClosed() {
        const tab = homeTab(1400);
        DiskMapFixture.activateInspectTip(tab.viewModel);
        tryVerify(() => tab.workspace.hasCoachMark, 5000);
        const card = child(tab, "coachMarkCard");
        tryVerify(() => card.shown, 5000);
        compare(child(card, "coachMarkTitle").text, tab.workspace.coachMarkTitle);
        verify(tab.workspace.coachMarkTitle.length > 0);
        compare(child(card, "coachMarkSkip").text, "Skip");
        compare(child(card, "coachMarkDone").text, "Done");
        const spotlight = rectangleOf(tab, "coachMarkSpotlight");
        const map = rectangleOf(tab, "diskMapContainer");
        verify(spotlight.x <= map.x && spotlight.x + spotlight.width >= map.x + map.width);
        mouseClick(child(card, "coachMarkClose"));
        tryVerify(() => !tab.workspace.hasCoachMark, 5000);
    }

    function test_clickSelectsAnItemAndTheDetailsDescribeIt() {
        const tab = homeTab(1400);
        showTreemap(tab);
        const path = DiskMapFixture.homePath() + "/Downloads";
        clickElement(tab, path);
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === path, 5000);
        tryCompare(child(tab, "detailsName"), "text", "Downloads");
        compare(child(child(tab, "typeRow"), "detailValue").text, "Folder");
        compare(child(child(tab, "itemsRow"), "detailValue").text, "3");
        compare(child(tab, "detailsPath").text, path);
        verify(child(tab, "openFolderButton").visible);
    }

    // A folder whose items are not loaded yet is no empty folder: it says so, with its size,
    // and offers to open it.
    function test_aFolderNotLoadedYetSaysSoAndOffersToOpen() {
        const tab = makeTab(1400, 900, viewModel => DiskMapFixture.publishCappedTree(viewModel));
        const path = DiskMapFixture.homePath() + "/Deep";
        let row = null;
        tryVerify(() => (row = findChild(tab, "contentsRow_0")) !== null, 5000);
        TestFrames.render(tab);
        verify(child(row, "openButton").visible);
        mouseClick(row, 4, row.height / 2);
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === path, 5000);
        tryCompare(child(tab, "detailsName"), "text", "Deep");
        compare(child(child(tab, "itemsRow"), "detailValue").text, "Not loaded yet");
        compare(child(child(tab, "sizeRow"), "detailValue").text, "4.1\u00a0GB");
        compare(child(tab, "detailsBadges").children[2].text, "Not loaded yet");
        verify(child(tab, "openFolderButton").visible);
    }

    function test_hoveringATileShowsItsCardUntilThePointerLeaves() {
        const tab = homeTab(1400);
        showTreemap(tab);
        const tile = elementAt(tab, DiskMapFixture.homePath() + "/Movies");
        const point = uncoveredPoint(tab, tile);
        const card = child(tab, "diskMapHoverCard");
        mouseMove(tile, point.x, point.y);
        tryCompare(child(card, "hoverCardName"), "text", "Movies");
        tryCompare(card, "opacity", 1, 5000);
        verify(child(tab, "hoverPreview").visible);
        mouseMove(tab, tab.width - 5, 5);
        tryCompare(card, "opacity", 0, 5000);
        verify(!child(tab, "hoverPreview").visible);
        // Hidden, it waits scaled down to grow in again, unless motion is reduced: then it only
        // fades.
        tryCompare(card, "scale", 0.98, 5000);
        const reduced = Theme.reduceMotion;
        Theme.reduceMotion = true;
        compare(card.scale, 1);
        Theme.reduceMotion = reduced;
    }

    // Trashing one name of a file with two names leaves its data on the disk under the other:
    // the map shows it there and keeps its total, until the undo gives it back.
    function test_aTrashedNameOfALinkedFileLeavesItsBytesWithTheNameThatStays() {
        const tab = homeTab(1400);
        const home = DiskMapFixture.homePath();
        const total = child(tab, "totalSizeMetric").value;
        DiskMapFixture.trashANameOfALinkedFile(tab.viewModel);
        elementAt(tab, home + "/Backup");
        tryCompare(child(tab, "totalSizeMetric"), "value", total);
        tryCompare(child(tab, "contentsCount"), "text", "8 items");
        TestFrames.render(tab);
        DiskMapFixture.undoTrashOfTheLinkedName(tab.viewModel);
        elementAt(tab, home + "/Movies/holiday.mkv");
        tryCompare(child(tab, "totalSizeMetric"), "value", total);
        tryVerify(() => !elements(tab).some(item => item.model.path === home + "/Backup/holiday.mkv"),
                  5000);
    }

    function test_contentsRowsSelectAndOpenTheirItems() {
        const tab = homeTab(1400);
        const home = DiskMapFixture.homePath();
        let row = null;
        tryVerify(() => (row = findChild(tab, "contentsRow_1")) !== null, 5000);
        TestFrames.render(tab);
        mouseClick(row, 4, row.height / 2);
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === home + "/Movies", 5000);
        mouseDoubleClickSequence(row, 4, row.height / 2);
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === home + "/Movies", 5000);
        tryCompare(child(tab, "contentsCount"), "text", "2 items");
    }

    // The Open button of the current row takes the focus when clicked and keeps its Tab stop
    // while the folder it opened replaces the rows: Qt refuses to take the stop from the item
    // with the active focus, and warns.
    function test_theCurrentRowsOpenButtonOpensItsFolderWithoutAWarning() {
        failOnWarning(/activeFocusOnTab/);
        const tab = homeTab(1400);
        let row = null;
        tryVerify(() => (row = findChild(tab, "contentsRow_0")) !== null, 5000);
        TestFrames.render(tab);
        const path = row.path;
        const button = child(row, "openButton");
        verify(button.visible);
        mouseClick(button);
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === path, 5000);
        TestFrames.render(tab);
    }

    function test_doubleClickOpensAFolderAndBreadcrumbAndRootGoBack() {
        const tab = homeTab(1400);
        showTreemap(tab);
        const home = DiskMapFixture.homePath();
        doubleClickElement(tab, home + "/Documents");
        tryVerify(() => DiskMapFixture.breadcrumbNames(tab.viewModel).join("/") === "user/Documents",
                  5000);
        tryCompare(child(tab, "crumb_1"), "text", "Documents");
        compare(child(child(tab, "currentFolderMetric"), "metricValue").text, "Documents");

        // The bar places its new crumb when it next draws.
        TestFrames.render(tab);
        mouseClick(child(tab, "crumb_0"));
        tryVerify(() => DiskMapFixture.breadcrumbNames(tab.viewModel).join("/") === "user", 5000);

        doubleClickElement(tab, home + "/Documents");
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === home + "/Documents", 5000);
        mouseClick(child(tab, "rootButton"));
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === home, 5000);
    }

    function test_sunburstSlicesAndTheCentreDiscTakeTheirOwnClicks() {
        const tab = homeTab(1400);
        tryCompare(tab.workspace, "contentState", DiskMapWorkspace.ContentState.sunburst, 5000);
        const home = DiskMapFixture.homePath();
        const movies = elementAt(tab, home + "/Movies");
        verify(movies.containmentMask !== null);
        // The middle of a slice's bounding square is the sunburst's centre, outside the slice.
        verify(!movies.contains(Qt.point(movies.width / 2, movies.height / 2)));
        clickElement(tab, home + "/Movies");
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === home + "/Movies", 5000);

        const disc = child(tab, "sunburstCentreDisc");
        verify(disc.width > 0);
        mouseClick(disc);
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === home, 5000);

        doubleClickElement(tab, home + "/Documents");
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === home + "/Documents", 5000);
        TestFrames.render(tab);
        mouseDoubleClickSequence(disc);
        tryVerify(() => DiskMapFixture.currentPath(tab.viewModel) === home, 5000);
    }

    function test_aDoubleClickOnAFileOnlySelectsIt() {
        const tab = homeTab(1400);
        showTreemap(tab);
        const path = DiskMapFixture.homePath() + "/Downloads/debian-12.iso";
        doubleClickElement(tab, path);
        tryVerify(() => DiskMapFixture.selectedPath(tab.viewModel) === path, 5000);
        compare(DiskMapFixture.currentPath(tab.viewModel), DiskMapFixture.homePath());
    }

    function test_aNameThatIsNotUtf8ShowsReplacementCharactersAndIsSelectedByItsBytes() {
        // On the sunburst: the treemap leaves this small file no room below its folder's header.
        const tab = homeTab(1400);
        const path = DiskMapFixture.homePath() + "/Downloads/Caf\ufffd menu.pdf";
        elementAt(tab, path);
        clickElement(tab, path);
        tryVerify(() => DiskMapFixture.isLatin1FileSelected(tab.viewModel), 5000);
        // The map reads as the element last clicked or reached with the arrows.
        compare(child(tab, "diskMapElementLayer").Accessible.name, "Caf\ufffd menu.pdf");
    }

    SignalSpy {
        id: dragStarts
        signalName: "dragStarted"
    }

    // The offscreen platform ends every system drag at once without a drop, so the test checks
    // what the drag offers, in its order, when the gesture starts it rather than a drop.
    function test_draggingATileOffersItsCollectorPayload() {
        const tab = homeTab(1400);
        showTreemap(tab);
        const path = DiskMapFixture.homePath() + "/Movies";
        const tile = elementAt(tab, path);
        const point = uncoveredPoint(tab, tile);
        const source = findChild(tile, "elementDragSource");
        dragStarts.target = source;
        mousePress(tile, point.x, point.y);
        for (let step = 1; step <= 5; ++step)
            mouseMove(tile, point.x + 8 * step, point.y + 8 * step);
        verify(findChild(tile, "elementDrag").active);
        dragStarts.wait(5000);
        compare(source.offeredFormats(),
                ["application/x-kelvane-collector-item", "application/json", "text/plain"]);
        compare(source.offeredText("application/json"),
                source.offeredText("application/x-kelvane-collector-item"));
        const payload = JSON.parse(source.offeredText("application/x-kelvane-collector-item"));
        compare(payload.path, path);
        compare(payload.name, "Movies");
        compare(source.offeredText("text/plain"), path);
        mouseRelease(tile, point.x + 40, point.y + 40);
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard
import "../DesignSystem/TestHelpers.js" as Helpers

// Dev Cleanup with the keyboard alone: Tab walks the header, the summary, the filter and every
// card in reading order, Space picks a chip, a card's "More" opens and closes with the keys,
// "Why?" opens its explanation and Escape closes it, and the arrows move from card to card, the
// current card ringed only while the list itself has the focus.
TestCase {
    id: testCase
    name: "DevCleanupKeyboard"
    when: windowShown
    visible: true
    width: 1300
    height: 900

    property bool reduceMotionBefore

    function initTestCase() {
        reduceMotionBefore = Theme.reduceMotion;
        Theme.reduceMotion = true;
    }

    function cleanupTestCase() {
        Theme.reduceMotion = reduceMotionBefore;
    }

    Component {
        id: page

        Item {
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            DevCleanupWorkspaceView {
                id: view
                anchors.fill: parent
                anchors.margins: 24
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
                Component.onCompleted: {
                    DevCleanupFixture.hideTips(viewModel);
                    DevCleanupFixture.showProfiles(viewModel);
                }
            }
        }
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function makeView() {
        const item = createTemporaryObject(page, testCase, {width: width, height: height});
        tryVerify(() => Helpers.findChild(item.view, "devProfileCard_npmCache") !== null);
        TestFrames.render(item);
        return item.view;
    }

    // The name of the nearest item around `stop` whose name starts with `prefix`, or "".
    function enclosing(stop, prefix) {
        for (let node = stop; node !== null; node = node.parent) {
            if (node.objectName.startsWith(prefix))
                return node.objectName;
        }
        return "";
    }

    // The cards in the list's order, and how many section headers come between them.
    function listedCards(list) {
        const cards = [];
        let headers = 0;
        for (let index = 0; index < list.count; ++index) {
            const row = list.itemAtIndex(index);
            verify(row !== null, "row " + index + " is built");
            if (row.model.isHeader)
                ++headers;
            else
                cards.push("devProfileCard_" + row.model.profileID);
        }
        return {cards: cards, headers: headers};
    }

    // A profile applied from the keyboard goes to the Trash and its card leaves the list: Undo
    // takes the focus as its offer comes, since the offer lasts seconds.
    function test_theUndoOfferTakesTheFocus() {
        const view = makeView();
        const card = child(view, "devProfileCard_npmCache");
        card.forceActiveFocus(Qt.TabFocusReason);
        LargestListFixture.showUndoOffer(view.viewModel, 1, 2100000, "devCleanup");
        const undo = child(view, "devCleanupUndoButton");
        tryVerify(() => undo.visible);
        tryVerify(() => undo.activeFocus, 2000, "the keyboard is on "
                  + AccessibilityProbe.focusedItem(view));
        verify(Keyboard.focusFrameOf(undo).visible, "Undo rings");
    }

    // The fixture's three sections: Tab reaches the header's button, the summary, the filter,
    // then every card, section by section and top to bottom, and within each card its controls
    // from left to right; neither the list nor a section header is a stop.
    function test_tabWalksTheScreenInReadingOrder() {
        const view = makeView();
        const listed = listedCards(view.list);
        compare(listed.headers, 3);
        // Each stop is checked while it holds the focus: the walk scrolls the list along.
        const seen = [];
        const cards = [];
        const controlsByCard = {};
        Keyboard.walk(testCase, AccessibilityProbe, view, 80, stop => {
            seen.push(Keyboard.describe(stop));
            verify(stop !== view.list, "the list is a stop of its own");
            compare(enclosing(stop, "devCleanupSectionHeader"), "", "a section header is a stop");
            const card = enclosing(stop, "devProfileCard_");
            if (card !== "") {
                if (cards[cards.length - 1] !== card)
                    cards.push(card);
                (controlsByCard[card] = controlsByCard[card] || []).push(stop.objectName);
                const top = stop.mapToItem(view.list, 0, 0).y;
                verify(top >= 0 && top + stop.height <= view.list.height,
                       Keyboard.describe(stop) + " of " + card + " is scrolled into view");
            }
            Keyboard.verifyStop(testCase, AccessibilityProbe, Theme.accent, stop);
        });
        Keyboard.verifyNameOrder(testCase, seen, [
            "devCleanupRefreshButton", "devCleanupApplySafeBatchButton",
            "devCleanupEcosystemPicker", "devCleanupFilterChip0", "devCleanupFilterChip6",
            "devProfileWhyButton"]);
        compare(cards, listed.cards, "each card once, in the list's order");
        for (const card of listed.cards) {
            Keyboard.verifyNameOrder(testCase, controlsByCard[card], [
                "devProfileWhyButton", "devProfilePrimaryButton", "devProfileMoreButton"]);
        }
    }

    function test_spaceOnAChipFiltersAndThePickerFollows() {
        const view = makeView();
        const chip = child(view, "devCleanupFilterChip2");
        chip.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(view.presenter.ecosystemFilter, "web");
        compare(child(view, "devCleanupEcosystemPicker").currentIndex, 2);
        compare(view.ecosystemFilter, "web");
    }

    function test_moreMenuAndExplanationOpenAndCloseWithTheKeys() {
        const view = makeView();
        const card = child(view.list, "devProfileCard_npmCache");
        card.moreButton.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryVerify(() => card.moreMenu.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !card.moreMenu.opened);
        tryVerify(() => card.moreButton.activeFocus);

        card.whyButton.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        compare(view.presenter.explanationPopoverProfileID, "npmCache");
        tryVerify(() => card.explanation.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !card.explanation.opened);
        compare(view.presenter.explanationPopoverProfileID, "");
        tryVerify(() => card.whyButton.activeFocus);
    }

    function test_theMenuRunsADryRunFromTheKeyboard() {
        const view = makeView();
        const card = child(view.list, "devProfileCard_npmCache");
        card.moreButton.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryVerify(() => card.moreMenu.opened);
        // The menu's first entry is View Items, the second Dry Run.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => !card.moreMenu.opened);
        const npm = () => child(view.list, "devProfileCard_npmCache");
        tryVerify(() => child(npm(), "devProfileDryRunTiles").visible, 5000);
    }

    // The arrows step from card to card and pass over the section headers.
    function test_arrowsMoveThroughTheCards() {
        const view = makeView();
        const list = view.list;
        const isHeader = index => list.itemAtIndex(index).model.isHeader;
        list.forceActiveFocus(Qt.MouseFocusReason);
        verify(!isHeader(list.currentIndex), "the list starts at a section header");
        const visited = [list.currentIndex];
        for (let step = 0; step < list.count; ++step) {
            keyClick(Qt.Key_Down);
            if (list.currentIndex !== visited[visited.length - 1])
                visited.push(list.currentIndex);
        }
        verify(visited.every(index => !isHeader(index)), "a header became current: " + visited);
        compare(visited.length, listedCards(list).cards.length);
        keyClick(Qt.Key_Up);
        compare(list.currentIndex, visited[visited.length - 2]);
    }

    // While the list itself has the focus its current card is ringed, never a section header,
    // and nothing is ringed beside a chip of the list's header or a card's button.
    function test_onlyTheCurrentCardIsRingedWhileTheListHoldsTheFocus() {
        const view = makeView();
        const list = view.list;
        compare(list.currentIndex, 0);
        const headerRing = Keyboard.focusFrameOf(list.itemAtIndex(0));
        verify(headerRing !== null, "the header row has no focus frame");
        list.forceActiveFocus(Qt.MouseFocusReason);
        verify(!headerRing.visible, "a section header is ringed");
        const ring = Keyboard.focusFrameOf(list.itemAtIndex(list.currentIndex));
        verify(ring.visible, "the list holds the focus, its current card shows no ring");
        const card = child(list, "devProfileCard_npmCache");
        for (const holder of [child(view, "devCleanupFilterChip0"), card.moreButton]) {
            holder.forceActiveFocus(Qt.TabFocusReason);
            verify(list.activeFocus);
            verify(!ring.visible, "the card stays ringed beside " + holder.objectName);
        }
    }
}

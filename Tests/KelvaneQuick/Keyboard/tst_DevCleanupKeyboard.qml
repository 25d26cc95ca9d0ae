import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard
import "../DesignSystem/TestHelpers.js" as Helpers

// Dev Cleanup with the keyboard alone: Tab walks the header, the summary, the filter and the
// cards in reading order, Space picks a chip, a card's "More" opens and closes with the keys,
// "Why?" opens its explanation and Escape closes it, and the arrows move through the list, whose
// current row is ringed only while the list itself has the focus.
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

    function test_tabWalksTheScreenInReadingOrder() {
        const view = makeView();
        // Each stop is checked while it holds the focus: the cards the walk has scrolled past
        // may be released by the list before the walk ends.
        const seen = [];
        Keyboard.walk(testCase, AccessibilityProbe, view, 40, stop => {
            seen.push(Keyboard.describe(stop));
            Keyboard.verifyStop(testCase, AccessibilityProbe, Theme.accent, stop);
        });
        Keyboard.verifyNameOrder(testCase, seen, [
            "devCleanupRefreshButton", "devCleanupApplySafeBatchButton",
            "devCleanupEcosystemPicker", "devCleanupFilterChip0", "devCleanupFilterChip6",
            "devProfileWhyButton", "devProfilePrimaryButton", "devProfileMoreButton"]);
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

    function test_arrowsMoveThroughTheList() {
        const view = makeView();
        const list = view.list;
        list.forceActiveFocus(Qt.TabFocusReason);
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 1);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 2);
        keyClick(Qt.Key_Up);
        compare(list.currentIndex, 1);
    }

    // The current row (the "Review First" header at first) is ringed while the list itself has
    // the focus, and not while a chip of the list's header or a card's button inside it has it.
    function test_theCurrentRowIsRingedOnlyWhileTheListHoldsTheFocus() {
        const view = makeView();
        const list = view.list;
        compare(list.currentIndex, 0);
        const ring = Keyboard.focusFrameOf(list.itemAtIndex(0));
        verify(ring !== null, "the header row has no focus frame");
        list.forceActiveFocus(Qt.TabFocusReason);
        verify(ring.visible, "the list holds the focus, its current row shows no ring");
        const card = child(list, "devProfileCard_npmCache");
        for (const holder of [child(view, "devCleanupFilterChip0"), card.moreButton]) {
            holder.forceActiveFocus(Qt.TabFocusReason);
            verify(list.activeFocus);
            verify(!ring.visible, "the header stays ringed beside " + holder.objectName);
        }
    }
}

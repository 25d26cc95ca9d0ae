import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The App Uninstaller with the keyboard alone: Tab goes header → mode tabs → access banner or
// troubleshooting → search → sort → list → plan column; the arrows move in the list and Return selects; Escape closes the
// administrator dialog and the Empty Trash alert.
TestCase {
    id: testCase
    name: "AppUninstallerKeyboard"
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

            AppUninstallerWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: pageItem.model
                localization: TestLocalization
            }
        }
    }

    Component {
        id: buttonPage

        Item {
            property alias button: button

            AppUninstallerButton {
                id: button
                text: "Preview Removal"
            }
        }
    }

    // A button the keyboard is on goes off while its work runs (Preview Removal, Move to
    // Trash) and on again with the focus it kept: it rings again, as it did before. One a
    // click had focused stays without a ring.
    function test_aButtonOnAgainRingsAsBefore_data() {
        return [{tag: "keyboard", reason: Qt.TabFocusReason, rings: true},
                {tag: "click", reason: Qt.MouseFocusReason, rings: false}];
    }

    function test_aButtonOnAgainRingsAsBefore(row) {
        const item = createTemporaryObject(buttonPage, testCase);
        const button = item.button;
        button.forceActiveFocus(row.reason);
        compare(Keyboard.focusFrameOf(button).visible, row.rings);
        button.enabled = false;
        verify(!Keyboard.focusFrameOf(button).visible);
        button.enabled = true;
        tryVerify(() => button.activeFocus);
        if (row.rings)
            tryVerify(() => Keyboard.focusFrameOf(button).visible, 1000, "the button rings");
        else
            compare(Keyboard.focusFrameOf(button).visible, false);
    }

    function makeView(prepare, pageWidth, pageHeight) {
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        prepare(viewModel);
        const item = createTemporaryObject(page, testCase, {width: pageWidth || width,
                                                            height: pageHeight || height,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function test_tabWalksTheWorkspaceInReadingOrder() {
        const item = makeView(viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const stops = Keyboard.walk(testCase, AccessibilityProbe, item.view, 40);
        Keyboard.verifyReadingOrder(testCase, stops,
                                    ["headerFirstButton", "headerSecondButton", "installedModeTab",
                                     "removedModeTab", "showGuideButton", "disclosureHeader",
                                     "installedSearchField",
                                     "installedSortPicker", "installedAppList"]);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);
    }

    // Stacked, the tabs keep their order: the installed tab, then the removed one, then on.
    function test_stackedModeTabsKeepTheReadingOrder() {
        const item = makeView(viewModel => AppUninstallerFixture.showInstalledApps(viewModel), 260);
        verify(!findChild(item.view, "modeTabs").inRow);
        const stops = Keyboard.walk(testCase, AccessibilityProbe, item.view, 40);
        Keyboard.verifyReadingOrder(testCase, stops,
                                    ["headerSecondButton", "installedModeTab", "removedModeTab",
                                     "installedSearchField"]);
    }

    function test_tabReachesTheAccessBannersButtons() {
        const item = makeView(viewModel => AppUninstallerFixture.showAccessBanner(viewModel,
                                                                                   "denied"));
        const actions = item.view.access.bannerActions;
        verify(actions.count >= 2);
        const expected = ["headerFirstButton", "removedModeTab"];
        for (let index = 0; index < actions.count; ++index)
            expected.push("accessBannerAction" + index);
        expected.push("installedSearchField");
        const stops = Keyboard.walk(testCase, AccessibilityProbe, item.view, 50);
        Keyboard.verifyReadingOrder(testCase, stops, expected);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent,
                             stops.filter(stop => stop.objectName.startsWith("accessBanner")));
    }

    function test_arrowsMoveInTheListAndReturnSelects() {
        const item = makeView(viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const list = findChild(item.view, "installedAppList");
        list.forceActiveFocus();
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 1);
        keyClick(Qt.Key_Return);
        compare(AppUninstallerFixture.selectedInstalledAppID(item.model).length > 0, true);
        verify(!AppUninstallerFixture.selectedTheUndecodableApp(item.model)
               || list.currentItem.displayName.indexOf("\uFFFD") >= 0);
    }

    function test_modeTabsTakeSpaceAndTheRemovedSearchFollows() {
        const item = makeView(viewModel => AppUninstallerFixture.showRemovedLeftovers(viewModel));
        const tab = findChild(item.view, "installedModeTab");
        tab.forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(!item.view.workspace.isRemovedMode);
        findChild(item.view, "removedModeTab").forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(item.view.workspace.isRemovedMode);
        // Return in a manual search field does not search.
        const name = findChild(item.view, "manualNameField");
        name.forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(name.text, "Old Editor");
        verify(findChild(item.view, "findLeftoversButton").enabled);
    }

    // The completion panel goes while the keyboard is on it: Undo put Tool back, or the user
    // chose another app. The keyboard goes on from the list, on Tool's row once the list finds
    // it again and its plan is back, side by side and where the page is one column (there, the
    // row stays in view as the plan comes back below it).
    function test_theListTakesTheKeyboardWhenTheCompletionGoes_data() {
        return [{tag: "undo", button: "undoButton", width: 1440, height: 900, plan: true},
                {tag: "undo-stacked", button: "undoButton", width: 800, height: 480, plan: true},
                {tag: "another", button: "removeAnotherButton", width: 1440, height: 900,
                 plan: false}];
    }

    function test_theListTakesTheKeyboardWhenTheCompletionGoes(row) {
        const item = makeView(viewModel => AppUninstallerFixture.showUndoableRemoval(viewModel),
                              row.width, row.height);
        const undo = findChild(item.view, "undoButton");
        tryVerify(() => undo.activeFocus, 3000, "Undo takes the keyboard as the panel comes");
        // Another app is chosen once the offer has run out: while it runs, the header offers it.
        if (!row.plan)
            item.model.cleanup.clearUndoMoveToast();
        const button = findChild(item.view, row.button);
        tryVerify(() => button.activeFocus, 3000, Keyboard.describe(button) + " has the keyboard");
        keyClick(Qt.Key_Space);
        tryVerify(() => item.view.workspace.planColumnContentName !== "completion", 5000);
        const list = findChild(item.view, "installedAppList");
        tryVerify(() => list.activeFocus, 3000, "the list has the keyboard");
        verify(Keyboard.focusFrameOf(list).visible, "the list shows where the keyboard is");
        if (!row.plan)
            return;
        tryVerify(() => list.currentItem !== null && list.currentItem.displayName === "Tool", 5000,
                  "Tool's row is current again");
        tryCompare(item.view.workspace, "planColumnContentName", "plan", 5000);
        verify(list.activeFocus, "the list keeps the keyboard while the plan comes back");
        verify(Keyboard.focusFrameOf(list).visible, "Tool's row shows the ring");
        const page = findChild(item.view, "planList");
        TestFrames.render(item);
        // The page settles the row into view once the returning plan has been laid out.
        const rowTop = () => list.currentItem.mapToItem(page, 0, 0).y;
        tryVerify(() => !page.visible
                        || (rowTop() >= 0 && rowTop() + list.currentItem.height <= page.height),
                  3000, "Tool's row is in view at " + rowTop() + " of " + page.height);
    }

    function test_escapeClosesTheDialogAndTheAlert() {
        const item = makeView(viewModel => AppUninstallerFixture.showCompletion(viewModel, "trash"));
        item.view.isAdministratorDeleteConfirmationShown = true;
        const dialog = findChild(item.view, "administratorDeleteDialog");
        tryCompare(dialog, "visible", true);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(item.view.isAdministratorDeleteConfirmationShown, false);

        const emptyTrash = findChild(item.view, "emptyTrashButton");
        verify(emptyTrash.visible);
        emptyTrash.forceActiveFocus();
        keyClick(Qt.Key_Space);
        const alert = findChild(item.view, "completionPanel").emptyTrashAlert;
        tryCompare(alert, "visible", true);
        keyClick(Qt.Key_Escape);
        tryCompare(alert, "visible", false);
    }
}

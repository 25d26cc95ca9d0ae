import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// Duplicate Review with the keyboard alone: Tab walks from the scope chips to Start Scan, a
// card's menus and details, a copy's checkbox, Preview Removal and Move selected to Trash in
// reading order, every stop named and ringed; Space ticks the copy, Return opens the alert on
// Cancel and Escape closes it; a card's Status menu and an Auto-select preset with its preview
// dialog work from the keys.
TestCase {
    id: testCase
    name: "DuplicateReviewKeyboard"
    when: windowShown
    visible: true
    width: 1440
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
            required property ShellViewModel model

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            DuplicateReviewWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: parent.model
            }
        }
    }

    function test_scopeToTheAlert() {
        const viewModel = RootShellFixture.makeViewModel();
        DuplicateReviewFixture.showCompleted(viewModel);
        const item = createTemporaryObject(page, testCase, {width: 1440, height: 900,
                                                            model: viewModel});
        TestFrames.render(item);
        const view = item.view;

        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 120);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "scopeChip_homeFolder", "scopeChip_customFolder", "startScanButton", "memberCheck",
            "memberKeepButton", "memberShowInFilesButton", "previewRemovalButton"]);

        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);

        // Space on the first copy's checkbox ticks it through the stored selection.
        const first = stops.find(stop => stop.objectName === "memberCheck");
        first.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        verify(first.checked);
        verify(findChild(view, "previewRemovalButton").enabled);

        DuplicateReviewFixture.makeMoveToTrashReady(viewModel);
        const move = findChild(view, "moveSelectedButton");
        tryVerify(() => move.enabled);
        findChild(view, "previewRemovalButton").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view), move);
        keyClick(Qt.Key_Return);
        const alert = findChild(view, "moveToTrashAlert");
        tryCompare(alert, "opened", true);
        compare(findChild(alert.footer, "moveToTrashCancelButton").activeFocus, true);
        keyClick(Qt.Key_Escape);
        tryCompare(alert, "visible", false);
        compare(view.isMoveToTrashConfirmationPresented, false);
    }

    // Preview Removal is off while the preview runs, and the keyboard's focus goes with it.
    // Once the preview's outcome allows the move, the keyboard is on the move, not on no
    // control with Tab starting again at the window's top.
    function test_thePreviewHandsTheKeyboardToTheMove() {
        const viewModel = RootShellFixture.makeViewModel();
        DuplicateReviewFixture.showCompleted(viewModel);
        const item = createTemporaryObject(page, testCase, {width: 1440, height: 900,
                                                            model: viewModel});
        TestFrames.render(item);
        const view = item.view;
        const check = findChild(view, "memberCheck");
        check.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const preview = findChild(view, "previewRemovalButton");
        tryVerify(() => preview.enabled);
        preview.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const section = findChild(view, "duplicateReviewFileSelectionSection");
        tryVerify(() => section.presenter.showsStatusPanel && !section.presenter.showsSpinner);
        DuplicateReviewFixture.makeMoveToTrashReady(viewModel);
        const move = findChild(view, "moveSelectedButton");
        tryVerify(() => move.activeFocus, 3000, "the keyboard is on "
                  + Keyboard.describe(AccessibilityProbe.focusedItem(view)));
    }

    // What a real preview does to the two buttons: Preview Removal off while it runs, then on
    // again, the move along with it when the preview allows it. Qt hands the focus back to
    // Preview Removal as it comes on, without its ring; the keyboard goes on to the move, or
    // stays on Preview Removal, ringed either way, as the key press that started the preview.
    Component {
        id: selectionActions

        DuplicateReviewSelectionActions {
            previewText: "Preview Removal"
            moveText: "Move selected to Trash"
            previewObjectName: "previewRemovalButton"
            moveObjectName: "moveSelectedButton"
            presenter: QtObject {
                property bool isPreviewEnabled: true
                property bool isMoveEnabled: false
                property bool showsSpinner: false
                signal outputsChanged()

                function previewRemoval() {
                    isPreviewEnabled = false;
                    outputsChanged();
                }
            }
        }
    }

    function test_theKeyboardAfterAPreviewThatEnablesPreviewRemovalAgain_data() {
        return [{tag: "move allowed", allowsMove: true, next: "moveSelectedButton"},
                {tag: "move refused", allowsMove: false, next: "previewRemovalButton"}];
    }

    function test_theKeyboardAfterAPreviewThatEnablesPreviewRemovalAgain(row) {
        const actions = createTemporaryObject(selectionActions, testCase, {width: 600});
        const preview = findChild(actions, "previewRemovalButton");
        preview.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        verify(!preview.enabled);
        actions.presenter.isMoveEnabled = row.allowsMove;
        actions.presenter.isPreviewEnabled = true;
        actions.presenter.outputsChanged();
        const next = findChild(actions, row.next);
        tryVerify(() => next.activeFocus && next.visualFocus, 1000,
                  "the keyboard is on " + Keyboard.describe(AccessibilityProbe.focusedItem(actions)));
    }

    // The same path in folder mode: a folder's checkbox, Keep and Show in Files, then Preview
    // Removal, Move selected folders to Trash and its alert.
    function test_folderCheckboxToTheAlert() {
        const viewModel = RootShellFixture.makeViewModel();
        DuplicateReviewFixture.showFoldersCompleted(viewModel);
        const item = createTemporaryObject(page, testCase, {width: 1440, height: 900,
                                                            model: viewModel});
        TestFrames.render(item);
        const view = item.view;

        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 160);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "scopeChip_homeFolder", "startScanButton", "folderMemberCheck",
            "folderMemberKeepButton", "folderMemberShowInFilesButton",
            "folderPreviewRemovalButton"]);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);

        // Space on the ticked folder unticks it through the stored selection, and ticks it again.
        const first = stops.find(stop => stop.objectName === "folderMemberCheck");
        verify(first.checked);
        first.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        verify(!first.checked);
        verify(!findChild(view, "folderPreviewRemovalButton").enabled);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        verify(first.checked);
        verify(findChild(view, "folderPreviewRemovalButton").enabled);

        DuplicateReviewFixture.makeFolderMoveToTrashReady(viewModel);
        const move = findChild(view, "moveSelectedFoldersButton");
        tryVerify(() => move.enabled);
        findChild(view, "folderPreviewRemovalButton").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view), move);
        keyClick(Qt.Key_Return);
        const alert = findChild(view, "moveToTrashAlert");
        tryCompare(alert, "opened", true);
        verify(findChild(alert.contentItem, "moveToTrashMessage").text.startsWith(
                   "1 selected folder from 1 group will be moved to Trash"));
        compare(findChild(alert.footer, "moveToTrashCancelButton").activeFocus, true);
        keyClick(Qt.Key_Escape);
        tryCompare(alert, "visible", false);
        compare(view.isMoveToTrashConfirmationPresented, false);
    }

    function makePage() {
        const viewModel = RootShellFixture.makeViewModel();
        DuplicateReviewFixture.showCompleted(viewModel);
        const item = createTemporaryObject(page, testCase, {width: 1440, height: 900,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    // Space opens a card's Status menu, the arrows walk it and Return files the group; Escape
    // closes the menu and gives the keyboard back to its button.
    function test_statusMenu() {
        const item = makePage();
        const card = findChild(item.view, "fileGroupCard_holiday");
        const status = findChild(card, "queueMenuButton");
        const stops = Keyboard.walk(testCase, AccessibilityProbe, item.view, 160);
        Keyboard.verifyReadingOrder(testCase, stops, [
            "autoSelectMenuButton", "queueMenuButton", "disclosureHeader", "memberCheck",
            "memberPreviewButton"]);

        status.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(status.menu, "opened", true);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(status.menu, "visible", false);
        TestFrames.render(item);
        compare(findChild(card, "headerChip_queue").text, "Reviewed");
        tryVerify(() => status.activeFocus, 1000);

        keyClick(Qt.Key_Space);
        tryCompare(status.menu, "opened", true);
        keyClick(Qt.Key_Escape);
        tryCompare(status.menu, "visible", false);
        tryVerify(() => status.activeFocus, 1000);
    }

    // An Auto-select preset by keyboard: its preview dialog opens on Cancel, Tab reaches Apply
    // and Return applies it.
    function test_autoSelectPresetThroughItsPreview() {
        const item = makePage();
        const view = item.view;
        const card = findChild(view, "fileGroupCard_holiday");
        const autoSelect = findChild(card, "autoSelectMenuButton");
        autoSelect.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(autoSelect.menu, "opened", true);
        // The last preset: Clear selection.
        for (let step = 0; step < 8; ++step)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        const dialog = findChild(view, "presetPreviewDialog");
        tryCompare(dialog, "opened", true);
        const cancel = findChild(dialog.footer, "presetCancelButton");
        tryVerify(() => cancel.activeFocus, 1000);
        keyClick(Qt.Key_Tab);
        const apply = findChild(dialog.footer, "presetApplyButton");
        compare(apply.activeFocus, true);
        keyClick(Qt.Key_Return);
        tryCompare(dialog, "visible", false);
        TestFrames.render(item);
        compare(findChild(findChild(card, "memberRow_1"), "memberCheck").checked, false);
    }
}

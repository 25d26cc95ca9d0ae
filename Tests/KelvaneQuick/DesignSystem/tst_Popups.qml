import QtQuick
import QtQuick.Controls
import QtTest
import Kelvane
import KelvaneTesting
import "KeyboardHelpers.js" as Helpers

// The design system's popups. The drop-down: drawn in the theme's colours with its list open in
// both schemes (combo-box-light.png, combo-box-dark.png), its list kept inside the window, and
// used with the keyboard alone. The menu: it takes the keyboard and gives it back.
TestCase {
    id: testCase
    name: "Popups"
    when: windowShown
    visible: true
    width: 400
    height: 240

    Component {
        id: page

        Item {
            property alias box: box
            property alias before: before
            property int activations: 0
            property int acceptedTexts: 0
            property alias field: field

            width: 400
            height: 240

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }

            property alias menu: menu

            Button {
                id: before
                x: 16
                y: 16
                text: "Before"
                onClicked: menu.popupBelow(before)

                KLMenu {
                    id: menu

                    KLMenuItem {
                        text: "Rescan"
                    }
                    KLMenuItem {
                        text: "Choose Folder"
                    }
                    KLMenuItem {
                        objectName: "longEntry"
                        text: "Сканировать домашнюю папку целиком"
                    }
                }
            }
            // Near the bottom right corner, where a list opened below it would leave the window.
            KLComboBox {
                id: box
                x: 250
                y: 180
                width: 140
                model: ["Files and folders", "Files only", "Folders only", "A far longer entry"]
                Accessible.name: "Type"
                onActivated: parent.activations += 1
            }
            KLTextField {
                id: field
                x: 16
                y: 120
                width: 160
                placeholderText: "Search"
                Accessible.name: "Search"
                onAccepted: parent.acceptedTexts += 1
            }
        }
    }

    Component {
        id: entriesPage

        Item {
            property alias menu: modelMenu
            property alias sources: sources

            ListModel {
                id: sources

                ListElement { title: "Home" }
                ListElement { title: "Developer" }
                ListElement { title: "Custom" }
                ListElement { title: "System" }
            }
            KLMenu {
                id: modelMenu

                KLMenuEntries {
                    menu: modelMenu
                    model: sources
                    delegate: KLMenuItem {
                        required property string title
                        text: title
                    }
                }
            }
        }
    }

    function menuTexts(menu) {
        const texts = [];
        for (let index = 0; index < menu.count; ++index)
            texts.push(menu.itemAt(index).text);
        return texts;
    }

    function test_aMenuMadeFromAModelKeepsTheModelsOrder() {
        const shown = createTemporaryObject(entriesPage, testCase);
        compare(menuTexts(shown.menu), ["Home", "Developer", "Custom", "System"]);
        shown.sources.move(3, 1, 1);
        // The menu follows a moved row once the event loop has turned.
        tryVerify(() => menuTexts(shown.menu).join() === "Home,System,Developer,Custom", 2000);
        shown.sources.insert(0, {title: "First"});
        shown.sources.remove(2);
        compare(menuTexts(shown.menu), ["First", "Home", "Developer", "Custom"]);
    }

    function test_theTextFieldDrawsInTheThemeAndKeepsReturn_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}];
    }

    function test_theTextFieldDrawsInTheThemeAndKeepsReturn(row) {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = row.dark;
        const shown = createTemporaryObject(page, testCase);
        const field = shown.field;
        verify(Qt.colorEqual(field.background.color, Theme.controlBackground));
        verify(Qt.colorEqual(field.color, Theme.primaryLabel));
        verify(Qt.colorEqual(field.placeholderTextColor, Theme.secondaryLabel));
        field.forceActiveFocus(Qt.TabFocusReason);
        verify(Helpers.focusFrameOf(field).visible);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_Return);
        compare(field.text, "a");
        compare(shown.acceptedTexts, 1);
        Theme.systemPrefersDark = before;
    }

    function test_drawsItsOpenListInTheThemeInsideTheWindow_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}];
    }

    function test_drawsItsOpenListInTheThemeInsideTheWindow(row) {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = row.dark;
        const shown = createTemporaryObject(page, testCase);
        const box = shown.box;
        compare(box.Accessible.role, Accessible.ComboBox);
        verify(Qt.colorEqual(box.background.color, Theme.controlBackground));
        verify(Qt.colorEqual(box.contentItem.color, Theme.primaryLabel));
        verify(Qt.colorEqual(box.popup.background.color, Theme.controlBackground));
        box.popup.open();
        tryVerify(() => box.popup.opened);
        const corner = box.popup.contentItem.mapToItem(null, 0, 0);
        const popupHeight = box.popup.background.height;
        verify(corner.y + popupHeight <= testCase.height, "the list ends at " + (corner.y + popupHeight));
        verify(corner.x + box.popup.background.width <= testCase.width,
               "the list ends at x " + (corner.x + box.popup.background.width));
        wait(50);
        verify(TestFrames.saveWindow(shown, TestFolders.screenshotFolder + "/combo-box-" + row.tag
                                     + ".png"));
        box.popup.close();
        Theme.systemPrefersDark = before;
    }

    // Tab reaches it and rings it; the arrows step through the values; Space and Return open the
    // list and take the entry the arrows chose there; Escape closes it untouched and the focus
    // stays on the box.
    function test_isUsedWithTheKeyboard() {
        const shown = createTemporaryObject(page, testCase);
        const box = shown.box;
        shown.before.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        verify(box.activeFocus);
        verify(Helpers.focusFrameOf(box).visible);

        keyClick(Qt.Key_Down);
        compare(box.currentIndex, 1);
        compare(shown.activations, 1);
        keyClick(Qt.Key_Up);
        compare(box.currentIndex, 0);

        keyClick(Qt.Key_Space);
        tryVerify(() => box.popup.opened);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => !box.popup.visible);
        compare(box.currentIndex, 2);
        verify(box.activeFocus);

        keyClick(Qt.Key_Return);
        tryVerify(() => box.popup.opened);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !box.popup.visible);
        compare(box.currentIndex, 2);
        verify(box.activeFocus);
    }

    // Opened from the keyboard, the menu takes the focus, so the arrows move through it; Escape
    // closes it and the focus is back on the button that opened it, ringed, and Tab goes on from
    // there.
    function test_aMenuTakesTheKeyboardAndGivesItBack() {
        const shown = createTemporaryObject(page, testCase);
        shown.before.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryVerify(() => shown.menu.opened);
        verify(!shown.before.activeFocus);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !shown.menu.visible);
        verify(shown.before.activeFocus);
        verify(shown.before.visualFocus, "no ring after Escape");
        keyClick(Qt.Key_Tab);
        verify(shown.box.activeFocus);
    }

    // A long entry widens the menu instead of being cut short.
    function test_aMenuIsAsWideAsItsWidestEntry() {
        const shown = createTemporaryObject(page, testCase);
        shown.menu.popupBelow(shown.before);
        tryVerify(() => shown.menu.opened);
        const entry = findChild(shown.menu.contentItem, "longEntry");
        verify(entry !== null);
        waitForRendering(shown);
        verify(!entry.contentItem.truncated, "the long entry is cut short");
        verify(shown.menu.width > 200);
        shown.menu.close();
    }

    // The way a menu is closed decides the ring on the button the focus returns to, whichever
    // way it was opened: a key press shows it, a click leaves it away.
    function test_theFocusComesBackRingedOnlyFromTheKeyboard_data() {
        return [
            {tag: "opened by click, entry clicked", openByKey: false, closeByKey: false},
            {tag: "opened by click, Escape", openByKey: false, closeByKey: true},
            {tag: "opened by key, entry clicked", openByKey: true, closeByKey: false},
            {tag: "opened by key, Space on an entry", openByKey: true, closeByKey: true},
        ];
    }

    function test_theFocusComesBackRingedOnlyFromTheKeyboard(row) {
        const shown = createTemporaryObject(page, testCase);
        if (row.openByKey) {
            shown.before.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
        } else {
            mouseClick(shown.before);
        }
        tryVerify(() => shown.menu.opened);
        if (row.closeByKey) {
            keyClick(row.openByKey ? Qt.Key_Down : Qt.Key_Escape);
            if (row.openByKey)
                keyClick(Qt.Key_Space);
        } else {
            mouseClick(shown.menu.itemAt(0));
        }
        tryVerify(() => !shown.menu.visible);
        verify(shown.before.activeFocus);
        compare(shown.before.visualFocus, row.closeByKey);
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kelvane
import KelvaneTesting

// Every design-system control that draws a box, a field or a track, drawn in light and dark
// (control-colours-light.png, control-colours-dark.png): the pixels sampled inside each surface
// are the theme's token for it, and the ink of each label is on the scheme's side of the page
// grey, so no control stays a light square in the dark scheme or takes the light scheme's label
// colour.
TestCase {
    id: testCase
    name: "ControlColours"
    when: windowShown
    visible: true
    width: 520
    height: 420

    Component {
        id: page

        Rectangle {
            property alias unchecked: unchecked
            property alias checked: checked
            property alias switchOff: switchOff
            property alias switchOn: switchOn
            property alias slider: slider
            property alias field: field
            property alias area: area
            property alias box: box
            property alias plainButton: plainButton
            property alias prominentButton: prominentButton
            property alias picker: picker
            property alias menu: menu

            width: 520
            height: 420
            // A mid grey, so that a surface left transparent or drawn in the other scheme's
            // colours shows.
            color: "#808080"

            KLCheckBox {
                id: unchecked
                x: 16
                y: 16
                text: "Include caches"
            }
            KLCheckBox {
                id: checked
                x: 200
                y: 16
                text: "Include logs"
                checked: true
            }
            KLSwitch {
                id: switchOff
                x: 16
                y: 56
                text: "Show tips"
                value: false
            }
            KLSwitch {
                id: switchOn
                x: 200
                y: 56
                text: "Enable"
                value: true
            }
            KLSlider {
                id: slider
                x: 16
                y: 96
                width: 200
                from: 0
                to: 10
                value: 5
            }
            KLTextField {
                id: field
                x: 16
                y: 136
                width: 200
            }
            KLTextArea {
                id: area
                x: 240
                y: 136
                width: 200
                height: 80
            }
            KLComboBox {
                id: box
                x: 16
                y: 186
                width: 160
                model: ["A", "Files only", "Folders only"]
            }
            // Translucent surfaces, on the panel surface they stand on in every screen.
            Rectangle {
                id: panel
                x: 8
                y: 228
                width: 300
                height: 100
                color: Theme.controlBackground

                KLButton {
                    id: plainButton
                    x: 8
                    y: 8
                    text: "Rescan"
                }
                KLButton {
                    id: prominentButton
                    x: 132
                    y: 8
                    text: "Move to Trash"
                    prominent: true
                }
                KLSegmentedPicker {
                    id: picker
                    x: 8
                    y: 58
                    width: 240

                    KLSegmentButton {
                        text: "Thin"
                    }
                    KLSegmentButton {
                        text: "Medium"
                    }
                    KLSegmentButton {
                        text: "Deep"
                    }
                }
            }
            KLMenu {
                id: menu

                KLMenuItem {
                    text: "Rescan"
                }
                KLMenuItem {
                    text: "Choose Folder"
                }
            }
        }
    }

    readonly property color pageGrey: "#808080"

    function luminance(colour) {
        return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b;
    }

    // The drawn pixel at (x, y) of `item`.
    function pixelOf(image, item, x, y) {
        const point = item.mapToItem(testCase, x, y);
        return image.pixel(Math.floor(point.x), Math.floor(point.y));
    }

    function verifyColour(actual, expected, what) {
        const apart = Math.max(Math.abs(actual.r - expected.r), Math.abs(actual.g - expected.g),
                               Math.abs(actual.b - expected.b));
        verify(apart <= 3 / 255, what + ": drawn " + actual + ", the theme's " + expected);
    }

    // A translucent surface on the scheme's side of mid grey: darker in the dark scheme, lighter
    // in the light one.
    function verifySchemeSurface(actual, dark, what) {
        verify(dark ? luminance(actual) < 0.5 : luminance(actual) > 0.5,
               what + " is drawn " + actual + " in the " + (dark ? "dark" : "light") + " scheme");
    }

    // The label's ink, the pixel of `text` (past its leading padding) furthest from the surface
    // it stands on, is light in the dark scheme and dark in the light one.
    function verifyInk(image, text, dark, what, surface) {
        const behind = surface !== undefined ? surface : pageGrey;
        const start = text.leftPadding !== undefined ? text.leftPadding : 0;
        let ink = behind;
        for (let x = start; x < text.width; ++x) {
            for (let y = 0; y < text.height; ++y) {
                const colour = pixelOf(image, text, x, y);
                if (Math.abs(luminance(colour) - luminance(behind))
                        > Math.abs(luminance(ink) - luminance(behind)))
                    ink = colour;
            }
        }
        verify(dark ? luminance(ink) > 0.75 : luminance(ink) < 0.25,
               what + "'s label is drawn " + ink + " in the " + (dark ? "dark" : "light")
               + " scheme");
    }

    function test_everyControlDrawsInTheTheme_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}];
    }

    function test_everyControlDrawsInTheTheme(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.tag;
        compare(Theme.isDark, row.dark);
        const shown = createTemporaryObject(page, testCase);
        wait(50);
        let image = grabImage(testCase);
        const surface = Theme.controlBackground;

        const unchecked = shown.unchecked.indicator;
        verifyColour(pixelOf(image, unchecked, unchecked.width / 2, unchecked.height / 2),
                     surface, "an unchecked box");
        const checked = shown.checked.indicator;
        verifyColour(pixelOf(image, checked, 2, 2), Theme.accentFill, "a checked box");
        verifyInk(image, shown.unchecked.contentItem, row.dark, "a check box");

        const off = shown.switchOff.indicator;
        verifyColour(pixelOf(image, off, off.width - 8, off.height / 2), surface, "a switch off");
        const on = shown.switchOn.indicator;
        verifyColour(pixelOf(image, on, 6, on.height / 2), Theme.green, "a switch on");
        verifyInk(image, shown.switchOff.contentItem, row.dark, "a switch");

        const slider = shown.slider;
        verifyColour(pixelOf(image, slider.handle, slider.handle.width / 2,
                             slider.handle.height / 2), surface, "a slider's knob");
        verifyColour(pixelOf(image, slider.background, slider.background.width / 4,
                             slider.background.height / 2), Theme.accent, "a slider's track");

        const field = shown.field;
        verifyColour(pixelOf(image, field, field.width - 4, field.height / 2), surface,
                     "a text field");
        const area = shown.area;
        verifyColour(pixelOf(image, area, area.width - 6, area.height / 2), surface,
                     "a text area");
        const box = shown.box;
        verifyColour(pixelOf(image, box, box.width / 2, 3), surface, "a drop-down");
        verifyInk(image, box.contentItem, row.dark, "a drop-down", surface);

        verifyColour(pixelOf(image, shown.prominentButton, 3, shown.prominentButton.height / 2),
                     Theme.accentFill, "a prominent button");
        verifyInk(image, shown.plainButton.contentItem, row.dark, "a button", surface);
        const segment = shown.picker.itemAt(0);
        verifySchemeSurface(pixelOf(image, segment, 4, segment.height / 2), row.dark,
                            "the chosen segment");
        verifyInk(image, segment.contentItem, row.dark, "a segment", surface);

        box.popup.open();
        tryVerify(() => box.popup.opened);
        shown.menu.popup(shown, 300, 240);
        tryVerify(() => shown.menu.opened);
        wait(50);
        image = grabImage(testCase);
        image.save(TestFolders.screenshotFolder + "/control-colours-" + row.tag + ".png");
        const list = box.popup.background;
        verifyColour(pixelOf(image, list, 2, list.height / 2), surface, "a drop-down's list");
        const menu = shown.menu.background;
        verifyColour(pixelOf(image, menu, 2, menu.height / 2), surface, "a menu");
        verifyInk(image, shown.menu.itemAt(0).contentItem, row.dark, "a menu entry", surface);
        shown.menu.close();
        box.popup.close();
        Theme.appearancePreference = before;
    }
}

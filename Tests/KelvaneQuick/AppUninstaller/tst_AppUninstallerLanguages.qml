import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks

// The App Uninstaller with names of long words (the installed list with PixelForge's plan, the
// removed apps' leftovers), its removal sheet and its completion panel in the nine catalogue
// languages, in the workspaces of a 1120×720 and a 1440×900 window: no text is elided or cut
// (paths aside), a name breaks only between words while each word fits its line, and nothing
// overlaps. Every page is scrolled through, so that texts below the fold are judged too. Saved
// as uninstaller-languages-<state>-<window>-<language>-<scheme>.png.
TestCase {
    id: testCase
    name: "AppUninstallerLanguages"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property var languages: ["de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru",
                                      "zh-Hans"]
    property bool reduceMotionBefore

    // The scheme changes at once, so that each picture shows its colours, not a fade.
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
            id: pageItem

            required property ShellViewModel model
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            AppUninstallerWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: pageItem.model
                localization: TestLocalization
            }
        }
    }

    Component {
        id: wordWrapTwin

        Text {
            visible: false
            wrapMode: Text.WordWrap
        }
    }

    // The sheet sits in the window's overlay, so the window takes each tested size.
    function sizeWindow(width, height) {
        testCase.Window.window.width = width;
        testCase.Window.window.height = height;
        testCase.width = width;
        testCase.height = height;
    }

    function cleanup() {
        sizeWindow(1440, 900);
    }

    function isWrappingText(item) {
        return LayoutChecks.isText(item) && item.wrapMode === Text.Wrap && item.lineCount > 1;
    }

    // Text.Wrap breaks inside a word only where the word does not fit the line: a twin that may
    // break between words alone then takes fewer lines at the same width. A path, whose parts
    // may be wider than every line the layout could give them, is left out.
    function wordsBrokenIn(root) {
        const broken = [];
        const twin = createTemporaryObject(wordWrapTwin, root);
        function visit(item) {
            if (isWrappingText(item)) {
                twin.font = item.font;
                twin.textFormat = item.textFormat;
                twin.text = item.text;
                twin.width = item.width;
                if (item.lineCount > twin.lineCount && item.text.indexOf("/") < 0)
                    broken.push("\"" + item.text.slice(0, 60) + "\" breaks inside a word at "
                                + Math.round(item.width) + " px");
            }
            for (const next of LayoutChecks.childrenOf(item).filter(LayoutChecks.isShown))
                visit(next);
        }
        visit(root);
        return broken;
    }

    // A search field's hint may be elided: the field's accessible name and its tooltip hold it.
    function cutTexts(judged) {
        const hints = [];
        function visit(item) {
            if (typeof item.placeholderText === "string" && item.placeholderText.length > 0)
                hints.push("\"" + item.placeholderText.replace(/\s+/g, " ").slice(0, 70) + "\"");
            for (const next of LayoutChecks.childrenOf(item).filter(LayoutChecks.isShown))
                visit(next);
        }
        visit(judged);
        return LayoutChecks.cutTexts(judged).filter(
            fault => !hints.some(hint => fault === hint + " is elided"));
    }

    // Every fault of `judged` in view, then again with each scrolling view moved a page at a
    // time to its end.
    function faultsOf(judged) {
        let faults = cutTexts(judged).concat(wordsBrokenIn(judged));
        for (const scroller of LayoutChecks.verticalScrollers(judged)) {
            const end = scroller.originY + scroller.contentHeight - scroller.height;
            for (let top = scroller.originY + scroller.height * 0.8; top < end + scroller.height;
                 top += scroller.height * 0.8) {
                scroller.contentY = Math.min(top, end);
                TestFrames.render(judged);
                faults = faults.concat(cutTexts(judged), wordsBrokenIn(judged));
            }
            scroller.contentY = scroller.originY;
        }
        return faults.filter((fault, index) => faults.indexOf(fault) === index);
    }

    function arrange(state, viewModel) {
        if (state === "installed")
            AppUninstallerFixture.showLongNames(viewModel, false);
        else if (state === "removed")
            AppUninstallerFixture.showLongNames(viewModel, true);
        else if (state === "sheet")
            AppUninstallerFixture.showRemovalPlan(
                viewModel, false, "com.defunct.averyverylongnamedapplication.languages",
                "AVeryVeryLongNamedApplication Bildbearbeitungsprogramm");
        else
            AppUninstallerFixture.showCompletion(viewModel, "trash");
    }

    function test_noTextCut_data() {
        const rows = [];
        for (const state of ["installed", "removed", "sheet", "completion"])
            for (const size of [[1120, 720], [1440, 900]])
                rows.push({tag: state + "-" + size[0], state: state, width: size[0],
                           height: size[1]});
        return rows;
    }

    function test_noTextCut(row) {
        const before = Theme.appearancePreference;
        sizeWindow(row.width, row.height);
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        arrange(row.state, viewModel);
        const sheetShown = row.state === "sheet";
        // The workspace beside the sidebar and under the toolbar, as the window gives it; the
        // sheet over the whole window.
        const item = createTemporaryObject(page, testCase, {
            width: sheetShown ? row.width : row.width - 312,
            height: sheetShown ? row.height : row.height - 108, model: viewModel});
        TestFrames.render(item);
        let judged = item;
        if (sheetShown) {
            viewModel.uninstaller.requestAppUninstallConfirmation("moveToTrash");
            const sheet = findChild(item.view, "appUninstallConfirmationSheet");
            tryVerify(() => sheet.opened);
            judged = sheet.contentItem.parent;
        }
        const failures = [];
        try {
            for (const code of languages) {
                RootShellFixture.showInLanguage(viewModel, code);
                // A text that grows re-lays its row on a later frame, once its fallback font is
                // in: the page is judged once that has happened.
                for (let frame = 0; frame < 5; ++frame) {
                    wait(50);
                    TestFrames.render(item);
                }
                // The colours change, not the layout: both are looked at, light is judged.
                for (const scheme of ["light", "dark"]) {
                    Theme.appearancePreference = scheme;
                    wait(50);
                    TestFrames.render(item);
                    if (scheme === "light") {
                        // Behind the sheet, the plan of the same application is judged too.
                        let faults = faultsOf(judged).concat(LayoutChecks.layoutFaults(item));
                        if (judged !== item)
                            faults = faults.concat(faultsOf(item));
                        if (faults.length > 0)
                            failures.push(code + ": " + faults.join("\n    "));
                    }
                    TestFrames.saveWindow(item, TestFolders.screenshotFolder
                                                + "/uninstaller-languages-" + row.tag + "-"
                                                + code + "-" + scheme + ".png");
                }
            }
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
            Theme.appearancePreference = before;
        }
        compare(failures.join("\n"), "");
    }
}

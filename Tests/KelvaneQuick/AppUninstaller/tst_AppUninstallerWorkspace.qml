import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages

// The App Uninstaller workspace from fixture data: the installed list (with the fixture
// bundles' own icons), the removed apps' leftovers with the manual search open (scanned, and
// before any scan as after removing an app here), the access
// banner while a re-check runs and after the system denied a removal, and the completion panel
// after a move to the Trash and after a permanent removal, at 1120×720 and 1440×900, light and
// dark; one area per layout class; the review-plan tip; the mode tabs stacked where they do not
// fit. Texts, geometry and screenshots as uninstaller-<state>-<width>-<scheme>.png.
TestCase {
    id: testCase
    name: "AppUninstallerWorkspace"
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

    function makePage(width, height, prepare, showsTip) {
        const viewModel = RootShellFixture.makeViewModel();
        if (!showsTip)
            AppUninstallerFixture.hideTips(viewModel);
        prepare(viewModel);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    function prepare(state, viewModel) {
        if (state === "installed")
            AppUninstallerFixture.showInstalledApps(viewModel);
        else if (state === "icons")
            AppUninstallerFixture.showInstalledAppsWithIcons(viewModel);
        else if (state === "removed")
            AppUninstallerFixture.showRemovedLeftovers(viewModel);
        else if (state === "removedHere")
            AppUninstallerFixture.showLeftoversOfAppsRemovedHere(viewModel);
        else if (state === "checking" || state === "denied")
            AppUninstallerFixture.showAccessBanner(viewModel, state);
        else
            AppUninstallerFixture.showCompletion(viewModel, state);
    }

    function test_states_data() {
        const rows = [];
        for (const state of ["installed", "icons", "removed", "removedHere", "checking", "denied",
                             "trash", "permanent"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "-" + scheme, state: state,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_states(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height, viewModel => prepare(row.state, viewModel));
        const view = item.view;

        compare(child(view, "appUninstallerTitle").text, "Remove an App and Its Data");
        compare(child(view, "installedModeTab").Accessible.name, "Installed App");
        // 1120×720 is the standard class, 1440×900 the spacious one.
        compare(child(view, "appUninstallerInventoryColumn").width, row.width === 1440 ? 400 : 336);
        verify(child(view, "appUninstallerReviewPlan").width > 300);

        const banner = child(view, "accessBanner");
        const troubleshooting = child(view, "accessTroubleshooting");
        compare(troubleshooting.visible, !banner.visible);
        if (row.state === "checking" || row.state === "denied")
            verify(banner.visible);
        if (row.state === "checking") {
            compare(child(banner, "accessBannerTitle").text, "Checking access for app removal");
            compare(child(banner, "accessBannerIcon").symbol, "info.circle.fill");
            const recheck = child(banner, "accessBannerAction0");
            compare(recheck.text, "Re-check Access");
            verify(!recheck.enabled);
        } else if (row.state === "denied") {
            compare(child(banner, "accessBannerTitle").text, "The system still blocked app removal");
            compare(child(banner, "accessBannerIcon").symbol, "exclamationmark.triangle.fill");
            const message = child(banner, "accessBannerMessage").text;
            verify(message.indexOf("access to /Applications") >= 0, message);
            verify(message.indexOf("removing Tool.app") >= 0, message);
            const titles = [];
            for (let index = 0; index < view.access.bannerActions.count; ++index)
                titles.push(child(banner, "accessBannerAction" + index).text);
            verify(titles.indexOf("How to Grant Access") >= 0, titles.join(", "));
            verify(view.access.recoverySteps.length >= 2);
        } else if (row.state === "installed") {
            // Access is ready: the folded troubleshooting section and the last check, inset
            // from the main column on both sides.
            verify(troubleshooting.visible);
            const mainColumn = child(view, "appUninstallerMainColumn");
            const section = child(view, "accessTroubleshootingSection");
            compare(section.mapToItem(mainColumn, 0, 0).x, 4);
            compare(section.width, mainColumn.width - 8);
            compare(troubleshooting.width, section.width);
            const disclosure = child(troubleshooting, "accessTroubleshootingDisclosure");
            compare(disclosure.expanded, false);
            compare(child(disclosure, "disclosureSubtitle").text,
                    "Open this only if protected files stay blocked.");
            verify(child(troubleshooting, "accessTroubleshootingLastChecked").text
                   .startsWith("Last access check: "));
        }

        if (row.state === "installed") {
            compare(child(view, "headerFirstButton").text, "Choose Folder");
            compare(child(view, "headerSecondButton").text, "Refresh List");
            tryCompare(child(view, "installedCountText"), "text", "3 apps");
            compare(child(view, "installedAppList").count, 3);
            compare(child(view, "appUninstallerRefresher").visible, true);
            verify(child(view, "addedFoldersSwitch").visible);
            verify(child(view, "extraFoldersBlock").visible);
            // Spacious lists the folders; the tighter classes fold them away and count them in
            // a tile of their own.
            compare(findChild(view, "extraFolderPath") !== null, row.width === 1440);
            const tile = child(view, "extraFoldersTile");
            compare(tile.visible, row.width !== 1440);
            compare(tile.title, "Extra folders included in search");
            compare(tile.value, "1");
        } else if (row.state === "removed" || row.state === "removedHere") {
            // Leftovers of an app removed here come before any scan and say so.
            const refreshed = child(view, "lastRefreshLine").text;
            if (row.state === "removed")
                verify(refreshed.startsWith("Remaining files updated "), refreshed);
            else
                compare(refreshed, "Only apps removed here are listed. Use Scan Remaining Files "
                                   + "to look for others.");
            compare(child(view, "headerFirstButton").text, "Hide Manual Search");
            compare(child(view, "headerSecondButton").text, "Scan Remaining Files");
            compare(child(view, "removedCountText").text, "2 apps");
            verify(child(view, "removedSummaryTiles").visible);
            const cards = child(view, "removedAppList");
            compare(cards.count, 2);
            // Beside a wide size column the files and status go beneath the badge whole,
            // instead of a word or a few letters per line beside it.
            compare(child(cards, "leftoverMeta").lineCount, 1);
            verify(child(view, "manualNameField").visible);
            compare(child(view, "manualNameField").text, "Old Editor");
            verify(child(view, "findLeftoversButton").enabled);
        } else if (row.state === "trash" || row.state === "permanent") {
            compare(child(view, "completionTitle").text, "Tool removed");
            // Reduce motion is forced: the whole amount shows at once.
            compare(child(view, "completionFreed").text, "96\u00a0MB");
            compare(child(view, "removeAnotherButton").text, "Remove Another App");
            compare(child(view, "undoButton").visible, row.state === "trash");
            const trashShown = child(view, "emptyTrashButton").visible
                               || child(view, "openTrashButton").visible;
            compare(trashShown, row.state === "trash");
        }
        if (row.state === "icons")
            verifyIcons(item);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-" + row.tag + ".png");
        if (row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, item, item.view.viewModel,
                                        "uninstaller-" + row.state + "-1120", RootShellFixture,
                                        TestFrames, TestFolders);
        Theme.appearancePreference = before;
    }

    // A 1120×720 window gives the workspace 808×612 under its toolbar and beside the sidebar:
    // the compact class, one page where the header and the inventory scroll away above the plan.
    // There the list and the plan each keep at least half the window's height and show whole
    // once scrolled to; the removed apps keep all four tiles (Safe too), and a row's size split
    // stays on one line; in English and German.
    function test_listAndPlanKeepHalfTheWindow_data() {
        const rows = [];
        for (const state of ["installed", "removed"])
            for (const language of ["en", "de"])
                rows.push({tag: state + "-" + language, state: state, language: language});
        return rows;
    }

    function test_listAndPlanKeepHalfTheWindow(row) {
        const item = makePage(808, 612, viewModel => prepare(row.state, viewModel));
        const view = item.view;
        RootShellFixture.showInLanguage(item.model, row.language);
        try {
            const removed = row.state === "removed";
            const list = child(view, removed ? "removedAppList" : "installedAppList");
            const page = child(view, "planList");
            verify(!view.workspace.isSideBySide);
            verify(LayoutChecks.isWithin(child(view, "appUninstallerTitle"), page.headerItem),
                   "the header scrolls with the page");
            tryCompare(list, "count", removed ? 2 : 3);
            TestFrames.render(item);
            verify(list.height >= 360, "list " + list.height);
            verify(page.height >= 360, "plan " + page.height);
            const top = list.mapToItem(page.contentItem, 0, 0).y;
            page.keepsStart = false;
            page.contentY = Math.min(top, page.originY + page.contentHeight - page.height);
            TestFrames.render(item);
            const rect = LayoutChecks.rectOf(list, item);
            verify(rect.y >= 0 && rect.y + rect.height <= item.height, JSON.stringify(rect));
            if (removed) {
                const tiles = child(view, "removedSummaryTiles");
                const titles = [];
                for (let index = 0; index < tiles.children.length; ++index)
                    if (tiles.children[index].title !== undefined && tiles.children[index].visible)
                        titles.push(tiles.children[index].title);
                compare(titles.length, 4, titles.join(", "));
                verify(titles.indexOf(view.inventory.summaryTileTitles[2]) >= 0, titles.join(", "));
            }
            let splits = 0;
            for (let index = 0; index < list.count; ++index) {
                list.positionViewAtIndex(index, ListView.Contain);
                const breakdown = findChild(list.itemAtIndex(index),
                                            removed ? "leftoverBreakdown" : "appSizeBreakdown");
                compare(breakdown.lineCount, 1, breakdown.text);
                if (breakdown.text.indexOf("•") >= 0)
                    ++splits;
            }
            verify(splits > 0, "a row splits its size in two");
            compare(LayoutChecks.layoutFaults(item).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-window1120-"
                                 + row.tag + ".png");
        } finally {
            RootShellFixture.showInLanguage(item.model, "en");
        }
    }

    // The completion after a move to the Trash of the plan on screen, and the empty column
    // before a choice, in the workspace of a 1120×720 window (808×612, the compact class: one
    // page) and of a 1440×900 one (1128×792, the columns side by side). On the page the state
    // scrolls nothing of its own and shows at its whole height: every turn of the wheel over it
    // scrolls the page, to its end, which comes right after the state's last control. Beside
    // the inventory it keeps a scrolling box of its own, its last control reachable there.
    function test_columnStateScrollsWithThePage_data() {
        const rows = [];
        for (const state of [{name: "completion", part: "completionPanel",
                              last: "removeAnotherButton"},
                             {name: "empty", part: "planEmptyState", last: "planEmptyNext"}])
            for (const size of [[808, 612, 1120], [1128, 792, 1440]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state.name + "-window" + size[2] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_columnStateScrollsWithThePage(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const completes = row.state.name === "completion";
        const item = makePage(row.width, row.height, viewModel => completes
                              ? AppUninstallerFixture.showPlan(viewModel, "groups")
                              : prepare("installed", viewModel));
        const view = item.view;
        if (completes) {
            AppUninstallerFixture.showCompletion(item.model, "trash");
            TestFrames.render(item);
        }
        compare(view.workspace.planColumnContentName, row.state.name);
        const last = child(view, row.state.last);
        const part = child(view, row.state.part);
        const compact = !view.workspace.isSideBySide;
        compare(compact, row.width === 808);
        const scroller = child(view, compact ? "planList" : "columnStateScroll");
        for (let next = last; next !== scroller; next = next.parent) {
            verify(next !== null, "the state lies outside the scrolling box");
            verify(!LayoutChecks.isFlickable(next), "nested scrolling box " + next);
        }
        if (compact) {
            verify(LayoutChecks.isWithin(part, scroller.headerItem));
            const planPart = child(view, "appUninstallerReviewPlan");
            verify(planPart.height >= part.implicitHeight - 0.5,
                   "the state cut to " + planPart.height + " of " + part.implicitHeight);
            const shown = LayoutChecks.rectOf(scroller, item);
            const centre = [shown.x + shown.width / 2, shown.y + shown.height / 2];
            mouseMove(item, centre[0], centre[1]);
            const atEnd = () => scroller.contentY
                                >= scroller.originY + scroller.contentHeight - scroller.height - 1;
            for (let turn = 0; turn < 80 && !atEnd(); ++turn) {
                const top = scroller.contentY;
                mouseWheel(item, centre[0], centre[1], 0, -120);
                tryVerify(() => scroller.contentY > top || atEnd(), 1000,
                          "turn " + turn + " left the page at " + top);
            }
            verify(atEnd(), "the page stops at " + scroller.contentY);
            const lastBottom = last.mapToItem(scroller.contentItem, 0, last.height).y;
            verify(scroller.originY + scroller.contentHeight - lastBottom <= 40,
                   "room below the state: " + (scroller.originY + scroller.contentHeight
                                               - lastBottom));
        } else {
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height);
        }
        TestFrames.render(item);
        const shown = LayoutChecks.rectOf(scroller, item);
        const rect = LayoutChecks.rectOf(last, item);
        verify(rect.y >= shown.y && rect.y + rect.height <= shown.y + shown.height,
               JSON.stringify(rect) + " in " + JSON.stringify(shown));
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }

    // The undo offer lasts seconds, so a completed move brings its Undo into view at once and
    // hands it the keyboard, from a plan scrolled to its top as from one scrolled to its
    // actions: in the workspace of a 1120×720 window (808×612), of a 1440×900 one (1128×792) and
    // of the 1120×720 one at 150 % text (744×478).
    function test_completedMoveShowsItsUndo_data() {
        const rows = [];
        for (const size of [[808, 612], [1128, 792], [744, 478]])
            for (const scrolled of [false, true])
                rows.push({tag: size[0] + "x" + size[1] + (scrolled ? "-scrolled" : ""),
                           width: size[0], height: size[1], scrolled: scrolled});
        return rows;
    }

    function test_completedMoveShowsItsUndo(row) {
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showPlan(viewModel, "groups"));
        const view = item.view;
        if (row.scrolled) {
            const plan = child(view, "planList");
            plan.keepsStart = false;
            plan.contentY = plan.originY + plan.contentHeight - plan.height;
            TestFrames.render(item);
        }
        AppUninstallerFixture.showCompletion(item.model, "trash");
        TestFrames.render(item);
        const undo = child(view, "undoButton");
        const scroller = child(view, view.workspace.isSideBySide ? "columnStateScroll"
                                                                 : "planList");
        const inView = () => {
            const shown = LayoutChecks.rectOf(scroller, item);
            const rect = LayoutChecks.rectOf(undo, item);
            return rect.y >= shown.y && rect.y + rect.height <= shown.y + shown.height
                   && rect.y + rect.height <= item.height;
        };
        tryVerify(inView, 1000, "Undo out of view");
        // And it stays there once the list has settled round the panel.
        wait(300);
        verify(inView(), "Undo moved out of view");
        verify(undo.activeFocus, "Undo has the keyboard");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-completedUndo-"
                             + row.tag + ".png");
    }

    // A 1440×900 window gives the workspace 1127×796. In French and Russian the subtitle takes
    // one line across the whole header and two beside the buttons: the header places its buttons
    // before the page is laid out, so that the page settles in one pass (a polish loop fails the
    // run), the buttons beside the title block.
    function test_pageSettlesAtTheLargerWindow_data() {
        return [{tag: "fr", language: "fr"}, {tag: "ru", language: "ru"}];
    }

    function test_pageSettlesAtTheLargerWindow(row) {
        let viewModel = null;
        try {
            const item = makePage(1127, 796, model => {
                viewModel = model;
                AppUninstallerFixture.showInstalledApps(model);
                RootShellFixture.showInLanguage(model, row.language);
            });
            const view = item.view;
            verify(view.workspace.isHeaderInOneRow);
            const subtitle = LayoutChecks.rectOf(child(view, "appUninstallerSubtitle"), view);
            const button = LayoutChecks.rectOf(child(view, "headerFirstButton"), view);
            compare(child(view, "appUninstallerSubtitle").lineCount, 2);
            verify(button.x >= subtitle.x + subtitle.width, JSON.stringify([subtitle, button]));
            verify(button.y < subtitle.y + subtitle.height, JSON.stringify([subtitle, button]));
            compare(LayoutChecks.layoutFaults(item).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-window1440-"
                                 + row.tag + ".png");
        } finally {
            if (viewModel !== null)
                RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // While sizes load: spacious, the sizing block with its counter and bar (indeterminate
    // while the total is unknown); condensed, the sizing chip.
    function test_sizingHeader_data() {
        const rows = [];
        for (const size of [[1440, 900], [1120, 720]])
            for (const counts of [[0, 0], [7, 20]])
                rows.push({tag: size[0] + "-" + counts[0] + "-of-" + counts[1], width: size[0],
                           height: size[1], completed: counts[0], total: counts[1]});
        return rows;
    }

    function test_sizingHeader(row) {
        const item = makePage(row.width, row.height, viewModel =>
                              AppUninstallerFixture.showSizing(viewModel, row.completed, row.total));
        const view = item.view;
        const spacious = row.width === 1440;
        const block = child(view, "sizingBlock");
        const chip = child(view, "sizingChip");
        compare(block.visible, spacious);
        compare(chip.visible, !spacious);
        if (spacious) {
            compare(child(block, "sizingTitle").text, "Calculating app sizes…");
            const counter = child(block, "sizingCounter");
            compare(counter.visible, row.total > 0);
            compare(counter.text, row.total > 0 ? "7 / 20" : "");
            const bar = child(block, "sizingBar");
            compare(bar.indeterminate, row.total === 0);
            if (row.total > 0)
                fuzzyCompare(bar.value, 0.35, 1e-9);
        } else {
            compare(child(chip, "sizingChipText").text,
                    row.total > 0 ? "Sizing 7 / 20" : "Sizing 0 / 1");
        }
        // The moving strip of an indeterminate bar reaches past the bar, which clips it.
        const strip = /^QQuickColorImage\S* leaves the window/;
        compare(LayoutChecks.layoutFaults(item).filter(fault => !strip.test(fault)).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-sizing-" + row.tag
                             + ".png");
    }

    // Tool draws its own orange icon; Broken (a truncated file) and Plain (no property list)
    // draw the theme's application icon, which is not orange.
    function verifyIcons(item) {
        const list = child(item.view, "installedAppList");
        tryCompare(list, "count", 3);
        const colours = {};
        for (let row = 0; row < list.count; ++row) {
            list.currentIndex = row;
            const icon = child(list.currentItem, "appIcon");
            tryCompare(icon, "status", Image.Ready);
            compare(icon.width, 30);
            compare(icon.height, 30);
            TestFrames.render(item);
            colours[list.currentItem.displayName] = String(TestFrames.centreColour(icon));
        }
        list.currentIndex = -1;
        compare(colours["Tool"], AppUninstallerFixture.iconColour());
        verify(colours["Broken"] !== AppUninstallerFixture.iconColour(), colours["Broken"]);
        compare(colours["Plain"], colours["Broken"]);
    }

    // Tips on and the screen not yet seen: the tip points at the plan column from room made
    // above it, covering no text or control (the header's subtitle included), and goes for good
    // with Close; a removal waiting in its confirmation hides it meanwhile.
    function test_reviewPlanTip_data() {
        return [{tag: "spacious", width: 1440, height: 900},
                {tag: "standard", width: 1120, height: 720},
                {tag: "compact", width: 900, height: 760}];
    }

    function test_reviewPlanTip(row) {
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel), true);
        const view = item.view;
        const overlay = child(view, "appUninstallerCoachMarkOverlay");
        if (!view.workspace.isSideBySide) {
            // The page opens at its top, the title and the list in view; the card waits for the
            // user to scroll to the plan, into the room kept above it.
            const page = child(view, "appUninstallerStackedPage");
            tryVerify(() => page.roomAbovePlan > 0);
            wait(300);
            verify(!overlay.showing, "the tip shows before its plan is in view");
            verify(LayoutChecks.rectOf(child(view, "appUninstallerTitle"), item).y >= 0);
            const list = LayoutChecks.rectOf(child(view, "installedAppList"), item);
            verify(list.y + 120 <= item.height, "the list begins at " + list.y);
            page.scrollPlanIntoView(page.roomAbovePlan);
        }
        tryVerify(() => overlay.showing);
        compare(view.workspace.coachMarkTitle, "Review the uninstall plan");
        verify(view.workspace.coachMarkBody.indexOf("the system's permissions") >= 0);
        const card = child(overlay, "coachMarkCard");
        tryVerify(() => card.opacity === 1);
        // The tip points at the plan column, in every layout class.
        verify(overlay.hasAnchorFrame);
        const plan = child(view, "appUninstallerReviewPlan");
        const planFrame = plan.mapToItem(overlay, 0, 0, plan.width, plan.height);
        compare(overlay.anchorFrame.x, planFrame.x);
        compare(overlay.anchorFrame.y, planFrame.y);
        compare(overlay.anchorFrame.width, planFrame.width);
        // The ring stays on what the area shows of the column, inside the panel, also where
        // the stacked layout scrolls the column past the area's bottom.
        const area = LayoutChecks.rectOf(child(view, "appUninstallerArea"), overlay);
        verify(overlay.anchorFrame.y + overlay.anchorFrame.height <= area.y + area.height,
               JSON.stringify(overlay.anchorFrame) + " ends below the area " + JSON.stringify(area));
        const ring = LayoutChecks.rectOf(child(overlay, "coachMarkSpotlight"), item);
        verify(ring.y + ring.height <= item.height, JSON.stringify(ring));
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-tip-" + row.tag + ".png");
        const cardRect = LayoutChecks.rectOf(card, item);
        verify(cardRect.x >= 0 && cardRect.y >= 0 && cardRect.x + cardRect.width <= item.width
               && cardRect.y + cardRect.height <= item.height, JSON.stringify(cardRect));
        const subtitle = LayoutChecks.rectOf(child(view, "appUninstallerSubtitle"), item);
        verify(!LayoutChecks.overlaps(cardRect, subtitle),
               "the tip " + JSON.stringify(cardRect) + " covers the subtitle "
               + JSON.stringify(subtitle));
        compare(LayoutChecks.coveredControls(item, cardRect, card).join(", "), "");
        compare(LayoutChecks.coveredTexts(item, cardRect, card).join(", "), "");

        view.pendingApplyAction = "moveToTrash";
        tryVerify(() => !overlay.showing);
        view.pendingApplyAction = "";
        tryVerify(() => overlay.showing);
        tryVerify(() => card.opacity === 1);
        TestFrames.render(item);
        mouseClick(child(overlay, "coachMarkClose"));
        tryVerify(() => !view.workspace.hasCoachMark);
    }

    // The workspace a 1120 × 720 screen leaves at 150 % text (432 × 374) scrolls the plan with
    // the page. The tip comes after the page is built, as the onboarding state does in the app.
    // Turned notch by notch with the wheel, the page shows the review-plan tip at least once,
    // whole in the page in the room above the plan, covering nothing; the room holds the card
    // and its margins, no blank band beside. A page too short for the card above the plan's start
    // keeps no room and shows no card.
    function test_stackedReviewPlanTipShowsWhileScrolling_data() {
        return [{tag: "en", language: "en", height: 374, fits: true},
                {tag: "de", language: "de", height: 374, fits: true},
                {tag: "short", language: "en", height: 250, fits: false}];
    }

    function test_stackedReviewPlanTipShowsWhileScrolling(row) {
        let viewModel = null;
        try {
            const item = makePage(432, row.height, model => {
                viewModel = model;
                AppUninstallerFixture.showInstalledApps(model);
                RootShellFixture.showInLanguage(model, row.language);
            });
            const view = item.view;
            verify(!view.workspace.isSideBySide);
            viewModel.onboarding.setTipsEnabled(true);
            tryVerify(() => view.workspace.hasCoachMark);
            TestFrames.render(item);
            const overlay = child(view, "appUninstallerCoachMarkOverlay");
            const card = child(overlay, "coachMarkCard");
            const page = child(view, "appUninstallerStackedPage");
            const list = child(view, "planList");
            const end = () => list.originY + list.contentHeight - list.height - 0.5;
            let shownNotches = 0;
            for (let notch = 0; notch < 40 && list.contentY < end(); ++notch) {
                // Each notch once the page has come to rest, as a hand turns the wheel: one that
                // comes while the page still moves speeds it up.
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120);
                tryVerify(() => !list.moving);
                TestFrames.render(item);
                if (!overlay.showing)
                    continue;
                ++shownNotches;
                const cardRect = LayoutChecks.rectOf(card, item);
                const shown = LayoutChecks.rectOf(list, item);
                verify(cardRect.y >= shown.y
                       && cardRect.y + cardRect.height <= shown.y + shown.height,
                       JSON.stringify(cardRect) + " outside the page " + JSON.stringify(shown));
                compare(LayoutChecks.coveredControls(item, cardRect, card).join(", "), "");
                compare(LayoutChecks.coveredTexts(item, cardRect, card).join(", "), "");
                if (shownNotches > 1)
                    continue;
                tryVerify(() => card.opacity === 1);
                TestFrames.render(item);
                grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-tip-stacked-"
                                     + row.tag + ".png");
            }
            verify(list.contentY >= end(), "the wheel reached the page's end");
            if (row.fits)
                verify(shownNotches > 0, "the tip showed at no notch");
            else
                compare(shownNotches, 0);
            compare(page.roomAbovePlan,
                    row.fits ? card.contentHeight + overlay.anchorGap + overlay.edgePadding : 0);
        } finally {
            if (viewModel !== null)
                RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // The tabs side by side while they fit, else one under the other at the left edge, each
    // keeping its height; nothing overlaps or leaves the workspace.
    function test_modeTabsStackWhenTheyDoNotFit_data() {
        const rows = [];
        for (const width of [1120, 260])
            for (const scheme of ["light", "dark"])
                rows.push({tag: width + "-" + scheme, width: width, scheme: scheme,
                           stacked: width < 400});
        return rows;
    }

    function test_modeTabsStackWhenTheyDoNotFit(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, 720,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const tabs = child(item.view, "modeTabs");
        const installed = child(item.view, "installedModeTab");
        const removed = child(item.view, "removedModeTab");
        compare(tabs.inRow, !row.stacked);
        if (row.stacked) {
            compare(removed.x, installed.x);
            verify(removed.y >= installed.y + installed.height);
            verify(installed.width <= tabs.width && removed.width <= tabs.width);
        } else {
            compare(removed.y, installed.y);
            verify(removed.x >= installed.x + installed.width);
        }
        compare(removed.height, installed.height);
        compare(LayoutChecks.layoutFaults(child(item.view, "appUninstallerModeSwitch")).join("\n"),
                "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-tabs-" + row.tag
                             + ".png");
        Theme.appearancePreference = before;
    }

    function test_troubleshootingUnfoldsAndKeepsItsState() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const view = item.view;
        const disclosure = child(view, "accessTroubleshootingDisclosure");
        const message = child(view, "accessTroubleshootingMessage");
        verify(!message.visible);
        mouseClick(child(disclosure, "disclosureHeader"));
        tryCompare(message, "visible", true);
        verify(view.isAccessTroubleshootingExpanded);
        verify(message.text.startsWith("Use these actions"), message.text);
        compare(child(view, "accessTroubleshootingAction0").text, "How to Grant Access");
        compare(child(view, "accessTroubleshootingAction1").text, "Re-check Access");
        TestFrames.render(item);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-troubleshooting.png");
    }

    // At 150 % text a 1120 × 720 screen leaves this workspace about 480 × 410 layout units, too
    // narrow for the troubleshooting summary beside its title in German: it wraps, whole, and
    // its header grows to hold it.
    function test_troubleshootingSummaryIsNeverCut_data() {
        return [{tag: "en-light", language: "en", scheme: "light"},
                {tag: "de-dark", language: "de", scheme: "dark"}];
    }

    function test_troubleshootingSummaryIsNeverCut(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        let viewModel = null;
        try {
            const item = makePage(480, 410, model => {
                viewModel = model;
                AppUninstallerFixture.showInstalledApps(model);
                RootShellFixture.showInLanguage(model, row.language);
            });
            TestFrames.render(item);
            const disclosure = child(item.view, "accessTroubleshootingDisclosure");
            const header = child(disclosure, "disclosureHeader");
            for (const name of ["disclosureTitle", "disclosureSubtitle"]) {
                const text = child(disclosure, name);
                verify(text.text.length > 0, name);
                verify(!text.truncated, name + " cut: " + text.text);
                const rect = LayoutChecks.rectOf(text, header);
                verify(rect.x + rect.width <= header.width + 0.5 && rect.y >= -0.5
                       && rect.y + rect.height <= header.height + 0.5,
                       name + " " + JSON.stringify(rect) + " outside its header "
                       + header.width + " × " + header.height);
            }
            compare(LayoutChecks.layoutFaults(disclosure).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-small-troubleshooting-"
                                 + row.tag + ".png");
        } finally {
            if (viewModel !== null)
                RootShellFixture.showInLanguage(viewModel, "en");
            Theme.appearancePreference = before;
        }
    }

    function test_layoutClasses_data() {
        return [
            {tag: "spacious", width: 1100, height: 760, column: 400, sideBySide: true},
            {tag: "standard", width: 1099, height: 760, column: 336, sideBySide: true},
            {tag: "compact", width: 939, height: 760, column: 939 - 28, sideBySide: false},
        ];
    }

    function test_layoutClasses(row) {
        const item = makePage(row.width, row.height,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const view = item.view;
        compare(view.workspace.isSideBySide, row.sideBySide);
        const column = child(view, "appUninstallerInventoryColumn");
        const plan = child(view, "appUninstallerReviewPlan");
        compare(column.width, row.column);
        if (row.sideBySide)
            verify(plan.mapToItem(view, 0, 0).x >= column.mapToItem(view, 0, 0).x + column.width);
        else
            verify(plan.mapToItem(view, 0, 0).y >= column.mapToItem(view, 0, 0).y + column.height);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-class-" + row.tag + ".png");
    }

    function test_rowSelectsItsAppByBytes() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const list = child(item.view, "installedAppList");
        let undecodable = -1;
        for (let row = 0; row < list.count; ++row) {
            list.currentIndex = row;
            if (list.currentItem.displayName.indexOf("\uFFFD") >= 0)
                undecodable = row;
        }
        verify(undecodable >= 0, "the name shows a replacement character");
        list.currentIndex = undecodable;
        mouseClick(list.currentItem);
        verify(AppUninstallerFixture.selectedTheUndecodableApp(item.model));
    }

    // Every focus frame shown in `root`, with the rows the list keeps out of sight left out.
    function shownFocusFrames(root) {
        const shown = [];
        const visit = item => {
            if (item.objectName === "focusFrame" && item.visible)
                shown.push(item);
            for (let index = 0; index < item.children.length; ++index)
                visit(item.children[index]);
        };
        visit(root);
        return shown;
    }

    // Focused by Tab or by a click on the selected first row, each list (the installed apps and
    // the removed apps' leftovers) moves the selection one row with the first Down, and the
    // focused row is the only thing ringed.
    function test_firstDownMovesTheSelectionWithOneRing_data() {
        const rows = [];
        for (const mode of ["installed", "removed"])
            for (const focus of ["tab", "click"])
                rows.push({tag: mode + "-" + focus, focus: focus, removed: mode === "removed"});
        return rows;
    }

    function test_firstDownMovesTheSelectionWithOneRing(row) {
        const item = makePage(1440, 900, viewModel => row.removed
                              ? AppUninstallerFixture.showRemovedLeftovers(viewModel)
                              : AppUninstallerFixture.showInstalledApps(viewModel));
        const view = item.view;
        const list = child(view, row.removed ? "removedAppList" : "installedAppList");
        const selectedRow = () => row.removed ? view.inventory.selectedRemovedRow
                                              : view.inventory.selectedInstalledRow;
        tryCompare(list, "count", row.removed ? 2 : 3);
        if (row.focus === "tab") {
            if (row.removed)
                view.inventory.selectRemovedCard(0);
            else
                view.inventory.selectInstalledRow(0);
            child(view, row.removed ? "removedSearchField" : "installedSortPicker")
                .forceActiveFocus(Qt.TabFocusReason);
            for (let step = 0; step < 4 && !list.activeFocus; ++step)
                keyClick(Qt.Key_Tab);
        } else {
            list.positionViewAtBeginning();
            mouseClick(list.itemAtIndex(0));
        }
        verify(list.activeFocus);
        compare(selectedRow(), 0);
        compare(list.currentIndex, 0);

        keyClick(Qt.Key_Down);
        compare(selectedRow(), 1);
        compare(list.currentIndex, 1);
        verify(list.currentItem.isSelected);
        if (!row.removed)
            compare(AppUninstallerFixture.selectedInstalledAppID(item.model),
                    list.currentItem.bundlePath);
        TestFrames.render(item);
        const frames = shownFocusFrames(view);
        compare(frames.length, 1, "rings shown: " + frames.map(frame => String(frame.parent)));
        compare(frames[0].parent, list.currentItem);

        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Up);
        compare(selectedRow(), 0, "Up stops at the first row");
    }

    // From the removed apps' tiles to an installed list without extra folders or sizing: the
    // inventory follows the status lines at the column's spacing, with no blank band between.
    function test_switchingToTheInstalledAppsLeavesNoBand() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showRemovedLeftovers(viewModel));
        const view = item.view;
        mouseClick(child(view, "installedModeTab"));
        TestFrames.render(item);
        const status = child(view, "uninstallerStatusLine");
        const gap = child(view, "appUninstallerInventoryColumn").mapToItem(view, 0, 0).y
                    - (status.mapToItem(view, 0, 0).y + status.height);
        verify(gap <= 2 * view.workspace.columnSpacing, "gap " + gap);
    }

    function test_modeTabsSwitchTheInventory() {
        const item = makePage(1440, 900,
                              viewModel => AppUninstallerFixture.showInstalledApps(viewModel));
        const view = item.view;
        mouseClick(child(view, "removedModeTab"));
        verify(view.workspace.isRemovedMode);
        compare(child(view, "headerFirstButton").text, "Manual Search");
        mouseClick(child(view, "installedModeTab"));
        verify(!view.workspace.isRemovedMode);
    }
}

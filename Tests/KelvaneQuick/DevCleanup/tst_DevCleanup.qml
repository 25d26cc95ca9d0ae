import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/Languages.js" as Languages
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/TestHelpers.js" as Helpers

// The Dev Cleanup screen in the whole window from fixture detections: safe, caution and
// dangerous cards, the banner mid-refresh, an empty ecosystem and an open explanation, at the
// smallest and the usual window size, light and dark; texts and geometry, and screenshots as
// dev-cleanup-<state>-<size>-<scheme>.png.
TestCase {
    id: testCase
    name: "DevCleanup"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: shellComponent

        RootShellView {}
    }

    // The theme is one for every test: a failed high-contrast test must not tint the rest.
    function cleanup() {
        Theme.increasedContrast = false;
    }

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    function makeShell(width, height, scheme, prepare, showsTips) {
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: width,
            height: height - 28
        });
        shell.viewModel.settings.appAppearancePreference = scheme;
        DevCleanupFixture.showProfiles(shell.viewModel);
        if (!showsTips)
            DevCleanupFixture.hideTips(shell.viewModel);
        if (prepare)
            prepare(shell.viewModel);
        DevCleanupFixture.openDevCleanup(shell.viewModel);
        tryVerify(() => Helpers.findChild(shell, "devCleanupWorkspaceView") !== null);
        wait(50);
        TestFrames.render(shell);
        return shell;
    }

    function card(view, profileID) {
        const list = child(view, "devCleanupList");
        tryVerify(() => Helpers.findChild(list, "devProfileCard_" + profileID) !== null);
        return child(list, "devProfileCard_" + profileID);
    }

    function test_states_data() {
        const rows = [];
        for (const state of ["cards", "refreshing", "empty-ecosystem", "popover"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_states(row) {
        const shell = makeShell(row.width, row.height, row.scheme, viewModel => {
            if (row.state === "refreshing")
                DevCleanupFixture.showRefreshMidway(viewModel);
        });
        const view = child(shell, "devCleanupWorkspaceView");
        compare(child(view, "devCleanupTitle").text, "Dev Cleanup");
        compare(child(view, "devCleanupSummaryTitle").text,
                "5 visible profiles · 5.16\u00a0GB reclaimable now");
        compare(child(view, "devCleanupSummaryMessage").text,
                "2 safe profiles can be applied now. 2 profiles still stay review-first.");
        compare(child(view, "devCleanupApplySafeBatchButton").text, "Apply 2 Safe Profiles");
        compare(child(view, "devCleanupMetricsLine").text,
                "Measured for 4 of 5 detected profiles. Current filter: 4 ready.");

        if (row.state === "empty-ecosystem") {
            mouseClick(child(view, "devCleanupFilterChip1"));
            TestFrames.render(shell);
            compare(child(view, "devCleanupEcosystemPicker").currentIndex, 1);
            const empty = child(view, "devCleanupEmptyState");
            verify(empty.visible);
            compare(empty.title, "No Profiles in Selected Ecosystem");
            compare(empty.systemImage, "apple.logo");
            compare(child(view, "devCleanupSummaryTitle").text,
                    "No profiles in the current filter");
        } else {
            verify(!child(view, "devCleanupEmptyState").visible);
            const npm = card(view, "npmCache");
            compare(child(npm, "devProfileCardTitle").text, "npm Cache");
            compare(child(npm, "devProfileSize").text, "412\u00a0MB");
            compare(child(npm, "devProfilePrimaryButton").text, "Apply Safe");
            compare(child(npm, "devProfilePathCount").text, "1 detected path");
            const gradle = card(view, "gradleCaches");
            compare(child(gradle, "devProfileSize").text, "Estimating size…");
            compare(child(gradle, "devProfilePrimaryButton").text, "View Items");
            verify(child(gradle, "devProfileSpinner").visible);
        }
        if (row.state === "refreshing") {
            const banner = child(view, "devCleanupRefreshBanner");
            verify(banner.visible);
            compare(child(banner, "devCleanupBannerTitle").text, "Measuring reclaimable size");
            compare(child(banner, "devCleanupBannerCount").text, "3 / 7");
            verify(!child(banner, "devCleanupBannerProgress").indeterminate);
        } else {
            verify(!child(view, "devCleanupRefreshBanner").visible);
        }
        if (row.state === "popover") {
            view.list.positionViewAtIndex(2, ListView.Beginning);
            TestFrames.render(shell);
            const npm = card(view, "npmCache");
            mouseClick(child(npm, "devProfileWhyButton"));
            TestFrames.render(shell);
            const popover = npm.explanation;
            tryVerify(() => popover.opened);
            compare(view.presenter.popoverHeadings[0], "What it is");
            compare(child(popover.contentItem, "devCleanupPopoverTitle").text, "npm Cache");
        }
        wait(50);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/dev-cleanup-"
                                     + row.tag + ".png"));
        if (row.state !== "popover")
            compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
        if (row.state === "cards" && row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, shell, shell.viewModel, "dev-cleanup-cards-1120",
                                        RootShellFixture, TestFrames, TestFolders);
    }

    // A card's title is cut only where the card is narrower than it: at the usual window size
    // the longest ones fit, in English and in German.
    // In a narrow card (Dutch in a small window at 150 % text) the risk badge and Why? go below
    // a title that has no room beside them, so the title is still cut only where the card is
    // narrower than it.
    function test_titlesFitWhereThereIsRoom_data() {
        return [{tag: "en", language: "en", width: 1440, height: 900},
                {tag: "de", language: "de", width: 1440, height: 900},
                {tag: "nl-narrow", language: "nl", width: 860, height: 720}];
    }

    function test_titlesFitWhereThereIsRoom(row) {
        const shell = makeShell(row.width, row.height, "light", viewModel => {
            DevCleanupFixture.showLongTitledProfiles(viewModel);
            RootShellFixture.showInLanguage(viewModel, row.language);
        });
        try {
            const view = child(shell, "devCleanupWorkspaceView");
            // Cards leave the list's view as it scrolls: each title is read where it is shown.
            const cuts = {};
            for (let index = 0; index < view.list.count; ++index) {
                view.list.positionViewAtIndex(index, ListView.Contain);
                wait(20);
                TestFrames.render(shell);
                for (const id of ["yarnCache", "goModuleDownloadCache", "rustCargoRegistry",
                                  "androidEmulatorArtifacts"]) {
                    const found = Helpers.findChild(view.list, "devProfileCard_" + id);
                    if (!found)
                        continue;
                    const title = child(found, "devProfileCardTitle");
                    const room = title.parent.width;
                    cuts[id] = title.truncated && title.implicitWidth <= room
                            ? title.text + " is cut at " + title.width + " of "
                              + title.implicitWidth + " with " + room + " of room" : "";
                }
            }
            compare(Object.keys(cuts).length, 4);
            for (const id in cuts)
                compare(cuts[id], "", id);
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // In the window a 1120 × 720 screen leaves at 150 % text, a title longer than its card's
    // column (French "Cache des modules Go téléchargés") wraps onto a second line instead of
    // ending in "…".
    function test_aLongTitleWrapsInANarrowCard() {
        const shell = makeShell(744, 506, "dark", viewModel => {
            DevCleanupFixture.showLongTitledProfiles(viewModel);
            RootShellFixture.showInLanguage(viewModel, "fr");
        });
        try {
            const view = child(shell, "devCleanupWorkspaceView");
            const go = card(view, "goModuleDownloadCache");
            TestFrames.render(shell);
            const title = child(go, "devProfileCardTitle");
            verify(title.lineCount > 1, "the title fits on one line: " + title.text + " in "
                   + title.width);
            verify(!title.truncated, title.text + " is cut at " + title.width);
            compare(LayoutChecks.layoutFaults(go).join("\n"), "");
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // A long size caption (German "1 Pfad · Schätzung fehlgeschlagen" in the window a 1120 × 720
    // screen leaves at 150 % text) wraps beside the size instead of narrowing the title's column:
    // the title is not cut, and the badge and Why? never run under the caption.
    function test_aLongSizeCaptionLeavesTheTitleItsRoom() {
        const shell = makeShell(744, 506, "dark", viewModel => {
            DevCleanupFixture.showFailedContainerEstimate(viewModel);
            RootShellFixture.showInLanguage(viewModel, "de");
        });
        try {
            const view = child(shell, "devCleanupWorkspaceView");
            const docker = card(view, "dockerData");
            view.list.positionViewAtIndex(view.list.count - 1, ListView.Contain);
            wait(20);
            TestFrames.render(shell);
            const title = child(docker, "devProfileCardTitle");
            verify(!title.truncated, title.text + " is cut at " + title.width + " of "
                   + title.implicitWidth);
            const caption = LayoutChecks.rectOf(child(docker, "devProfileSizeCaption"), docker);
            for (const name of ["devProfileWhyButton", "devProfileCardTitle"]) {
                const mark = LayoutChecks.rectOf(child(docker, name), docker);
                verify(mark.x + mark.width <= caption.x, name + " runs under the size caption");
            }
        } finally {
            RootShellFixture.showInLanguage(shell.viewModel, "en");
        }
    }

    // A desktop that asks for higher contrast gets the stronger risk tints on the chips, the
    // section badges and the cards.
    function test_highContrast_data() {
        const rows = [];
        for (const size of [[1120, 720], [1440, 900]])
            for (const scheme of ["light", "dark"])
                rows.push({tag: "high-contrast-" + size[0] + "x" + size[1] + "-" + scheme,
                           width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_highContrast(row) {
        Theme.increasedContrast = true;
        const shell = makeShell(row.width, row.height, row.scheme);
        const view = child(shell, "devCleanupWorkspaceView");
        const strongGreen = row.scheme === "dark" ? Qt.rgba(0.19, 0.86, 0.36, 1)
                                                  : Qt.rgba(0, 0.5, 0, 1);
        verify(Qt.colorEqual(view.presenter.riskChipTints[0], strongGreen));
        verify(Qt.colorEqual(child(view, "devCleanupSectionHeader").row.badgeTint, strongGreen));
        wait(50);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/dev-cleanup-"
                                     + row.tag + ".png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
    }

    // The risk-review tip points at the summary card until it is dismissed; an Android card
    // reviewed item by item sums up its selection in one line.
    function test_reviewAndTip_data() {
        const rows = [];
        for (const state of ["risk-review-tip", "selection-preview"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_reviewAndTip(row) {
        const showsTip = row.state === "risk-review-tip";
        const shell = makeShell(row.width, row.height, row.scheme, viewModel => {
            if (!showsTip)
                DevCleanupFixture.showVirtualDeviceReview(viewModel);
        }, showsTip);
        const view = child(shell, "devCleanupWorkspaceView");
        const overlay = child(view, "devCleanupCoachMarkOverlay");
        if (showsTip) {
            tryVerify(() => overlay.showing);
            TestFrames.render(shell);
            compare(view.presenter.coachMarkTitle, "Dry run before apply");
            compare(view.presenter.coachMarkProgressText, "");
            const summary = child(view, "devCleanupSummaryCard");
            const tipCard = child(overlay, "coachMarkCard");
            // Settled: fully shown and below the card, whose highlight it points from.
            tryVerify(() => tipCard.opacity === 1);
            tryVerify(() => {
                const summaryTop = summary.mapToItem(view, 0, 0).y;
                const tipTop = tipCard.mapToItem(view, 0, 0).y;
                return tipTop >= summaryTop + summary.height;
            }, 3000, "the tip sits below the summary card");
            // Under what it speaks of, the counts by risk and the batch apply.
            const target = child(view, "devCleanupRiskReviewTarget");
            const targetLeft = target.mapToItem(view, 0, 0).x;
            const tipMiddle = tipCard.mapToItem(view, tipCard.width / 2, 0).x;
            verify(tipMiddle >= targetLeft && tipMiddle <= targetLeft + target.width,
                   "the tip stands under the counts and the batch apply");
            verify(child(overlay, "coachMarkSpotlight").visible);
        } else {
            verify(!overlay.showing);
            const list = child(view, "devCleanupList");
            // Scrolled until the card is in sight, so that the screenshot shows it.
            const inSight = () => {
                const found = Helpers.findChild(list, "devProfileCard_androidEmulatorArtifacts");
                if (!found)
                    return false;
                const top = found.mapToItem(list, 0, 0).y;
                return top >= 0 && top < list.height / 2;
            };
            for (let index = 0; index < list.count && !inSight(); ++index) {
                list.positionViewAtIndex(index, ListView.Beginning);
                TestFrames.render(shell);
            }
            const avd = card(view, "androidEmulatorArtifacts");
            const preview = child(avd, "devProfileSelectionPreview");
            verify(preview.visible);
            compare(preview.text, "Selected AVDs: 2 of 3 · Pixel_8_API_34, Pixel_Tablet_API_33");
            compare(child(avd, "devProfileNotice").message,
                    "Untick the devices you want to keep. 2 of 3 AVD items are selected right "
                    + "now.");
        }
        wait(50);
        TestFrames.render(shell);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder + "/dev-cleanup-"
                                     + row.tag + ".png"));
        if (!showsTip)
            compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
        else {
            mouseClick(child(overlay, "coachMarkClose"));
            tryVerify(() => !view.presenter.hasCoachMark);
        }
    }

    // A blocked profile root brings the access step above the summary, with its grant button.
    function test_accessStep_data() {
        return [[1120, 720], [1440, 900]].map(size => ({tag: size[0] + "x" + size[1],
                                                        width: size[0], height: size[1]}));
    }

    function test_accessStep(row) {
        const shell = makeShell(row.width, row.height, "light",
                                viewModel => DevCleanupFixture.showBlockedAccess(viewModel));
        const view = child(shell, "devCleanupWorkspaceView");
        const panel = child(view, "devCleanupAccessStep");
        verify(panel.visible);
        compare(panel.plan.title, "Permission Next Step");
        compare(panel.plan.message, "Grant your Home folder once to cover Dev Cleanup locations in "
                                    + "this account, then refresh access and detections.");
        compare(panel.plan.stepCountText, "1");
        const step = child(panel, "permissionStep0");
        verify(child(step, "permissionStepPrimaryButton").text.length > 0);
        verify(step.title.length > 0);
        verify(step.message.length > 0);
        verify(child(view, "devCleanupSummaryCard").y > panel.y + panel.height - 0.5);
        verify(TestFrames.saveWindow(shell, TestFolders.screenshotFolder
                                     + "/dev-cleanup-access-step-" + row.tag + "-light.png"));
        compare(LayoutChecks.layoutFaults(shell).join("\n"), "");
    }

    // The caution and dangerous cards carry their notice and tiles; the Docker card its mode.
    function test_riskyCards() {
        const shell = makeShell(1440, 900, "light");
        const view = child(shell, "devCleanupWorkspaceView");
        const cargo = card(view, "rustCargoRegistry");
        const notice = child(cargo, "devProfileNotice");
        verify(notice.visible);
        compare(notice.title, "Review before removing cached artifacts");
        compare(notice.message, "Apply blocked: run Dry Run for current profile paths.");
        verify(child(cargo, "devProfileDryRunTiles").visible);
        compare(child(cargo, "devProfilePrimaryButton").text, "Dry Run");
        const list = child(view, "devCleanupList");
        list.positionViewAtEnd();
        const docker = card(view, "dockerData");
        compare(child(docker, "devProfileNotice").title, "Inspect live runtime data before apply");
    }

    // Seven safe profiles applied at once leave the list with the three that stay: every row the
    // list still draws is one of its listed rows, no two cards overlap, and Undo has the keyboard.
    // Applied from the top of the list with the mouse, and from the keyboard with the list
    // scrolled to a card the batch takes.
    function test_aBatchApplyLeavesOnlyTheListedCards_data() {
        return [{tag: "mouse-at-top", scrolled: false}, {tag: "keyboard-on-a-card", scrolled: true}];
    }

    function test_aBatchApplyLeavesOnlyTheListedCards(row) {
        const shell = makeShell(1120, 720, "light",
                                viewModel => DevCleanupFixture.showSafeCachesOnDisk(viewModel));
        const view = child(shell, "devCleanupWorkspaceView");
        const list = view.list;
        const batch = child(view, "devCleanupApplySafeBatchButton");
        compare(batch.text, "Apply 7 Safe Profiles");
        if (row.scrolled) {
            const xcode = card(view, "xcodeDerivedData");
            list.positionViewAtIndex(xcode.parent.parent.index, ListView.Beginning);
            TestFrames.render(shell);
            xcode.primaryButton.forceActiveFocus(Qt.TabFocusReason);
            view.presenter.applySafeBatch();
        } else {
            mouseClick(batch);
        }
        tryVerify(() => !view.presenter.isBatchApplyingSafeProfiles, 10000);
        tryVerify(() => child(view, "devCleanupUndoButton").activeFocus, 3000,
                  "the keyboard is on " + AccessibilityProbe.focusedItem(view));
        TestFrames.render(shell);

        const listed = [];
        const cards = [];
        for (let index = 0; index < list.count; ++index) {
            const item = list.itemAtIndex(index);
            verify(item !== null, "row " + index + " is built");
            listed.push(item);
            if (item.card)
                cards.push(item.card.objectName);
        }
        compare(cards.sort().join(" "), ["devProfileCard_androidEmulatorArtifacts",
                                         "devProfileCard_dockerData",
                                         "devProfileCard_rustCargoRegistry"].join(" "));
        const drawn = [];
        for (let index = 0; index < list.contentItem.children.length; ++index) {
            const item = list.contentItem.children[index];
            if (item.card === undefined || !item.visible)
                continue;
            verify(listed.indexOf(item) >= 0, (item.card ? item.card.objectName : "a header")
                   + " is drawn without a row (its index " + item.index + ")");
            drawn.push(item);
        }
        drawn.sort((a, b) => a.y - b.y);
        for (let index = 1; index < drawn.length; ++index)
            verify(drawn[index].y >= drawn[index - 1].y + drawn[index - 1].height - 0.5,
                   "row " + drawn[index].index + " overlaps row " + drawn[index - 1].index);
    }
}

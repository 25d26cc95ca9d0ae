import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/Languages.js" as Languages
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/TestHelpers.js" as Helpers

// The guided Review & Apply sheet over the Dev Cleanup screen, from fixture reviews: Docker
// without its CLI, two emulators, two Xcode archives, the Cargo registry's folders and the
// Podman runtime blocked by a running container, in the smallest and the usual window, light
// and dark; texts and geometry, and screenshots as dev-cleanup-guided-<profile>-<size>-<scheme>.png.
// The simulator and device-support lists likewise, scrolled to their review list, and the
// support versions' buttons in a row and, where it does not fit, a column.
// Then the keyboard path: a row ticked with Space, every disclosure opened, the acknowledgement
// toggled and the sheet closed with Escape; the focus back on the control that had it, ringed
// when the sheet was closed from the keyboard.
TestCase {
    id: testCase
    name: "DevCleanupGuidedApplySheet"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: shellComponent

        RootShellView {}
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

    function child(item, name) {
        const found = Helpers.findChild(item, name);
        verify(found, "no item named " + name);
        return found;
    }

    // `prepare` adds fixture reviews before the sheet opens.
    function openSheet(width, height, scheme, profileID, prepare) {
        sizeWindow(width, height);
        const shell = createTemporaryObject(shellComponent, testCase, {
            viewModel: RootShellFixture.makeViewModel(),
            width: width,
            height: height
        });
        shell.viewModel.settings.appAppearancePreference = scheme;
        DevCleanupFixture.showProfiles(shell.viewModel);
        DevCleanupFixture.showGuidedReviews(shell.viewModel);
        if (prepare)
            prepare(shell.viewModel);
        DevCleanupFixture.hideTips(shell.viewModel);
        DevCleanupFixture.openDevCleanup(shell.viewModel);
        tryVerify(() => Helpers.findChild(shell, "devCleanupWorkspaceView") !== null);
        const view = child(shell, "devCleanupWorkspaceView");
        view.openGuidedApply(profileID);
        const sheet = view.guidedSheet;
        tryCompare(sheet, "opened", true);
        wait(50);
        TestFrames.render(shell);
        return {shell: shell, view: view, sheet: sheet};
    }

    // Each case in the smallest and the usual window, light and dark.
    function atEachSizeAndScheme(cases) {
        const rows = [];
        for (const shown of cases)
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push(Object.assign({tag: shown.profile + "-" + size[0] + "x" + size[1]
                                                  + "-" + scheme,
                                             width: size[0], height: size[1], scheme: scheme},
                                            shown));
        return rows;
    }

    function test_profiles_data() {
        const profiles = [
            {profile: "docker", id: "dockerData", title: "Docker Runtime Data", badge: "Conservative",
             hero: "Next Step", pathsTitle: "Detected Docker Data Roots"},
            {profile: "avd", id: "androidEmulatorArtifacts", badge: "Caution",
             hero: "Choose emulators to remove", pathsTitle: "Affected Paths"},
            {profile: "archives", id: "xcodeArchives", badge: "Caution",
             hero: "Choose archives to remove", pathsTitle: "Affected Paths"},
            {profile: "cargo", id: "rustCargoRegistry", badge: "Caution",
             hero: "Choose Cargo registry folders to remove", pathsTitle: "Affected Paths"},
            {profile: "podman", id: "podmanData", badge: "Dangerous",
             hero: "Guided apply requirements", pathsTitle: "Affected Paths"},
        ];
        return atEachSizeAndScheme(profiles);
    }

    function test_profiles(row) {
        const opened = openSheet(row.width, row.height, row.scheme, row.id);
        const sheet = opened.sheet;
        const presenter = sheet.presenter;
        verify(sheet.width >= 760 && sheet.height >= 680, sheet.width + "×" + sheet.height);
        verify(sheet.x >= 0 && sheet.y >= 0 && sheet.x + sheet.width <= row.width
               && sheet.y + sheet.height <= row.height, "the sheet leaves the window");
        compare(child(sheet.contentItem, "guidedSheetTitle").text, "Review & Apply");
        compare(child(sheet.contentItem, "guidedBadge").contentItem.text, row.badge);
        compare(child(sheet.contentItem, "guidedHero").title, row.hero);
        compare(child(sheet.contentItem, "guidedPaths").title, row.pathsTitle);
        verify(!child(sheet.contentItem, "guidedUnavailable").visible);

        // Every profile opens with a stored preflight here, so nothing starts by itself.
        verify(!presenter.isBusy);
        if (row.profile === "docker" || row.profile === "podman") {
            verify(!child(sheet.contentItem, "guidedApplyButton").enabled);
            const details = child(sheet.contentItem, "guidedTechnicalDetails");
            presenter.technicalDetailsExpanded = true;
            TestFrames.render(opened.shell);
            const blockers = child(details, "guidedBlockers");
            verify(blockers.visible);
        }
        if (row.profile === "docker") {
            compare(presenter.blockers[0].indexOf("docker CLI not found in app environment"), 0);
            compare(child(sheet.contentItem, "guidedNextStepButton").text, "Re-run Preflight");
            verify(child(sheet.contentItem, "guidedConservativeNote").visible);
            verify(!child(sheet.contentItem, "guidedAcknowledgement").visible);
            compare(presenter.suggestedCommands.length, 2);
            // The build cache is cleaned in every mode; unused images only from Balanced on.
            compare(presenter.usageGroups.length, 2);
            verify(child(sheet.contentItem, "guidedUsageGroup_0").visible);
            verify(!child(sheet.contentItem, "guidedDockerPlanRequirements").visible);
        }
        if (row.profile === "podman")
            compare(presenter.blockers[0],
                    "Runtime appears active. Stop containers/machine before cleanup.");
        if (row.profile === "avd") {
            compare(child(sheet.contentItem, "guidedReviewListStatus").text,
                    "Selected 2 · 6.4\u00a0GB");
            compare(child(sheet.contentItem, "guidedReviewRow_1").row.detailLine, "b.ini");
            verify(child(sheet.contentItem, "guidedWhatMatters").visible);
            verify(!child(sheet.contentItem, "guidedSelectAllButton").enabled);
            verify(child(sheet.contentItem, "guidedClearButton").enabled);
            // The texts' back-ticked file names are shown as plain text.
            compare(child(sheet.contentItem, "guidedReviewListHeader").message,
                    "Tick only the devices you really want to remove. Unticked emulators remain "
                    + "in ~/.android/avd.");
            compare(presenter.explanationMessage.indexOf("`"), -1);
        }
        if (row.profile === "cargo") {
            compare(child(sheet.contentItem, "guidedReviewListHeader").title, "Registry folders");
            verify(child(sheet.contentItem, "guidedReviewRow_0").row.selected);
            verify(!child(sheet.contentItem, "guidedReviewRow_1").row.selected);
        }
        if (row.profile === "avd" || row.profile === "archives" || row.profile === "cargo") {
            const apply = child(sheet.contentItem, "guidedApplyButton");
            verify(!apply.enabled, "no dry run yet");
            verify(child(sheet.contentItem, "guidedAcknowledgement").visible);
        }
        wait(50);
        TestFrames.render(opened.shell);
        verify(TestFrames.saveWindow(opened.shell, TestFolders.screenshotFolder
                                     + "/dev-cleanup-guided-" + row.tag + ".png"));
        compare(LayoutChecks.layoutFaults(sheet.contentItem.parent).join("\n"), "");
        if (row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, sheet.contentItem.parent, opened.shell.viewModel,
                                        "dev-cleanup-guided-" + row.profile + "-1120",
                                        RootShellFixture, TestFrames, TestFolders);
    }

    function rectIn(item, root) {
        const origin = item.mapToItem(root, 0, 0);
        return {top: origin.y, bottom: origin.y + item.height, left: origin.x,
                right: origin.x + item.width};
    }

    function test_xcodeDeviceLists_data() {
        const lists = [
            {profile: "simulators", id: "xcodeCoreSimulator",
             title: "Simulator devices and support data", status: "Selected 4 · 7.3\u00a0GB",
             summary: "Selected devices: 3", summaryOnOwnRow: false},
            {profile: "device-support", id: "xcodeDeviceSupport",
             title: "iOS support versions by device", status: "Selected 4 · 9.1\u00a0GB",
             summary: "Selected versions: 3", summaryOnOwnRow: true},
        ];
        return atEachSizeAndScheme(lists);
    }

    // The list's header, and its buttons with the selection count beside them (simulators) or on
    // the row under them and the preset's hint (support versions), none over another.
    function test_xcodeDeviceLists(row) {
        const opened = openSheet(row.width, row.height, row.scheme, row.id,
                                 viewModel => DevCleanupFixture.showXcodeDeviceReviews(viewModel));
        const content = opened.sheet.contentItem;
        const header = child(content, "guidedReviewListHeader");
        compare(header.title, row.title);
        compare(child(content, "guidedReviewListStatus").text, row.status);
        verify(!child(content, "guidedSelectAllButton").enabled, "everything starts selected");
        verify(child(content, "guidedClearButton").enabled);

        const controls = child(content, "guidedSelectionControls");
        const buttons = rectIn(child(content, "guidedSelectionButtons"), content);
        const inRow = child(content, "guidedSelectionSummary");
        const ownRow = child(content, "guidedSelectionSummaryRow");
        compare(inRow.visible, !row.summaryOnOwnRow);
        compare(ownRow.visible, row.summaryOnOwnRow);
        const summary = row.summaryOnOwnRow ? ownRow : inRow;
        compare(summary.text, row.summary);
        const counted = rectIn(summary, content);
        verify(counted.right <= rectIn(controls, content).right + 0.5, "the count leaves its row");
        if (row.summaryOnOwnRow) {
            verify(child(content, "guidedKeepPresetButton").enabled);
            const hint = child(content, "guidedKeepPresetHint");
            compare(hint.text, "Quick action: keep the newest support version for each device "
                    + "model. This leaves 2 folders / 6\u00a0GB outside cleanup.");
            const hinted = rectIn(hint, content);
            verify(buttons.bottom <= hinted.top && hinted.bottom <= counted.top,
                   "buttons, hint and count overlap");
        } else {
            verify(!child(content, "guidedKeepPresetButton").visible);
            verify(buttons.right <= counted.left, "the count overlaps the buttons");
        }

        const scroll = child(content, "guidedScroll");
        scroll.contentItem.contentY = Math.max(0, header.mapToItem(scroll.contentItem.contentItem,
                                                                   0, 0).y - 16);
        wait(50);
        TestFrames.render(opened.shell);
        verify(TestFrames.saveWindow(opened.shell, TestFolders.screenshotFolder
                                     + "/dev-cleanup-guided-" + row.tag + ".png"));
        compare(LayoutChecks.layoutFaults(content.parent).join("\n"), "");
    }

    Component {
        id: reviewListComponent

        DevCleanupGuidedReviewList {}
    }

    function test_supportButtonsFallIntoAColumnWhenTheRowDoesNotFit_data() {
        return [{tag: "wide", width: 720, inRow: true}, {tag: "narrow", width: 300, inRow: false}];
    }

    // The support versions' list at a width that holds its three buttons side by side and at one
    // that does not: a row, or a column under one another at the leading edge, never overlapping
    // each other or the hint under them.
    function test_supportButtonsFallIntoAColumnWhenTheRowDoesNotFit(row) {
        const opened = openSheet(1440, 900, "light", "xcodeDeviceSupport",
                                 viewModel => DevCleanupFixture.showXcodeDeviceReviews(viewModel));
        const list = createTemporaryObject(reviewListComponent, testCase,
                                           {presenter: opened.sheet.presenter, width: row.width});
        wait(50);
        TestFrames.render(opened.shell);
        const fits = child(list, "guidedSelectionButtons");
        compare(fits.inRow, row.inRow);
        const buttons = ["guidedSelectAllButton", "guidedClearButton", "guidedKeepPresetButton"]
            .map(name => rectIn(child(list, name), list));
        const area = rectIn(fits, list);
        for (let i = 0; i < buttons.length; ++i) {
            verify(buttons[i].right <= list.width + 0.5, "button " + i + " leaves the list");
            if (i === 0)
                continue;
            if (row.inRow) {
                verify(buttons[i - 1].right <= buttons[i].left, "buttons " + i + " overlap");
            } else {
                verify(buttons[i - 1].bottom <= buttons[i].top, "buttons " + i + " overlap");
                compare(buttons[i].left, area.left);
            }
        }
        verify(buttons[buttons.length - 1].bottom <= rectIn(child(list, "guidedKeepPresetHint"),
                                                            list).top,
               "the buttons run into the hint");
        compare(LayoutChecks.layoutFaults(child(list, "guidedSelectionControls")).join("\n"), "");
        // Gone before the sheet whose presenter it reads.
        list.destroy();
        wait(0);
    }

    function test_unavailableProfile() {
        const opened = openSheet(1440, 900, "light", "xcodeDeviceSupport");
        const placeholder = child(opened.sheet.contentItem, "guidedUnavailable");
        verify(placeholder.visible);
        compare(placeholder.title, "Profile not available");
        verify(!opened.sheet.presenter.isBusy, "no preflight starts for a missing profile");
        mouseClick(child(opened.sheet.contentItem, "guidedUnavailableCancel"));
        tryCompare(opened.sheet, "opened", false);
        compare(opened.view.guidedConfirmationProfileID, "");
    }

    function test_theFocusComesBackRingedAfterTheKeyboardCloses_data() {
        return [{tag: "Escape", byKey: true}, {tag: "Space on Cancel", byKey: true,
                                               onCancel: true},
                {tag: "Cancel clicked", byKey: false, onCancel: true}];
    }

    // Opened from the screen's Refresh button, the sheet gives the focus back to it when it
    // closes: with the ring when closed from the keyboard, without it after a click.
    function test_theFocusComesBackRingedAfterTheKeyboardCloses(row) {
        const opened = openSheet(1440, 900, "light", "androidEmulatorArtifacts");
        const sheet = opened.sheet;
        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "opened", false);

        const refresh = child(opened.view, "devCleanupRefreshButton");
        refresh.forceActiveFocus(Qt.TabFocusReason);
        opened.view.openGuidedApply("androidEmulatorArtifacts");
        tryCompare(sheet, "opened", true);
        verify(!refresh.activeFocus);
        const cancel = child(sheet.contentItem, "guidedCancelButton");
        if (!row.onCancel)
            keyClick(Qt.Key_Escape);
        else if (row.byKey)
            keyClick(Qt.Key_Space);
        else
            mouseClick(cancel);
        tryCompare(sheet, "visible", false);
        tryVerify(() => refresh.activeFocus);
        compare(refresh.visualFocus, row.byKey);
        compare(child(refresh, "focusFrame").visible, row.byKey);
    }

    function test_keyboard() {
        const opened = openSheet(1440, 900, "light", "androidEmulatorArtifacts");
        const sheet = opened.sheet;
        const presenter = sheet.presenter;

        // Space on a row's mark unticks it.
        const check = child(child(sheet.contentItem, "guidedReviewRow_1"), "guidedReviewCheck");
        check.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(child(sheet.contentItem, "guidedReviewRow_1").row, "selected", false);

        // Each disclosure opens from its title with Space.
        for (const name of ["guidedConsequencesDisclosure", "guidedTechnicalDetails",
                            "guidedPaths"]) {
            const header = child(child(sheet.contentItem, name), "disclosureHeader");
            header.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
        }
        verify(presenter.consequencesExpanded);
        verify(presenter.technicalDetailsExpanded);
        verify(presenter.pathsExpanded);

        // The acknowledgement can be given once the apply can be confirmed.
        const acknowledgement = child(sheet.contentItem, "guidedAcknowledgement");
        verify(!acknowledgement.enabled);
        DevCleanupFixture.confirmDryRun(opened.view.viewModel, "androidEmulatorArtifacts");
        tryVerify(() => acknowledgement.enabled);
        acknowledgement.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        verify(presenter.confirmationAcknowledged);
        verify(child(sheet.contentItem, "guidedApplyButton").enabled);
        keyClick(Qt.Key_Space);
        verify(!presenter.confirmationAcknowledged);

        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "opened", false);
        compare(opened.view.guidedConfirmationProfileID, "");
    }
}

import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages

// The Duplicate Review screen from fixture states (idle, scanning, completed with groups, a
// selection and a warning, failed, folders completed with groups and a selection, folders
// scanning) at 1120×720 and 1440×900, light and dark:
// texts, section order, no overlap, nothing outside the window, and screenshots as
// duplicates-<state>-<width>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "DuplicateReviewWorkspace"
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
            DuplicateReviewWorkspaceView {
                id: view
                anchors.fill: parent
                viewModel: pageItem.model
            }
        }
    }

    // The screen as the shell builds it ahead: out of sight and in pieces.
    Component {
        id: builtAhead

        Loader {
            required property ShellViewModel model

            asynchronous: true
            visible: false
            sourceComponent: DuplicateReviewWorkspaceView {
                viewModel: model
            }
        }
    }

    function makePage(width, height, prepare) {
        const viewModel = RootShellFixture.makeViewModel();
        if (prepare)
            prepare(viewModel);
        const item = createTemporaryObject(page, testCase, {width: width, height: height,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, "no item named " + name);
        return found;
    }

    function prepare(state, viewModel) {
        if (state === "scanning")
            DuplicateReviewFixture.showScanning(viewModel);
        else if (state === "completed")
            DuplicateReviewFixture.showCompleted(viewModel);
        else if (state === "failed")
            DuplicateReviewFixture.showFailed(viewModel);
        else if (state === "folders")
            DuplicateReviewFixture.showFoldersCompleted(viewModel);
        else if (state === "foldersScanning")
            DuplicateReviewFixture.showFoldersScanning(viewModel);
    }

    // The sections of the content column that are shown, top to bottom.
    function shownSections(view) {
        const column = child(view, "duplicateReviewContent");
        const shown = [];
        for (let index = 0; index < column.children.length; ++index) {
            const section = column.children[index];
            if (section.visible && section.height > 0)
                shown.push(section);
        }
        return shown;
    }

    function test_states_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const state of ["idle", "scanning", "completed", "failed", "folders",
                                 "foldersScanning"]) {
                for (const size of [[1120, 720], [1440, 900]])
                    rows.push({tag: state + "-" + size[0] + "-" + scheme, state: state,
                               width: size[0], height: size[1], scheme: scheme});
            }
        }
        return rows;
    }

    function test_states(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height, viewModel => prepare(row.state, viewModel));
        const view = item.view;

        compare(child(view, "workspaceTitle").text, "Duplicate Review");
        compare(child(view, "modeSegment0").text, "Exact Files");
        compare(child(view, "modeSegment1").text, "Exact Folders");
        const scanning = row.state === "scanning" || row.state === "foldersScanning";
        compare(child(view, "duplicateReviewModePicker").enabled, !scanning);
        // Nothing scanned: the setup stays open and no progress stands.
        compare(child(view, "duplicateReviewScopeSection").visible, true);
        compare(child(view, "duplicateReviewProgressSection").visible, row.state !== "idle"
                && row.state !== "failed");
        compare(child(view, "scopeChip_homeFolder").checked, true);
        compare(child(view, "startScanButton").enabled, !scanning);
        compare(child(view, "cancelScanButton").visible, scanning);

        if (row.state === "scanning") {
            compare(child(child(view, "stageRow_partialHashing"), "stageStatus").text, "Running");
            compare(child(child(view, "stageRow_metadataScan"), "stageDetail").text,
                    "12,400 scanned · 310 eligible · 42 filtered");
            compare(child(view, "groupsNoteText").text,
                    "Confirmed groups will appear as verification finishes.");
        }
        const issuesSection = child(view, "duplicateReviewIssuesSection");
        compare(child(issuesSection, "sectionTitle").text, "Access and policy notes");
        if (row.state === "idle" || row.state === "scanning")
            compare(child(issuesSection, "issuesEmptyText").text,
                    "No access or policy issues yet. Package and cloud policies remain visible "
                    + "before scanning.");
        compare(child(issuesSection, "scanFailureCallout").visible, row.state === "failed");
        if (row.state === "completed") {
            const unreadable = child(issuesSection, "issueCard_inaccessible");
            compare(child(unreadable, "issueCount").text, "2 paths");
            compare(child(child(issuesSection, "issueCard_symlink"), "issueCount").text, "1 path");
            // The Trash is named as what it is, not as an app container.
            compare(child(child(issuesSection, "issueCard_trash"), "issueTitle").text,
                    "Trash excluded");
            compare(child(issuesSection, "issuesHiddenNote").text, "1 more issue group hidden.");
            verify(!child(issuesSection, "issuesEmpty").visible);

            const card = child(view, "fileGroupCard_holiday");
            compare(child(card, "groupName").text, "beach.jpg");
            compare(child(child(card, "metric_copies"), "metricValue").text, "3");
            compare(child(child(card, "metric_each"), "metricValue").text, "4.2\u00a0MB");
            compare(child(child(card, "strip_selected"), "metricValue").text, "1");
            compare(child(child(card, "strip_keepers"), "metricValue").text, "2");
            verify(child(card, "groupSavingsCaveat").text.indexOf(" confidence. ") > 0);
            compare(child(card, "autoSelectMenuButton").text, "Auto-select");
            compare(child(card, "queueMenuButton").text, "Status");
            // Closed at first.
            verify(!child(card, "groupDetailsContent").visible);
            // Only the copy the disk map holds offers Reveal in Disk Map.
            verify(child(child(card, "memberRow_1"), "memberRevealInDiskMapButton").visible);
            verify(!child(child(card, "memberRow_0"), "memberRevealInDiskMapButton").visible);
            verify(child(child(card, "memberRow_0"), "memberPreviewButton").visible);
            verify(child(view, "selectionSavingsCaveat").text.indexOf(" confidence. ") > 0);
            compare(child(card, "groupWorkflow").text, "1 selected for Trash. 2 copies stay.");
            const ticked = child(card, "memberRow_1");
            compare(child(ticked, "memberCheck").checked, true);
            compare(child(ticked, "memberBadge").text, "To Trash");
            compare(child(ticked, "memberSize").text, "4.2\u00a0MB");
            compare(child(child(card, "memberRow_0"), "memberCheck").checked, false);
            const invoice = child(view, "fileGroupCard_invoice");
            verify(child(child(invoice, "memberRow_0"), "memberName").text.indexOf("\ufffd") >= 0,
                   "a name that is not UTF-8 shows a replacement character");
            compare(child(view, "stepMessage").text, "1 copy selected.");
            verify(child(view, "previewRemovalButton").enabled);
            verify(!child(view, "moveSelectedButton").enabled);
            compare(child(view, "applyStatus").text, "Preview Removal checked 1 copy.");
            verify(child(view, "applyStatusPanel").visible);
        }
        if (row.state === "failed")
            compare(child(view, "groupsNoteText").text,
                    "Fix the scan error before reviewing groups.");
        if (row.state === "folders") {
            compare(child(issuesSection, "issuesEmptyText").text,
                    "No folder access or policy issues yet.");
            compare(child(view, "duplicateReviewModePicker").currentIndex, 1);
            verify(!child(view, "duplicateReviewFileGroupsSection").visible);
            verify(!child(view, "duplicateReviewFileSelectionSection").visible);
            const groups = child(view, "duplicateReviewFolderGroupsSection");
            compare(child(groups, "sectionTitle").text, "Exact folder groups review");
            const card = child(groups, "folderGroupCard_app");
            compare(child(card, "groupName").text, "app");
            verify(child(card, "folderGroupWideMetrics").visible);
            // The Auto-select menu sits right of the summary, or under it on a narrow card.
            const autoSelect = child(card, "folderAutoSelectMenuButton");
            compare(autoSelect.text, "Auto-select");
            const summary = child(card, "folderGroupSummary");
            verify(autoSelect.x >= summary.x + summary.width
                   || autoSelect.y >= summary.y + summary.implicitHeight);
            compare(child(card, "folderRecommendation").text,
                    "Keep the copy you work in; the other one can move to the Trash.");
            const ticked = child(card, "folderMemberRow_0");
            compare(child(ticked, "folderMemberCheck").checked, true);
            compare(child(ticked, "folderMemberFileCount").text, "1,204 files");
            verify(!child(ticked, "folderMemberKeepButton").enabled);
            verify(!child(ticked, "folderKeeperMark").visible);
            const kept = child(card, "folderMemberRow_1");
            compare(child(kept, "folderMemberCheck").checked, false);
            compare(child(kept, "folderKeeperMark").text, "Keeper candidate");
            const flagged = child(groups, "folderGroupCard_assets");
            compare(child(flagged, "folderGroupChips").visible, true);
            const selection = child(view, "duplicateReviewFolderSelectionSection");
            compare(child(child(selection, "folderSelectionMetric_folders"), "metricValue").text,
                    "1");
            compare(child(child(selection, "folderSelectionMetric_logical"), "metricValue").text,
                    "52\u00a0MB");
            verify(child(selection, "folderSelectionCaveat").text.startsWith(
                       "Folder mode is exact-only"));
            verify(child(selection, "folderPreviewRemovalButton").enabled);
            verify(!child(selection, "moveSelectedFoldersButton").enabled);
            compare(child(selection, "applyStatus").text, "Preview Removal checked 1 folder.");
        }
        if (row.state === "foldersScanning") {
            const groups = child(view, "duplicateReviewFolderGroupsSection");
            compare(child(groups, "groupsNoteText").text,
                    "3 duplicate groups confirmed so far. Full review opens when scanning "
                    + "finishes.");
            verify(!child(groups, "folderGroupList").visible);
            verify(!child(view, "folderPreviewRemovalButton").enabled);
        }

        // Sections stand in order, one below the other, inside the window's width.
        const sections = shownSections(view);
        verify(sections.length >= 4, sections.length);
        for (let index = 0; index < sections.length; ++index) {
            const section = sections[index];
            const left = section.mapToItem(item, 0, 0).x;
            verify(left >= 0 && left + section.width <= item.width + 0.5,
                   section.objectName + " inside the window");
            if (index > 0) {
                const above = sections[index - 1];
                verify(above.y + above.height <= section.y + 0.5,
                       above.objectName + " above " + section.objectName);
            }
        }

        wait(100);
        TestFrames.render(item);
        const shot = TestFolders.screenshotFolder + "/duplicates-" + row.state + "-" + row.width
                     + "-" + row.scheme;
        grabImage(item).save(shot + ".png");
        if (row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, item, view.viewModel,
                                        "duplicates-" + row.state + "-1120", RootShellFixture,
                                        TestFrames, TestFolders);
        // The groups and the selection lie below the fold: a second picture scrolled to them.
        if (row.state === "folders" || row.state === "completed") {
            const groups = child(view, row.state === "folders"
                                 ? "duplicateReviewFolderGroupsSection"
                                 : "duplicateReviewFileGroupsSection");
            child(view, "duplicateReviewScroll").contentY = groups.y;
            wait(50);
            TestFrames.render(item);
            grabImage(item).save(shot + "-groups.png");
        }
        // The issue cards lie below the fold too.
        if (row.state === "completed") {
            child(view, "duplicateReviewScroll").contentY =
                    child(view, "duplicateReviewIssuesSection").y;
            wait(50);
            TestFrames.render(item);
            grabImage(item).save(shot + "-issues.png");
        }
        if (row.state === "folders") {
            const selection = child(view, "duplicateReviewFolderSelectionSection");
            const scroll = child(view, "duplicateReviewScroll");
            scroll.contentY = Math.min(selection.y, scroll.contentHeight - scroll.height);
            wait(50);
            TestFrames.render(item);
            grabImage(item).save(shot + "-selection.png");
        }
        Theme.appearancePreference = before;
    }

    // Each scope chip holds its title and detail in every language at both sizes, also when the
    // screen is built ahead out of sight, as the shell does; saved as
    // duplicates-scope-<language>-<width>.png.
    function test_scopeChipsHoldTheirDetail_data() {
        const rows = [];
        for (const language of ["de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"])
            for (const width of [1120, 1440])
                rows.push({tag: language + "-" + width, language: language, width: width});
        return rows;
    }

    function test_scopeChipsHoldTheirDetail(row) {
        const viewModel = RootShellFixture.makeViewModel();
        try {
            RootShellFixture.showInLanguage(viewModel, row.language);
            const item = createTemporaryObject(builtAhead, testCase, {
                                                   width: row.width, model: viewModel,
                                                   height: row.width === 1120 ? 720 : 900});
            tryCompare(item, "status", Loader.Ready);
            item.visible = true;
            wait(50);
            TestFrames.render(item);
            const grid = child(item.item, "scopeChip_homeFolder").parent;
            let chips = 0;
            for (let index = 0; index < grid.children.length; ++index) {
                const chip = grid.children[index];
                if (!chip.objectName.startsWith("scopeChip_"))
                    continue;
                ++chips;
                const detail = child(chip, "scopeChipDetail");
                const bottom = detail.mapToItem(chip, 0, detail.height).y;
                verify(bottom <= chip.height - 4, chip.objectName + ": its detail ends at "
                       + bottom + " in a chip " + chip.height + " tall");
            }
            compare(chips, 7);
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-scope-" + row.language
                                 + "-" + row.width + ".png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // A copy's or a folder's row in a narrow card (a small window at 150 % text, in Dutch): its
    // name, mark and path keep their room and nothing overlaps; Keep and the size go below the
    // path. Saved as duplicates-narrow-<kind>.png.
    function test_membersOfANarrowCardKeepTheirTexts_data() {
        return [{tag: "files", show: "showCompleted", card: "fileGroupCard_holiday",
                 row: "memberRow_", rows: 3, name: "memberName", mark: "memberBadge",
                 path: "memberPath"},
                {tag: "folders", show: "showFoldersCompleted", card: "folderGroupCard_app",
                 row: "folderMemberRow_", rows: 2, name: "folderMemberName",
                 mark: "folderKeeperMark", path: "folderMemberPath"}];
    }

    function test_membersOfANarrowCardKeepTheirTexts(row) {
        const item = makePage(480, 720, viewModel => DuplicateReviewFixture[row.show](viewModel));
        const view = item.view;
        try {
            RootShellFixture.showInLanguage(view.viewModel, "nl");
            wait(50);
            const card = child(view, row.card);
            const scroll = child(view, "duplicateReviewScroll");
            scroll.contentY = card.mapToItem(scroll.contentItem, 0, 0).y;
            TestFrames.render(item);
            for (let index = 0; index < row.rows; ++index) {
                const member = child(card, row.row + index);
                const name = child(member, row.name);
                const mark = child(member, row.mark);
                const path = child(member, row.path);
                verify(name.width > 0, member.objectName + ": name shown");
                if (mark.visible)
                    verify(name.mapToItem(member, 0, 0).x + name.width
                           <= mark.mapToItem(member, 0, 0).x, member.objectName + ": name first");
                verify(path.width >= 240, member.objectName + ": path " + path.width + " wide");
                compare(LayoutChecks.layoutFaults(member).join("\n"), "");
            }
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-narrow-" + row.tag
                                 + ".png");
        } finally {
            RootShellFixture.showInLanguage(view.viewModel, "en");
        }
    }

    // A folder group's proof line is whole in every language, in a narrow card (a small window
    // at 150 % text) and at the smallest window: it wraps instead of ending in "…". Saved as
    // duplicates-folder-proof-<language>-<width>.png.
    function test_theFolderProofLineIsWhole_data() {
        const rows = [];
        for (const language of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"])
            for (const width of [480, 1120])
                rows.push({tag: language + "-" + width, language: language, width: width});
        return rows;
    }

    function test_theFolderProofLineIsWhole(row) {
        const item = makePage(row.width, 720, viewModel => {
            RootShellFixture.showInLanguage(viewModel, row.language);
            DuplicateReviewFixture.showFoldersCompleted(viewModel);
        });
        const view = item.view;
        try {
            wait(50);
            const card = child(view, "folderGroupCard_app");
            const scroll = child(view, "duplicateReviewScroll");
            scroll.contentY = card.mapToItem(scroll.contentItem, 0, 0).y;
            TestFrames.render(item);
            const proof = child(card, "folderProofLabel");
            verify(!proof.truncated, proof.text + " is cut short at " + proof.width);
            compare(LayoutChecks.layoutFaults(child(card, "folderGroupSummary")).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-folder-proof-"
                                 + row.language + "-" + row.width + ".png");
        } finally {
            RootShellFixture.showInLanguage(view.viewModel, "en");
        }
    }

    // In a narrow screen (a small window at 150 % text, in Spanish) the queue filter stays
    // inside its section: its segments take a second row, each whole, none over another, and
    // the keyboard still reaches the last.
    function test_theQueueFilterOfANarrowScreenStaysInItsSection() {
        const item = makePage(480, 720, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const viewModel = item.view.viewModel;
        try {
            RootShellFixture.showInLanguage(viewModel, "es");
            wait(50);
            const section = child(item.view, "duplicateReviewFileGroupsSection");
            const picker = child(section, "queueFilterPicker");
            const scroll = child(item.view, "duplicateReviewScroll");
            scroll.contentY = picker.mapToItem(scroll.contentItem, 0, 0).y - 40;
            TestFrames.render(item);
            verify(picker.oneRowWidth > section.availableWidth, "the filter fits on one row here");
            const right = section.mapToItem(item, section.width, 0).x;
            verify(picker.mapToItem(item, picker.width, 0).x <= right + 0.5,
                   "the filter reaches past its section");
            const first = picker.itemAt(0);
            const last = picker.itemAt(picker.count - 1);
            verify(last.mapToItem(picker, 0, 0).y >= first.height - 0.5,
                   "the segments stay on one row");
            for (let index = 0; index < picker.count; ++index) {
                const segment = picker.itemAt(index);
                const left = segment.mapToItem(picker, 0, 0).x;
                verify(left >= -0.5 && left + segment.width <= picker.width + 0.5,
                       segment.text + " lies at " + left + " in a filter " + picker.width
                       + " wide");
            }
            compare(LayoutChecks.layoutFaults(picker.contentItem).join("\n"), "");
            last.forceActiveFocus(Qt.TabFocusReason);
            verify(last.activeFocus);
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-narrow-filter.png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // In the view a 1120 × 720 screen leaves at 150 % text, in French, the title wraps and the
    // mode selector goes below its label rather than past the page's edge.
    function test_theHeaderOfANarrowScreenStaysInThePage() {
        const item = makePage(432, 460);
        const viewModel = item.view.viewModel;
        try {
            RootShellFixture.showInLanguage(viewModel, "fr");
            wait(50);
            TestFrames.render(item);
            const content = child(item.view, "duplicateReviewContent");
            const right = content.mapToItem(item, content.width, 0).x;
            for (const name of ["workspaceTitle", "duplicateReviewModePicker"]) {
                const part = child(item.view, name);
                const edge = part.mapToItem(item, part.width, 0).x;
                verify(edge <= right + 0.5, name + " reaches " + edge + " past " + right);
            }
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-narrow-header.png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // In a narrow screen each picker of the scan options goes below its label rather than
    // past the section's edge, and one longer than the section shares its width among its
    // segments, whose labels wrap (French in the view a 1120 × 720 screen leaves at 150 % text).
    function test_optionsOfANarrowScreenStayInTheirSection_data() {
        return [{tag: "nl", language: "nl", width: 480}, {tag: "fr", language: "fr", width: 432}];
    }

    function test_optionsOfANarrowScreenStayInTheirSection(row) {
        const item = makePage(row.width, 720);
        const viewModel = item.view.viewModel;
        try {
            RootShellFixture.showInLanguage(viewModel, row.language);
            wait(50);
            TestFrames.render(item);
            const section = child(item.view, "duplicateReviewOptionsSection");
            const right = section.mapToItem(item, section.leftPadding + section.availableWidth, 0).x;
            for (const name of ["minimumSizePicker", "packageHandlingPicker",
                                "cloudHandlingPicker"]) {
                const picker = child(section, name);
                for (let index = 0; index < picker.children.length; ++index) {
                    const part = picker.children[index];
                    const edge = part.mapToItem(item, part.width, 0).x;
                    verify(edge <= right + 0.5, name + " reaches " + edge + " past " + right);
                }
            }
            const scroll = child(item.view, "duplicateReviewScroll");
            scroll.contentY = section.mapToItem(scroll.contentItem, 0, 0).y;
            TestFrames.render(item);
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-narrow-options-"
                                 + row.language + ".png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    function menuEntry(button, id) {
        const menu = button.menu;
        for (let index = 0; index < menu.count; ++index) {
            const entry = menu.itemAt(index);
            if (entry && entry.objectName === "menuEntry_" + id)
                return entry;
        }
        return null;
    }

    // Pressed from the keyboard: the button may lie below the fold.
    function press(button) {
        button.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
    }

    // A dialog's title starts where its content does.
    function verifyTitleAlignedWithContent(dialog) {
        const title = dialog.header;
        compare(title.objectName, "dialogTitle");
        compare(title.mapToItem(null, title.leftPadding, 0).x,
                dialog.contentItem.mapToItem(null, 0, 0).x);
    }

    function openMenu(item, button) {
        press(button);
        tryCompare(button.menu, "opened", true);
        TestFrames.render(item);
    }

    // The card's details, its Status menu and the preview of a copy, at both sizes and in both
    // schemes.
    function test_detailsMenuAndPreview_data() {
        const rows = [];
        for (const scheme of ["light", "dark"])
            for (const size of [[1120, 720], [1440, 900]])
                rows.push({tag: size[0] + "-" + scheme, width: size[0], height: size[1],
                           scheme: scheme});
        return rows;
    }

    function test_detailsMenuAndPreview(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height,
                              viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const view = item.view;
        const card = child(view, "fileGroupCard_holiday");
        const disclosure = child(card, "groupDetailsDisclosure");
        press(child(disclosure, "disclosureHeader"));
        TestFrames.render(item);
        verify(child(card, "groupDetailsContent").visible);
        compare(child(card, "advisory").text, "Recommendation only. It does not select files, "
                + "change files or run cleanup automatically.");
        compare(child(card, "riskBadge").text.length > 0, true);

        // The Status button a third of the way down, so that its menu opens below it.
        const flickable = child(view, "duplicateReviewScroll");
        const status = child(card, "queueMenuButton");
        flickable.contentY = Math.max(0, flickable.contentY + status.mapToItem(flickable, 0, 0).y
                                             - row.height / 3);
        TestFrames.render(item);
        openMenu(item, status);
        verify(!menuEntry(status, "restore").enabled, "an unreviewed group cannot be restored");
        verify(menuEntry(status, "mark_reviewed").enabled);
        verify(menuEntry(status, "unpin_keeper") === null, "nothing pinned, nothing to unpin");
        const menuBox = status.menu.contentItem.mapToItem(item, 0, 0);
        verify(menuBox.x >= 0 && menuBox.x + status.menu.width <= item.width + 0.5,
               "the menu stays inside the window");
        wait(100);
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-status-menu-" + row.width
                             + "-" + row.scheme + ".png");
        status.menu.close();
        tryCompare(status.menu, "visible", false);

        DuplicateReviewFixture.showTextPreview(item.model);
        const dialog = child(view, "memberPreviewDialog");
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "notes.txt");
        compare(child(dialog.contentItem, "previewText").text, "Shopping list\nmilk\nbread");
        verifyTitleAlignedWithContent(dialog);
        wait(100);
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-preview-" + row.width
                             + "-" + row.scheme + ".png");
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        Theme.appearancePreference = before;
    }

    // Each Status entry acts on its own card's group; the menu then shows the new state.
    function test_queueMenuFilesTheGroup() {
        const item = makePage(1440, 900, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const card = child(item.view, "fileGroupCard_invoice");
        const status = child(card, "queueMenuButton");
        openMenu(item, status);
        menuEntry(status, "block").triggered();
        TestFrames.render(item);
        compare(child(card, "headerChip_queue").text, "Blocked");
        compare(child(card, "groupWorkflow").text,
                "Blocked group. Review rows manually; blocked copies cannot move to Trash.");
        verify(!child(card, "autoSelectMenuButton").enabled);
        verify(!menuEntry(status, "block").enabled);
        verify(menuEntry(status, "restore").enabled);
        compare(child(child(item.view, "fileGroupCard_holiday"), "headerChip_queue").text,
                "Unreviewed");
    }

    // A preset opens its preview; Apply applies it before the dialog closes, any other way out
    // cancels it once.
    function test_autoSelectGoesThroughThePreview() {
        const item = makePage(1440, 900, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const view = item.view;
        const card = child(view, "fileGroupCard_holiday");
        const autoSelect = child(card, "autoSelectMenuButton");
        openMenu(item, autoSelect);
        compare(autoSelect.menu.count, 8);
        menuEntry(autoSelect, "clearSelection").triggered();
        const dialog = child(view, "presetPreviewDialog");
        tryCompare(dialog, "opened", true);
        verify(child(dialog.contentItem, "presetPreviewMessage").text.startsWith("Clear selection "));
        verifyTitleAlignedWithContent(dialog);
        // Cancelled, the selection stays as it was.
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        TestFrames.render(item);
        compare(child(child(card, "memberRow_1"), "memberCheck").checked, true);

        openMenu(item, autoSelect);
        menuEntry(autoSelect, "clearSelection").triggered();
        tryCompare(dialog, "opened", true);
        mouseClick(child(dialog.footer, "presetApplyButton"));
        tryCompare(dialog, "visible", false);
        TestFrames.render(item);
        compare(child(child(card, "memberRow_1"), "memberCheck").checked, false);
        compare(child(card, "groupWorkflow").text,
                "Choose copies to move to Trash. At least one copy always stays.");
    }

    // Every Auto-select title is whole in every language, in both schemes; saved as
    // duplicates-auto-select-<language>-<width>-<scheme>.png.
    function test_autoSelectTitlesAreWhole_data() {
        const rows = [];
        for (const language of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: language + "-" + size[0] + "-" + scheme, language: language,
                               width: size[0], height: size[1], scheme: scheme});
        return rows;
    }

    function test_autoSelectTitlesAreWhole(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const viewModel = RootShellFixture.makeViewModel();
        try {
            DuplicateReviewFixture.showCompleted(viewModel);
            RootShellFixture.showInLanguage(viewModel, row.language);
            const item = createTemporaryObject(page, testCase, {width: row.width,
                                                                height: row.height,
                                                                model: viewModel});
            TestFrames.render(item);
            const autoSelect = child(child(item.view, "fileGroupCard_holiday"),
                                     "autoSelectMenuButton");
            // A third of the way down, so that the whole menu opens below it.
            const flickable = child(item.view, "duplicateReviewScroll");
            flickable.contentY = Math.max(0, flickable.contentY
                                          + autoSelect.mapToItem(flickable, 0, 0).y
                                          - row.height / 3);
            TestFrames.render(item);
            openMenu(item, autoSelect);
            wait(50);
            TestFrames.render(item);
            const menu = autoSelect.menu;
            for (let index = 0; index < menu.count; ++index) {
                const entry = menu.itemAt(index);
                if (entry && entry.objectName.startsWith("menuEntry_"))
                    verify(!entry.contentItem.truncated, entry.text + " is cut short");
            }
            const menuBox = menu.contentItem.mapToItem(item, 0, 0);
            verify(menuBox.x >= 0 && menuBox.x + menu.width <= item.width + 0.5,
                   "the menu stays inside the window");
            grabImage(item).save(TestFolders.screenshotFolder + "/duplicates-auto-select-"
                                 + row.language + "-" + row.width + "-" + row.scheme + ".png");
            menu.close();
            tryCompare(menu, "visible", false);
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
            Theme.appearancePreference = before;
        }
    }

    Component {
        id: folderMenu

        DuplicateFolderReviewPresetMenu {
            groupID: "trees"
        }
    }

    // The folder cards' Auto-select acts at once: safe-ish folders but one, then none.
    function test_folderAutoSelectActsAtOnce() {
        const viewModel = RootShellFixture.makeViewModel();
        DuplicateReviewFixture.showFolderGroup(viewModel);
        const button = createTemporaryObject(folderMenu, testCase, {
            duplicates: viewModel.duplicates, localization: viewModel.localization});
        compare(button.text, "Auto-select");
        press(button);
        tryCompare(button.menu, "opened", true);
        compare(button.menu.count, 2);
        compare(menuEntry(button, "select_safeish").text, "Select safe-ish only");
        menuEntry(button, "select_safeish").triggered();
        compare(DuplicateReviewFixture.selectedFolderCount(viewModel, "trees"), 1);
        compare(menuEntry(button, "clear").text, "Clear selection");
        menuEntry(button, "clear").triggered();
        compare(DuplicateReviewFixture.selectedFolderCount(viewModel, "trees"), 0);
    }

    // A tick goes through the stored selection once, and the alert confirms before it moves.
    function test_tickPreviewAndConfirm() {
        const item = makePage(1440, 900, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const view = item.view;
        const card = child(view, "fileGroupCard_holiday");
        const check = child(child(card, "memberRow_0"), "memberCheck");
        check.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        compare(check.checked, true);
        compare(child(card, "groupWorkflow").text, "2 selected for Trash. 1 copy stays.");
        // One copy always stays: the boxes show the stored selection, two of three ticked.
        const last = child(child(card, "memberRow_2"), "memberCheck");
        last.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        let ticked = 0;
        for (let index = 0; index < 3; ++index)
            ticked += child(child(card, "memberRow_" + index), "memberCheck").checked ? 1 : 0;
        compare(ticked, 2);
        compare(child(card, "groupWorkflow").text, "2 selected for Trash. 1 copy stays.");

        view.isMoveToTrashConfirmationPresented = true;
        const alert = child(view, "moveToTrashAlert");
        tryCompare(alert, "opened", true);
        verify(child(alert.contentItem, "moveToTrashMessage").text.startsWith(
                   "2 selected copies from 1 group will be moved to Trash"));
        verifyTitleAlignedWithContent(alert);
        keyClick(Qt.Key_Escape);
        tryCompare(alert, "visible", false);
        compare(view.isMoveToTrashConfirmationPresented, false);
    }

    // Clicking Exact Folders shows the folder sections, and the picker keeps the stored mode.
    function test_modeSegmentOpensTheFolderSections() {
        failOnWarning(/ReferenceError|TypeError/);
        const item = makePage(1440, 900, null);
        const view = item.view;
        mouseClick(child(view, "modeSegment1"));
        TestFrames.render(item);
        compare(child(view, "duplicateReviewModePicker").currentIndex, 1);
        verify(child(view, "duplicateReviewFolderGroupsSection").visible);
        verify(!child(view, "duplicateReviewFileGroupsSection").visible);
        compare(child(child(view, "duplicateReviewFolderGroupsSection"), "groupsNoteText").text,
                "No folder scan results yet.");
    }

    // The cleanup's live undo offer stands under the selection, scrolled into view as it comes
    // (its window is short), with Undo in the keyboard's focus. Dismissed from the keyboard, it
    // hands the keyboard on to the groups, ringed, rather than to no control.
    function test_undoOfferAfterAMove() {
        const item = makePage(1440, 900, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const banner = child(item.view, "duplicateReviewUndoBanner");
        verify(!banner.visible);
        LargestListFixture.showUndoOffer(item.model, 1, 2000000, "duplicates");
        TestFrames.render(item);
        verify(banner.visible);
        verify(child(banner, "undoSummary").text.indexOf("2\u00a0MB") >= 0, child(banner, "undoSummary").text);
        tryVerify(() => child(banner, "undoOfferUndoButton").activeFocus, 1000);
        const scroll = child(item.view, "duplicateReviewScroll");
        tryVerify(() => {
            const top = banner.mapToItem(scroll, 0, 0).y;
            return top >= 0 && top + banner.height <= scroll.height;
        }, 1000, "the banner is in view");
        keyClick(Qt.Key_Tab);
        compare(child(banner, "undoDismissButton").activeFocus, true);
        keyClick(Qt.Key_Space);
        TestFrames.render(item);
        verify(!banner.visible);
        verify(!item.model.cleanup.hasUndoMoveToast);
        const groups = child(item.view, "duplicateReviewFileGroupsSection");
        const focused = AccessibilityProbe.focusedItem(item.view);
        let inGroups = false;
        for (let within = focused; within !== null && !inGroups; within = within.parent)
            inGroups = within === groups;
        verify(inGroups, "the keyboard is on " + (focused ? focused.objectName : "no control"));
        verify(focused.visualFocus);
    }

    // In the width a 1120 × 720 window leaves the page at 150 % text, the offer's title, its
    // countdown and the names of what moved read whole in languages whose words are long: they
    // wrap under each other beside the buttons instead of losing letters to "…".
    function test_theUndoOfferReadsWholeInANarrowPage_data() {
        return [{tag: "fr", language: "fr"}, {tag: "es", language: "es"}];
    }

    function test_theUndoOfferReadsWholeInANarrowPage(row) {
        const item = makePage(480, 620, viewModel => {
            RootShellFixture.showInLanguage(viewModel, row.language);
            DuplicateReviewFixture.showCompleted(viewModel);
        });
        LargestListFixture.showUndoOffer(item.model, 3, 3100000, "duplicates");
        const banner = child(item.view, "duplicateReviewUndoBanner");
        tryVerify(() => banner.visible);
        TestFrames.render(item);
        for (const name of ["undoTitle", "undoSummary", "undoNames"]) {
            const text = child(banner, name);
            verify(!text.truncated, text.text + " is cut short");
        }
        compare(LayoutChecks.layoutFaults(banner).join("\n"), "");
    }

    // An undo that left items in the Trash leaves its line with Open Trash in the offer's place.
    function test_undoFallbackAfterAFailedUndo() {
        const item = makePage(1440, 900, viewModel => DuplicateReviewFixture.showCompleted(viewModel));
        const fallback = child(item.view, "duplicateReviewUndoFallback");
        verify(!fallback.visible);
        LargestListFixture.showUndoFallback(item.model);
        TestFrames.render(item);
        verify(fallback.visible);
        verify(fallback.height > 0);
        compare(child(fallback, "undoFallbackText").text, "Undo could not fully restore items.");
        compare(child(fallback, "undoFallbackOpenTrashButton").text, "Open Trash");
        compare(LayoutChecks.layoutFaults(fallback).join("\n"), "");
        const flickable = child(item.view, "duplicateReviewScroll");
        flickable.contentY = flickable.contentHeight - flickable.height;
        TestFrames.render(item);
        grabImage(item).save(TestFolders.screenshotFolder + "/duplicate-review-undo-fallback.png");
    }
}

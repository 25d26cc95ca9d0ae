import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks

// The plan overview from fixture plans: all three groups, review-first data that dominates, a
// removed app's leftovers, and the groups after a preview that met issues; at the plan column's
// width of 1120×720 and 1440×900, light and dark. Texts, block order, geometry and screenshots
// as uninstaller-overview-<situation>-<width>-<scheme>.png; the summary card's button by keyboard.
TestCase {
    id: testCase
    name: "AppUninstallPlanOverview"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: page

        Item {
            id: pageItem

            required property ShellViewModel model
            property alias overview: overview

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            AppUninstallerWorkspacePresenter {
                id: workspace
                uninstaller: pageItem.model.uninstaller
                localization: TestLocalization
                areaWidth: pageItem.width
                areaHeight: pageItem.height
            }
            Flickable {
                objectName: "overviewScroll"
                anchors.fill: parent
                anchors.margins: 20
                contentHeight: overview.implicitHeight
                clip: true

                AppUninstallPlanOverview {
                    id: overview
                    width: parent.width
                    workspace: workspace
                    uninstaller: pageItem.model.uninstaller
                    localization: TestLocalization
                    previewIssues: Text {
                        objectName: "previewIssuesContent"
                        text: "2 issues"
                        color: Theme.primaryLabel
                    }
                    additionalFiles: Text {
                        objectName: "additionalFilesContent"
                        text: "Show Additional Files"
                        color: Theme.primaryLabel
                    }
                }
            }
        }
    }

    function makePage(width, height, situation) {
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        AppUninstallerFixture.showOverviewPlan(viewModel, situation);
        // The overview stands where the plan column does, beside the inventory.
        const columnWidth = width - (width >= 1440 ? 400 : 336) - 40;
        const item = createTemporaryObject(page, testCase, {width: columnWidth, height: height,
                                                            model: viewModel});
        TestFrames.render(item);
        return item;
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found !== null, name);
        return found;
    }

    function blockNames(overview) {
        const names = [];
        const blocks = overview.presenter.blocks;
        for (let row = 0; row < blocks.rowCount(); ++row)
            names.push(blocks.data(blocks.index(row, 0), Qt.UserRole + 1));
        return names.join(",");
    }

    function test_situations_data() {
        const rows = [];
        for (const situation of ["groups", "dominant", "removed", "preview"])
            for (const size of [[1120, 720], [1440, 900]])
                for (const scheme of ["light", "dark"])
                    rows.push({tag: situation + "-" + size[0] + "-" + scheme,
                               situation: situation, width: size[0], height: size[1],
                               scheme: scheme});
        return rows;
    }

    function test_situations(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = makePage(row.width, row.height, row.situation);
        const overview = item.overview;
        verify(overview.visible);
        const removed = row.situation === "removed";
        compare(child(overview, "planAppName").text, removed ? "Gone" : "Tool");
        compare(child(overview, "heroEyebrow").text,
                removed ? "Removed App Leftovers" : "Installed App");
        compare(child(overview, "sizeLabel").text, removed ? "Removable Size" : "Detected Size");
        verify(child(overview, "nextStepCard").visible);
        verify(child(overview, "compositionCard").visible);
        compare(overview.presenter.compositionCells.count, removed ? 3 : 4);

        if (row.situation === "groups") {
            compare(blockNames(overview), "nextStep,composition,summaryCards");
            compare(child(overview, "planBadge").title, "Detected Data");
            compare(child(overview, "planVersion").text, "Version 2.1");
            compare(child(overview, "sizeFigure").text, "126\u00a0MB");
            compare(child(overview, "explanationTitle").text, "What to do next");
            compare(overview.presenter.summaryCards.count, 3);
            compare(child(overview, "severityTitle").text, "Removable Now");
            compare(child(overview, "severityMessage").text,
                    "2 files can move through preview and removal without extra review.");
            compare(overview.presenter.nextStepTiles.count, 2);
            compare(child(overview, "compositionBadge").title, "126\u00a0MB");
        } else if (row.situation === "dominant") {
            compare(blockNames(overview), "nextStep,summaryCards,composition");
            compare(child(overview, "explanationTitle").text, "Path to Full Removal");
            verify(child(overview, "heroMessage").text
                   .startsWith("The current safe step covers only 104\u00a0MB."));
            const summary = child(overview, "summaryCards");
            verify(summary.mapToItem(overview, 0, 0).y
                   < child(overview, "compositionCard").mapToItem(overview, 0, 0).y);
        } else if (row.situation === "preview") {
            compare(blockNames(overview), "nextStep,previewIssues,composition,summaryCards");
            compare(child(overview, "planBadge").title, "Preview Ready");
            compare(child(overview, "verifiedContext").text, "Verified for removal: 126\u00a0MB");
            compare(child(overview, "explanationTitle").text, "Ready to Remove");
            compare(child(overview, "previewIssuesContent").text, "2 issues");
        } else {
            compare(blockNames(overview), "nextStep,composition,summaryCards,additionalFiles");
            compare(child(overview, "sizeFigure").text, "42\u00a0MB");
            compare(child(overview, "foundFiles").text, "2 found files");
            compare(child(overview, "planPathLine").text, "Auto");
            verify(child(overview, "additionalFilesContent").visible);
        }
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-overview-" + row.tag
                             + ".png");
        Theme.appearancePreference = before;
    }

    // In the plan column a 1120 × 720 screen leaves at 150 % text, in French, the next step's
    // figures go below its explanation rather than squeeze it to a few words a line. Saved as
    // uninstaller-overview-narrow.png.
    function test_theNextStepOfANarrowColumnKeepsItsExplanationWide() {
        const viewModel = RootShellFixture.makeViewModel();
        AppUninstallerFixture.hideTips(viewModel);
        AppUninstallerFixture.showOverviewPlan(viewModel, "groups");
        const item = createTemporaryObject(page, testCase, {width: 432, height: 720,
                                                            model: viewModel});
        try {
            RootShellFixture.showInLanguage(viewModel, "fr");
            wait(50);
            TestFrames.render(item);
            const card = child(item.overview, "nextStepCard");
            const message = child(card, "explanationMessage");
            const tiles = child(card, "nextStepTiles");
            verify(message.width >= card.width / 2, "the explanation is " + message.width
                   + " wide in a card " + card.width + " wide");
            verify(tiles.mapToItem(card, 0, 0).y >= message.mapToItem(card, 0, message.height).y,
                   "the figures stand beside the explanation");
            compare(LayoutChecks.layoutFaults(card).join("\n"), "");
            grabImage(item).save(TestFolders.screenshotFolder + "/uninstaller-overview-narrow.png");
        } finally {
            RootShellFixture.showInLanguage(viewModel, "en");
        }
    }

    // The Review First card's button shows the review files with Space and hides them again
    // with Return, its title following the switch.
    function test_reviewFilesButtonByKeyboard() {
        const item = makePage(1440, 900, "groups");
        const model = item.model;
        compare(item.overview.presenter.summaryCards.count, 3);
        const reviewButton = child(item.overview, "summaryCardAction1");
        compare(reviewButton.text, "Show Review Files");
        reviewButton.forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(model.uninstaller.appUninstallIncludeCautionPaths);
        tryCompare(child(item.overview, "summaryCardAction1"), "text", "Hide Review Files");
        child(item.overview, "summaryCardAction1").forceActiveFocus();
        keyClick(Qt.Key_Return);
        verify(!model.uninstaller.appUninstallIncludeCautionPaths);
    }
}

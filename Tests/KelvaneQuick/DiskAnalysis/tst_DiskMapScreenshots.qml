import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The Disk Map tab in its states (sunburst and treemap, wide, compact and deep, its tip, loading,
// empty, no scan), in the light and the dark scheme, saved as disk-map-<state>-<scheme>.png in the build's
// screenshots folder.
TestCase {
    id: testCase
    name: "DiskMapScreenshots"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    Component {
        id: page

        Item {
            property alias tab: tab

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            DiskMapWorkspaceView {
                id: tab
                anchors.fill: parent
                anchors.margins: 12
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
        }
    }

    function test_drawsTheTab_data() {
        const states = [
            {state: "sunburst-wide", width: 1400, publish: "home"},
            {state: "treemap-wide", width: 1400, publish: "home", treemap: true},
            {state: "sunburst-deep", width: 1400, publish: "deep"},
            {state: "treemap-deep", width: 1400, publish: "deep", treemap: true},
            {state: "sunburst-compact", width: 900, publish: "home"},
            {state: "treemap-compact", width: 900, publish: "home", treemap: true},
            {state: "tip", width: 1400, publish: "home", tip: true},
            {state: "loading", width: 1400, publish: "loading"},
            {state: "empty", width: 1400, publish: "empty"},
            {state: "no-snapshot", width: 1400, publish: ""}
        ];
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const row of states)
                rows.push(Object.assign({tag: row.state + "-" + scheme, scheme: scheme}, row));
        }
        return rows;
    }

    function test_drawsTheTab(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = createTemporaryObject(page, testCase, {width: row.width, height: 900});
        const tab = item.tab;
        if (row.publish === "home")
            DiskMapFixture.publishHomeTree(tab.viewModel);
        else if (row.publish === "deep")
            DiskMapFixture.publishDeepTree(tab.viewModel);
        else if (row.publish === "empty")
            DiskMapFixture.publishEmptyTree(tab.viewModel);
        else if (row.publish === "loading")
            DiskMapFixture.publishPostProcessingPlaceholder(tab.viewModel);
        if (row.treemap)
            mouseClick(findChild(tab, "treemapOption"));
        if (row.tip) {
            DiskMapFixture.activateInspectTip(tab.viewModel);
            tryVerify(() => findChild(tab, "coachMarkCard").shown, 5000);
        } else if (row.publish === "deep") {
            tryVerify(() => tab.workspace.renderedElementCount > 0, 5000);
        } else if (row.publish === "home") {
            tryVerify(() => tab.workspace.renderedElementCount > 0, 5000);
            // A selected file and the pointer over the map, as a user inspecting it sees them.
            tab.workspace.selectPath(DiskMapFixture.homePath() + "/Downloads/debian-12.iso");
            const host = findChild(tab, "diskMapCanvasHost");
            mouseMove(host, host.width * 0.55, host.height * 0.35);
        }
        wait(400);
        TestFrames.render(item);
        const image = grabImage(item);
        compare(image.width, row.width);
        image.save(TestFolders.screenshotFolder + "/disk-map-" + row.tag + ".png");
        Theme.appearancePreference = before;
    }
}

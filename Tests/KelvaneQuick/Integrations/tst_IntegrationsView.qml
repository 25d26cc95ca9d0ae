import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages

// The Integrations screen in each state of the endpoint: its texts, banner, server card, the
// Copy button's enabling and the cards stacked when the row does not fit; no overlaps or cut-off
// texts at 1120×720 and 1440×900; screenshots integrations-<state>-<size>-<scheme>.png.
TestCase {
    id: testCase
    name: "IntegrationsView"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string token: "klmcp_0123456789abcdef0123456789abcdef0123456789abcdef01234567"

    Component {
        id: page

        Item {
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            IntegrationsView {
                id: view
                anchors.fill: parent
                anchors.margins: 18
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
        }
    }

    function makePage(width, height) {
        return createTemporaryObject(page, testCase, {width: width, height: height});
    }

    // The endpoint as each moment of its life leaves it.
    function arrange(view, state) {
        const viewModel = view.viewModel;
        if (state !== "noToken")
            IntegrationsFixture.setToken(viewModel, testCase.token);
        if (state === "enabled")
            IntegrationsFixture.showEndpoint(viewModel, true, false, 0,
                                             "MCP enabled. Server will start on app bootstrap.",
                                             "warning");
        if (state === "running")
            IntegrationsFixture.showEndpoint(viewModel, true, true, 7342,
                                             "Server running on 127.0.0.1:7342", "success");
        if (state === "failed")
            IntegrationsFixture.showEndpoint(viewModel, true, false, 0,
                                             "MCP startup failed: Failed to start MCP server: "
                                             + "Address already in use", "error");
        TestFrames.render(view);
    }

    function text(view, name) {
        const item = findChild(view, name);
        verify(item !== null, name);
        return item.text !== undefined ? item.text : item.value;
    }

    function test_eachStateShowsItsTexts_data() {
        return [
            {tag: "disabled", state: "disabled", status: "Disabled", server: "Server stopped",
             endpoint: "n/a", copy: false, banner: "MCP server is disabled.",
             mask: "klmcp_0123...234567"},
            {tag: "enabled", state: "enabled", status: "Enabled", server: "Server stopped",
             endpoint: "n/a", copy: true, banner: "MCP enabled. Server will start on app bootstrap.",
             mask: "klmcp_0123...234567"},
            {tag: "running", state: "running", status: "Running", server: "Server running",
             endpoint: "http://127.0.0.1:7342/mcp", copy: true,
             banner: "Server running on 127.0.0.1:7342", mask: "klmcp_0123...234567"},
            {tag: "failed", state: "failed", status: "Enabled", server: "Server stopped",
             endpoint: "n/a", copy: true,
             banner: "MCP startup failed: Failed to start MCP server: Address already in use",
             mask: "klmcp_0123...234567"},
            {tag: "noToken", state: "noToken", status: "Disabled", server: "Server stopped",
             endpoint: "n/a", copy: false, banner: "MCP server is disabled.",
             mask: "Token not generated yet"},
        ];
    }

    function test_eachStateShowsItsTexts(row) {
        const view = makePage(1440, 900).view;
        arrange(view, row.state);
        compare(view.presenter.runtimeStatusText, row.status);
        compare(text(view, "integrationsServerCard"), row.server);
        compare(text(view, "integrationsEndpointText"), row.endpoint);
        compare(findChild(view, "integrationsCopyButton").enabled, row.copy);
        verify(findChild(view, "integrationsRotateButton").enabled);
        const banner = findChild(view, "integrationsStatusBanner");
        verify(banner.visible);
        compare(banner.message, row.banner);
        compare(text(view, "integrationsMaskedToken"), row.mask);
        compare(text(view, "integrationsRateCard"), "60/min");
        compare(text(view, "integrationsLimitsRow"),
                "Rate limit: 60 requests/min · Default page limit: 50 · Maximum page limit: 200");
        compare(text(view, "integrationsPathPolicyRow"), "Generalized (recommended)");
    }

    function test_anEmptyStatusHidesTheBanner() {
        const view = makePage(1440, 900).view;
        IntegrationsFixture.showEndpoint(view.viewModel, false, false, 0, "", "info");
        verify(!findChild(view, "integrationsStatusBanner").visible);
    }

    function test_choosingThePolicyUpdatesPickerAndRow() {
        const view = makePage(1440, 900).view;
        arrange(view, "disabled");
        mouseClick(findChild(view, "integrationsPolicyRawRedacted"));
        compare(findChild(view, "integrationsPolicyPicker").currentIndex, 1);
        compare(text(view, "integrationsPathPolicyRow"), "Raw paths (home redacted)");
        compare(view.viewModel.mcp.mcpPathPolicy, "rawRedacted");
    }

    function test_cardsStackWhenNarrow_data() {
        return [{tag: "wide", width: 1440, inRow: true}, {tag: "narrow", width: 560, inRow: false}];
    }

    function test_cardsStackWhenNarrow(row) {
        const view = makePage(row.width, 900).view;
        arrange(view, "running");
        const cards = findChild(view, "integrationsMetricCards");
        compare(cards.inRow, row.inRow);
        const server = findChild(view, "integrationsServerCard");
        const rate = findChild(view, "integrationsRateCard");
        if (row.inRow)
            compare(rate.y, server.y);
        else
            verify(rate.y > server.y + server.height);
    }

    function test_layoutHasNoFaults_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const size of [[1120, 720], [1440, 900]]) {
                for (const state of ["disabled", "enabled", "running", "failed", "noToken"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
            }
        }
        return rows;
    }

    function test_layoutHasNoFaults(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        // The workspace's share of a window of that size, beside the sidebar.
        const item = makePage(row.width - 260, row.height - 60);
        arrange(item.view, row.state);
        wait(50);
        TestFrames.render(item);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        const image = grabImage(item);
        image.save(TestFolders.screenshotFolder + "/integrations-" + row.tag + ".png");
        if (row.width === 1120 && row.scheme === "light")
            Languages.verifyInLanguages(testCase, item, item.view.viewModel,
                                        "integrations-" + row.state + "-1120x720",
                                        RootShellFixture, TestFrames, TestFolders);
        Theme.appearancePreference = before;
    }
}

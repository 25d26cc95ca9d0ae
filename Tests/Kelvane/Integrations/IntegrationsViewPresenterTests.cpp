/*
 * Checks what IntegrationsViewPresenter shows for the values held by an McpSlice: status,
 * endpoint, tints, limits, path policy and labels. The tests set the slice's properties directly
 * and then read the presenter, so no server is started. One call goes the other way: choosePolicy
 * on the presenter changes the slice. The fixture must connect the presenter to a localizer and a
 * slice before anything is read from it.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/Integrations/IntegrationsViewPresenter.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Platform/InMemoryCredentialStore.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

class IntegrationsViewPresenterTests : public ::testing::Test {
protected:
    // The presenter gets pointers to its two neighbours. All members exist by the time this body
    // runs, and the presenter, declared last, is destroyed before what it points to.
    IntegrationsViewPresenterTests() {
        presenter.setLocalization(&localizer);
        presenter.setMcp(&slice);
    }

    // Declared first because both the localizer and the slice are initialised from it.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    Localizer localizer{lookup};
    // Settings and credentials live in memory, so nothing of the user's is read or written. "1" is
    // the app version, and the empty last value leaves out the clipboard writer.
    McpSlice slice{{lookup,
                    std::make_shared<InMemorySettings>(),
                    std::make_shared<InMemoryCredentialStore>(),
                    nullptr,
                    nullptr,
                    "1",
                    {}}};
    IntegrationsViewPresenter presenter;
};

TEST_F(IntegrationsViewPresenterTests, WhatEachEndpointStateShows) {
    // Four inputs, then what they must show. The cases separate the inputs: the summary and the
    // copy button follow the switch, the server value, tint and status follow running first, and
    // the banner is shown when the message is not empty.
    struct Case {
        const char* name;
        bool enabled;
        bool running;
        std::optional<std::uint16_t> port;
        QString message;
        QString status;
        QString summaryState;
        QString server;
        bool green;
        QString endpoint;
        bool copyEnabled;
        bool banner;
    };
    // The last case has the server still running after the switch went off: the status stays
    // "Running" with its endpoint shown, while copying is already disabled.
    const std::vector<Case> cases{
        {"disabled", false, false, std::nullopt, "MCP server is disabled.", "Disabled", "normal",
         "Server stopped", false, "n/a", false, true},
        {"enabled, not running", true, false, std::nullopt, "", "Enabled", "focused",
         "Server stopped", false, "n/a", true, false},
        {"running", true, true, 7342, "Server running on 127.0.0.1:7342", "Running", "focused",
         "Server running", true, "http://127.0.0.1:7342/mcp", true, true},
        {"running, just switched off", false, true, 51234, "x", "Running", "normal",
         "Server running", true, "http://127.0.0.1:51234/mcp", false, true},
    };
    for (const Case& state : cases) {
        // One slice serves all cases, so all four values are set each time and nothing carries
        // over from the case before. setMcpEnabled changes the value only; it does not start a
        // server.
        slice.setMcpEnabled(state.enabled);
        slice.setMcpServerRunning(state.running);
        slice.setMcpPort(state.port);
        slice.setMcpStatusMessage(state.message);
        EXPECT_EQ(presenter.runtimeStatusText(), state.status) << state.name;
        EXPECT_EQ(presenter.summaryState(), state.summaryState) << state.name;
        EXPECT_EQ(presenter.serverValue(), state.server) << state.name;
        // The fixture leaves the presenter in the light scheme, hence the light colour here.
        EXPECT_EQ(
            presenter.serverTint(),
            systemColor(state.green ? SystemColor::green : SystemColor::orange, ColorScheme::light))
            << state.name;
        EXPECT_EQ(presenter.endpointText(), state.endpoint) << state.name;
        EXPECT_EQ(presenter.copyEnabled(), state.copyEnabled) << state.name;
        EXPECT_EQ(presenter.bannerShown(), state.banner) << state.name;
    }
}

TEST_F(IntegrationsViewPresenterTests, RateLimitsAndPolicy) {
    EXPECT_EQ(presenter.rateValue(), "60/min");
    EXPECT_EQ(presenter.limitsText(),
              "Rate limit: 60 requests/min · Default page limit: 50 · Maximum page limit: 200");
    // Set on the slice and read from the presenter, which must show the new value rather than the
    // 60 it gave before.
    slice.setMcpRateLimitPerMinute(600);
    EXPECT_EQ(presenter.rateValue(), "600/min");
    EXPECT_EQ(presenter.policyIndex(), 0);
    EXPECT_EQ(presenter.pathPolicyLabel(), "Generalized (recommended)");

    // Made only now, so the signals counted are those of choosePolicy. One is enough; several are
    // accepted.
    QSignalSpy outputs(&presenter, &IntegrationsViewPresenter::outputsChanged);
    presenter.choosePolicy(1);
    EXPECT_EQ(presenter.policyIndex(), 1);
    EXPECT_EQ(presenter.pathPolicyLabel(), "Raw paths (home redacted)");
    EXPECT_GE(outputs.count(), 1);
    // No policy has index 7: the call is ignored and the choice made before it stays.
    presenter.choosePolicy(7);
    EXPECT_EQ(slice.mcpPathPolicy(), "rawRedacted");
}

TEST_F(IntegrationsViewPresenterTests, TextsComeFromTheLookupAndFollowTheScheme) {
    const QVariantMap labels = presenter.labels();
    EXPECT_EQ(labels.value("title").toString(), "Integrations");
    EXPECT_EQ(labels.value("copy").toString(), "Copy Client Config Snippet");
    EXPECT_TRUE(labels.value("subtitle").toString().contains("this computer"));
    EXPECT_FALSE(labels.value("subtitle").toString().contains("Mac"));
    // Read before the scheme changes, to have something to compare the dark tint with.
    const QColor light = presenter.mintTint();
    presenter.setDark(true);
    EXPECT_NE(presenter.mintTint(), light);
    // Orange because no server is running; the scheme changes the shade, not the meaning.
    EXPECT_EQ(presenter.serverTint(), systemColor(SystemColor::orange, ColorScheme::dark));
}

} // namespace
} // namespace kelvane

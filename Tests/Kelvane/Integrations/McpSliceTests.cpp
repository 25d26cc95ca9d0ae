/*
 * Drives McpSlice through loading, switching, token rotation, policy changes and status texts,
 * with settings and credentials in memory. The slice hands blocking work to the background and
 * takes the outcome back through the Qt event loop, so a test calls settle() before it checks such
 * a result. Most tests run against FakeServer, whose recorded calls show the order of starts and
 * stops and the token of each start; two use a real server on the loopback interface. A derived
 * fixture repeats the failure texts with the installed translations and a change of language.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/NoLocalizationTable.h"
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/MCPServerControlling.h"
#include "MCPServer/MCPServerError.h"
#include "MCPServer/MCPTokenFactory.h"
#include "Platform/InMemoryCredentialStore.h"
#include "Support/FileSystemError.h"
#include "Support/InMemorySettings.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cerrno>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Tone = KLFeedbackTone;

/// Records every call; a start fails to bind with the error number `failure` when one is set.
class FakeServer final : public MCPServerControlling {
public:
    // Opens no socket: the port asked for is reported back as the port in use. The call is
    // recorded before the failure is thrown, so a failed start counts as a call too.
    MCPServerRuntimeSnapshot start(const MCPServerConfiguration& configuration) override {
        const std::lock_guard lock(mutex);
        calls.push_back("start " + configuration.token);
        configurations.push_back(configuration);
        // Thrown before the snapshot is touched, which therefore keeps what it held before the
        // attempt.
        if (failure)
            throw MCPServerError::failedToBind(*failure);
        // Starting from an empty snapshot clears an error number left by a test or an earlier run.
        snapshot = MCPServerRuntimeSnapshot();
        snapshot.isRunning = true;
        snapshot.state = "running";
        snapshot.port = configuration.port;
        snapshot.endpointPath = configuration.endpointPath;
        snapshot.statusMessage =
            "Server running on 127.0.0.1:" + std::to_string(configuration.port);
        return snapshot;
    }
    void stop() override {
        const std::lock_guard lock(mutex);
        calls.push_back("stop");
        snapshot = {};
    }
    MCPServerRuntimeSnapshot currentRuntimeSnapshot() const override {
        // The lock is taken in a const method, which is why the mutex is mutable. The caller gets
        // a copy.
        const std::lock_guard lock(mutex);
        return snapshot;
    }

    // Guards the fields against calls made from the slice's background work. The tests touch the
    // fields without it, so they have to settle() first or do so before the slice is loaded.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<MCPServerConfiguration> configurations;
    // An errno value. It stays set, so each later start fails as well until a test clears it.
    std::optional<int> failure;
    MCPServerRuntimeSnapshot snapshot;
};

class McpSliceTests : public ::testing::Test {
protected:
    // Without an argument there is no translation table and the texts are English; the Russian
    // fixture passes the installed catalogue instead.
    explicit McpSliceTests(
        LocalizationLookup::CatalogueSource tables = testing::noLocalizationTable)
        : localization("en_US", std::move(tables)) {}

    std::unique_ptr<McpSlice> makeSlice(std::uint16_t port = McpSlice::mcpDefaultPort,
                                        McpSlice::ServerFactory factory = {}) {
        // An empty factory means the fake. The lambda reads `server` when the slice asks for one,
        // not when the slice is made, and counts each request in serversMade.
        if (!factory)
            factory = [this](std::shared_ptr<KelvaneMCPRouter> router) {
                ++serversMade;
                routers.push_back(router);
                return server;
            };
        // "2.0.0" is the app version expected in the configuration later on. Copied text goes to
        // the clipboard vector instead of the system clipboard.
        return std::make_unique<McpSlice>(
            McpSlice::Dependencies{localization, settings, credentials, nullptr, nullptr, "2.0.0",
                                   [this](const std::string& text) { clipboard.push_back(text); },
                                   std::move(factory), port});
    }

    /// Lets every blocking call return and its outcome land, including the ones it issues.
    static void settle(McpSlice& slice) {
        // An outcome handled in processEvents may issue another blocking call, which the next
        // round waits for. Six rounds cover the chains used here, such as the stop and start of a
        // rotation; a longer chain would need more.
        for (int round = 0; round < 6; ++round) {
            slice.waitForBackgroundWork();
            QCoreApplication::processEvents();
        }
    }

    // Returns a slice whose settings and token have been read, or made on a first launch. What a
    // test wants found at load, such as a stored value or a store failure, must be set up before
    // this call.
    std::unique_ptr<McpSlice> loaded() {
        auto slice = makeSlice();
        slice->loadMCPSettings();
        settle(*slice);
        return slice;
    }

    // Asks the store rather than the slice, so the two can be compared. The store has to be
    // available.
    std::string storedToken() { return credentials->read(McpSlice::mcpTokenDefaultsKey).secret(); }

    LocalizationLookup localization;
    // Shared with the slice, so a test can look at what it wrote. Replacing one of these pointers
    // affects only slices made afterwards.
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    std::shared_ptr<InMemoryCredentialStore> credentials =
        std::make_shared<InMemoryCredentialStore>();
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    // Kept so a test can check that the router has the same token as the server.
    std::vector<std::shared_ptr<KelvaneMCPRouter>> routers;
    int serversMade = 0;
    std::vector<std::string> clipboard;
};

TEST_F(McpSliceTests, StoredSettingsAreNormalisedAndWrittenBack) {
    struct Case {
        std::optional<std::int64_t> rate;
        std::optional<std::string> policy;
        std::int64_t loadedRate;
        QString loadedPolicy;
    };
    // A rate of 0 or less counts as not set and becomes 60; others are brought into the range 10
    // to 600, so 5 gives 10 and 1000 gives 600. Policy names are matched with their case:
    // "RawRedacted" and "rawredacted" both fall back to "generalized".
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, 60, "generalized"}, {0, "rawRedacted", 60, "rawRedacted"},
        {-4, "RawRedacted", 60, "generalized"},          {5, "other", 10, "generalized"},
        {10, "generalized", 10, "generalized"},          {600, "", 600, "generalized"},
        {1000, "rawredacted", 600, "generalized"},
    };
    for (const Case& input : cases) {
        // New settings for each case, since loading writes the normalised values back and the next
        // case would find them.
        settings = std::make_shared<InMemorySettings>();
        if (input.rate)
            settings->setInteger(std::string(McpSlice::mcpRateLimitDefaultsKey), *input.rate);
        if (input.policy)
            settings->setString(std::string(McpSlice::mcpPathPolicyDefaultsKey), *input.policy);
        const auto slice = loaded();
        EXPECT_EQ(slice->mcpRateLimitPerMinute(), input.loadedRate) << input.rate.value_or(-99);
        EXPECT_EQ(slice->mcpPathPolicy(), input.loadedPolicy);
        // The corrected value replaces the stored one, so the settings and the slice agree after a
        // load.
        EXPECT_EQ(settings->integerForKey(std::string(McpSlice::mcpRateLimitDefaultsKey)),
                  input.loadedRate);
        EXPECT_EQ(settings->stringForKey(std::string(McpSlice::mcpPathPolicyDefaultsKey)),
                  input.loadedPolicy.toStdString());
    }
}

// The token is made at load even though the switch is off; the server itself waits for the switch.
TEST_F(McpSliceTests, FirstLaunchMakesAndStoresATokenAndStartsNothing) {
    const auto slice = loaded();
    EXPECT_FALSE(slice->mcpEnabled());
    EXPECT_EQ(slice->mcpToken().size(), MCPTokenFactory::tokenLength);
    EXPECT_EQ(storedToken(), slice->mcpToken());
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP server is disabled.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::info);
    EXPECT_EQ(serversMade, 0);
    EXPECT_FALSE(settings->boolForKey(std::string(McpSlice::mcpEnabledDefaultsKey)));
    // The token stays out of the settings file.
    for (const std::string_view key :
         {McpSlice::mcpEnabledDefaultsKey, McpSlice::mcpPathPolicyDefaultsKey,
          McpSlice::mcpRateLimitDefaultsKey})
        EXPECT_NE(settings->stringForKey(std::string(key)), slice->mcpToken());
    // Not even an empty value under the token's key: the credential store is the only place it is
    // written.
    EXPECT_FALSE(settings->value(std::string(McpSlice::mcpTokenDefaultsKey)));
}

TEST_F(McpSliceTests, EnablingStartsWithTheConfigurationAndShowsTheServersText) {
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_TRUE(settings->boolForKey(std::string(McpSlice::mcpEnabledDefaultsKey)));
    EXPECT_TRUE(slice->mcpServerRunning());
    // The default port, which makeSlice passes on and the fake echoes in its snapshot.
    EXPECT_EQ(slice->mcpPort(), 7342);
    EXPECT_EQ(slice->mcpStatusMessage(), "Server running on 127.0.0.1:7342");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::success);
    // Ends the test if there is no entry, because the next line takes the first one.
    ASSERT_EQ(server->configurations.size(), 1u);
    const MCPServerConfiguration& used = server->configurations[0];
    EXPECT_EQ(used.token, slice->mcpToken());
    EXPECT_EQ(used.port, 7342);
    EXPECT_EQ(used.maxRequestBodyBytes, 1'000'000);
    EXPECT_EQ(used.maxResponseBodyBytes, 1'000'000);
    EXPECT_EQ(used.apiVersion, "1.0.0");
    EXPECT_EQ(used.serverVersion, "0.1.0");
    EXPECT_EQ(used.serverName, "Kelvane MCP");
    EXPECT_EQ(used.appVersion, "2.0.0");

    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_EQ(server->calls.size(), 1u) << "the value it has already does nothing";

    // Switching off clears the port, and the next switch-on must reuse the server already made
    // instead of asking the factory again.
    slice->setMCPEnabled(false);
    settle(*slice);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP server stopped.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::info);
    EXPECT_FALSE(slice->mcpPort());
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_EQ(serversMade, 1) << "router and server are made once";
}

TEST_F(McpSliceTests, AFailedStartShowsTheServersDescription) {
    // Only the number is given to the fake; the words "address already in use" are the slice's own
    // text for it.
    server->failure = EADDRINUSE;
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_FALSE(slice->mcpServerRunning());
    EXPECT_FALSE(slice->mcpPort());
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP startup failed: address already in use");
}

// Runs with the installed translations and Russian chosen from the start, so that texts are first
// shown in Russian and then switched to German.
class McpSliceInRussianTests : public McpSliceTests {
protected:
    McpSliceInRussianTests() : McpSliceTests(installedLocalizationCatalogue) {
        localization.applyInterfaceLanguage("ru");
    }
};

// The system's and the credential store's messages are English whatever the interface says:
// each failure is worded in the interface language, again after a change of language.
TEST_F(McpSliceInRussianTests, FailuresOfTheStoreAndTheServerReadInTheInterfaceLanguage) {
    // The path in the expected texts. It is only named in error values, and nothing is opened
    // there.
    const std::string secret = "/home/mira/.local/share/Kelvane/secrets/kelvane.mcp.token.v1";
    const std::string unreadRussian = "Не удалось прочитать токен MCP из хранилища учётных "
                                      "данных, поэтому сервер остаётся остановленным: ";
    const std::string unreadGerman = "Das MCP-Token konnte nicht aus dem Anmeldedatenspeicher "
                                     "gelesen werden, daher bleibt der Server gestoppt: ";
    // Works in two steps: the error is wrapped at once, and the returned function puts it into the
    // store later. It captures `this`, so it reaches the store that the loop below has just made,
    // not the one in place while the table is built.
    const auto unreadable = [this](const CredentialStoreError& error) {
        return [this, failure = std::make_exception_ptr(error)] {
            credentials->setUnavailable(failure);
        };
    };
    // Enough for the unreadable cases: the load has already failed, and the refresh must leave its
    // reason in place.
    const auto refresh = [](McpSlice& slice) { slice.refreshMCPStatus(); };
    // `fail` prepares the failure before the slice is loaded, `act` then does what brings the
    // message up.
    const struct {
        std::function<void()> fail;
        std::function<void(McpSlice&)> act;
        std::string russian;
        std::string german;
    } cases[] = {
        {[&] { server->failure = EADDRINUSE; }, [](McpSlice& slice) { slice.setMCPEnabled(true); },
         "Не удалось запустить MCP: адрес уже используется",
         "MCP-Start fehlgeschlagen: Adresse wird bereits verwendet"},
        {[&] {
             // The token made at load cannot be saved. With the switch off this goes unreported;
             // switching on tries again and gives the reason, here EACCES with the path.
             credentials->setSaveFailure(
                 std::make_exception_ptr(FileSystemError("open", secret, EACCES)));
         },
         [](McpSlice& slice) { slice.setMCPEnabled(true); },
         "Не удалось сохранить токен MCP в хранилище учётных данных, поэтому сервер остаётся "
         "остановленным: " +
             secret + " — доступ запрещён.",
         "Das MCP-Token konnte nicht im Anmeldedatenspeicher gespeichert werden, daher bleibt der "
         "Server gestoppt: " +
             secret + " — Zugriff verweigert."},
        {unreadable(CredentialStoreError::keyringLocked()), refresh,
         unreadRussian + "связка ключей заблокирована",
         unreadGerman + "der Schlüsselbund ist gesperrt"},
        {unreadable(CredentialStoreError::secretOfAnotherUser(secret)), refresh,
         unreadRussian + secret + " принадлежит другому пользователю",
         unreadGerman + secret + " gehört einem anderen Benutzer"},
        {unreadable(CredentialStoreError::secretNotRegularFile(secret)), refresh,
         unreadRussian + secret + " не является обычным файлом",
         unreadGerman + secret + " ist keine reguläre Datei"},
        {unreadable(CredentialStoreError::secretIsSymbolicLink(secret)), refresh,
         unreadRussian + secret + " — символическая ссылка, по которой Kelvane не переходит",
         unreadGerman + secret + " ist ein symbolischer Link, dem Kelvane nicht folgt"},
        {[] {},
         [this](McpSlice& slice) {
             // The server has to be started and settled first, because a start replaces the
             // snapshot and would wipe the failure set below.
             slice.setMCPEnabled(true);
             settle(slice);
             server->snapshot.state = "failed";
             server->snapshot.lastErrorNumber = EACCES;
             slice.refreshMCPStatus();
         },
         "Сбой сервера: доступ запрещён", "Serverfehler: Zugriff verweigert"},
    };
    for (const auto& testCase : cases) {
        // The previous case ended in German.
        localization.applyInterfaceLanguage("ru");
        // All three are replaced before `fail` runs, since it acts on the current ones, and before
        // the slice is made, since that takes them over.
        settings = std::make_shared<InMemorySettings>();
        credentials = std::make_shared<InMemoryCredentialStore>();
        server = std::make_shared<FakeServer>();
        testCase.fail();
        const auto slice = loaded();
        testCase.act(*slice);
        settle(*slice);
        EXPECT_EQ(slice->mcpStatusMessage().toStdString(), testCase.russian);
        // Nothing is refreshed or settled after the change: the slice must reword the message it
        // already shows, which requires it to keep the failure and not just its text.
        localization.applyInterfaceLanguage("de");
        EXPECT_EQ(slice->mcpStatusMessage().toStdString(), testCase.german);
    }
}

// The token row stands for a token the keyring kept locked: it too reads in the language chosen
// after it was shown.
TEST_F(McpSliceInRussianTests, TheRowOfATokenTheKeyringKeepsFollowsTheLanguage) {
    // Set before loading, so the slice learns at load that the token is unreadable, which is
    // different from having none.
    credentials->setUnavailable("the keyring is locked");
    const auto slice = loaded();
    EXPECT_EQ(slice->maskedMCPToken().toStdString(), "Не удаётся прочитать токен из связки ключей");
    localization.applyInterfaceLanguage("de");
    EXPECT_EQ(slice->maskedMCPToken().toStdString(),
              "Token kann nicht aus dem Schlüsselbund gelesen werden");
}

// Showing the Integrations screen refreshes the status; after a failed start it still says why
// the server is not running, not a bare "Server stopped".
TEST_F(McpSliceTests, AFailedServerNamesNoEndpointAndKeepsItsReasonOnRefresh) {
    server->failure = EADDRINUSE;
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    // As the real server keeps it after a failed bind: the port it tried, its listener closed
    // again ("stopped") and the error, not running.
    server->snapshot.state = "stopped";
    // The snapshot names a port although nothing listens on it. The slice must go by isRunning and
    // show none.
    server->snapshot.port = 7342;
    server->snapshot.lastErrorNumber = EADDRINUSE;
    slice->refreshMCPStatus();
    settle(*slice);
    EXPECT_FALSE(slice->mcpPort());
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    // Worded "Server failed" because the reason now comes from the snapshot; the failed start
    // itself reads "MCP startup failed".
    EXPECT_EQ(slice->mcpStatusMessage().toStdString(), "Server failed: address already in use");
}

TEST_F(McpSliceTests, RefreshToneFollowsTheSnapshotAndTheSwitch) {
    struct Case {
        bool running;
        std::optional<int> lastErrorNumber;
        bool enabled;
        Tone tone;
    };
    // The order of precedence: running gives success even with the switch off, then an error
    // number gives error, and only without either does the switch decide between warning and info.
    for (const Case& input : std::vector<Case>{{true, std::nullopt, false, Tone::success},
                                               {false, ECONNREFUSED, true, Tone::error},
                                               {false, std::nullopt, true, Tone::warning},
                                               {false, std::nullopt, false, Tone::info}}) {
        MCPServerRuntimeSnapshot snapshot;
        snapshot.isRunning = input.running;
        snapshot.lastErrorNumber = input.lastErrorNumber;
        EXPECT_EQ(McpSlice::toneOfSnapshot(snapshot, input.enabled), input.tone);
    }

    const auto slice = loaded();
    // No server has been made yet, so there is no call to wait for and the message can be checked
    // at once.
    slice->refreshMCPStatus();
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP server is disabled.");
    // Sets the value without starting a server, unlike setMCPEnabled. That is how the test reaches
    // "enabled but not running".
    slice->setMcpEnabled(true);
    slice->refreshMCPStatus();
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP is enabled but server is not running.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::warning);
}

TEST_F(McpSliceTests, RotationStoresTheNewTokenAndRestartsOnlyARunningEndpoint) {
    const auto slice = loaded();
    const std::string first = slice->mcpToken();
    // The first rotation happens with the server off: the token is replaced and stored, and no
    // server is made for it.
    slice->rotateMCPToken();
    settle(*slice);
    const std::string second = slice->mcpToken();
    EXPECT_NE(second, first);
    EXPECT_EQ(storedToken(), second);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP token rotated. Old token is no longer valid.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::success);
    EXPECT_EQ(serversMade, 0);

    slice->setMCPEnabled(true);
    settle(*slice);
    slice->rotateMCPToken();
    settle(*slice);
    const std::string third = slice->mcpToken();
    // The stop has to come between the two starts: the server takes its token from the
    // configuration it is started with, so the old one is served until then.
    EXPECT_EQ(server->calls,
              (std::vector<std::string>{"start " + second, "stop", "start " + third}));
    // The router holds a configuration of its own, which must move to the new token along with the
    // server's.
    EXPECT_EQ(routers[0]->currentConfiguration().token, third);
    EXPECT_TRUE(slice->mcpServerRunning());
    EXPECT_EQ(slice->mcpPort(), 7342);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP token rotated. Old token is no longer valid.")
        << "the restart keeps the rotation's message";
    EXPECT_EQ(slice->mcpStatusTone(), Tone::success);
}

TEST_F(McpSliceTests, PolicyChangesPersistAndRestartButTheSamePolicyDoesNothing) {
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    // Counted from here on, after the load and the switch-on have written their settings.
    int writes = 0;
    const auto observation =
        settings->observeAllKeys([&](const std::string&, const auto&) { ++writes; });
    // Neither the policy already in use nor an unknown name may write a setting or restart the
    // server.
    slice->setMCPPathPolicyNamed("generalized");
    slice->setMCPPathPolicyNamed("noSuchPolicy");
    settle(*slice);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(server->calls.size(), 1u);

    slice->setMCPPathPolicyNamed("rawRedacted");
    settle(*slice);
    EXPECT_EQ(settings->stringForKey(std::string(McpSlice::mcpPathPolicyDefaultsKey)),
              "rawRedacted");
    // The policy reaches the server through a second start, so two configurations are expected,
    // with a stop between them.
    ASSERT_EQ(server->configurations.size(), 2u);
    EXPECT_EQ(server->configurations[1].pathPolicy, MCPPathPolicy::rawRedacted);
    EXPECT_EQ(server->calls[1], "stop");
}

TEST_F(McpSliceTests, MaskSnippetAndCopy) {
    const QString none = "none";
    const std::string token = "klmcp_0123456789abcdef0123456789abcdef0123456789abcdef01234567";
    EXPECT_EQ(McpSlice::maskedToken("", none), none);
    // The first 10 characters, three dots and the last 6, which makes the 19 checked on the next
    // line.
    EXPECT_EQ(McpSlice::maskedToken(token, none), "klmcp_0123...234567");
    EXPECT_EQ(McpSlice::maskedToken(token, none).size(), 19);
    EXPECT_EQ(McpSlice::maskedToken("short", none), "short...short");

    // Not loaded, so the slice has no token: copying must leave the clipboard alone and say why.
    const auto slice = makeSlice();
    EXPECT_EQ(slice->maskedMCPToken(), "Token not generated yet");
    slice->copyMCPClientConfigSnippet();
    EXPECT_TRUE(clipboard.empty());
    EXPECT_EQ(slice->mcpStatusMessage(), "Generate token before copying config snippet.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::warning);

    // Puts the token into the slice only; the store is not involved here.
    slice->setMcpToken(token);
    EXPECT_EQ(slice->maskedMCPToken(), "klmcp_0123...234567");
    // Compared as a whole, spaces and line breaks included, because users paste it into a client's
    // configuration. No server is running, so the address uses the configured port 7342.
    const std::string expected = "{\n"
                                 "  \"mcpServers\": {\n"
                                 "    \"kelvane\": {\n"
                                 "      \"transport\": \"streamable_http\",\n"
                                 "      \"url\": \"http://127.0.0.1:7342/mcp\",\n"
                                 "      \"headers\": {\n"
                                 "        \"Authorization\": \"Bearer " +
                                 token +
                                 "\"\n"
                                 "      }\n"
                                 "    }\n"
                                 "  }\n"
                                 "}";
    EXPECT_EQ(slice->mcpClientConfigSnippet(), expected);
    // Once a port is known it takes the place of the configured one, so the snippet names where
    // the server really listens.
    slice->setMcpPort(51000);
    slice->copyMCPClientConfigSnippet();
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_NE(clipboard[0].find("\"url\": \"http://127.0.0.1:51000/mcp\""), std::string::npos);
    EXPECT_EQ(slice->mcpStatusMessage(), "Client config snippet copied to clipboard.");
    EXPECT_EQ(slice->mcpStatusTone(), Tone::success);
}

TEST_F(McpSliceTests, AnUnavailableStoreAtLoadMakesNoTokenAndKeepsTheServerStopped) {
    // The token is saved while the store still works, then the store is locked. The slice must be
    // able to tell "cannot be read" from "not there": making a new token would overwrite this one.
    credentials->save(McpSlice::mcpTokenDefaultsKey, "klmcp_kept");
    settings->setBool(std::string(McpSlice::mcpEnabledDefaultsKey), true);
    credentials->setUnavailable("the keyring is locked");
    auto slice = makeSlice();
    // The stored switch is on, so the callback really does try to start. Neither the refresh nor
    // the start may replace the reason the load failed with.
    slice->loadMCPSettings([&] {
        slice->refreshMCPStatus();
        slice->startMCPServerIfEnabled();
    });
    settle(*slice);
    EXPECT_TRUE(slice->mcpToken().empty());
    EXPECT_EQ(serversMade, 0);
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    EXPECT_EQ(slice->mcpStatusMessage(),
              "The MCP token could not be read from the credential store, so the server stays "
              "stopped: the keyring is locked");
    EXPECT_EQ(slice->maskedMCPToken(), "Token cannot be read from the keyring")
        << "the token is kept in the locked keyring, not missing";
    // The store must answer again before storedToken() can read it.
    credentials->setUnavailable(std::nullopt);
    EXPECT_EQ(storedToken(), "klmcp_kept") << "nothing was saved over it";
}

TEST_F(McpSliceTests, ARotationWhoseTokenCannotBeSavedKeepsTheOldToken) {
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    const std::string old = slice->mcpToken();
    // Set after the start, so the load and the first start go well and only the rotation's save
    // fails.
    credentials->setUnavailable("disk full");
    slice->rotateMCPToken();
    settle(*slice);
    // The new token is saved before it is put to use. When that fails, the slice, the router and
    // the running server all stay on the old one, with no restart.
    EXPECT_EQ(slice->mcpToken(), old);
    EXPECT_EQ(routers[0]->currentConfiguration().token, old);
    EXPECT_EQ(server->calls.size(), 1u);
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    EXPECT_EQ(slice->mcpStatusMessage(),
              "The new MCP token could not be saved, so the old token stays in use: disk full");
}

// A Secret Service without a default keyring answers reads but refuses every save: a token that
// is not kept would stop working at the next start, so none is shown or served.
TEST_F(McpSliceTests, ATokenThatCannotBeSavedIsNeitherShownNorServed) {
    // Only saving fails. Reading still works and finds no token, so the load goes on to make one
    // and then cannot keep it.
    credentials->setSaveFailure("the Secret Service has no default keyring");
    const auto slice = loaded();
    EXPECT_TRUE(slice->mcpToken().empty());
    EXPECT_EQ(slice->maskedMCPToken(), "Token not generated yet");
    // With the switch off the failed save is not reported; the reason appears once a server is
    // wanted.
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP server is disabled.");

    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_TRUE(slice->mcpToken().empty());
    EXPECT_EQ(serversMade, 0);
    EXPECT_FALSE(slice->mcpServerRunning());
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    const QString notSaved = "The MCP token could not be saved in the credential store, so the "
                             "server stays stopped: the Secret Service has no default keyring";
    EXPECT_EQ(slice->mcpStatusMessage(), notSaved);
    // The Integrations screen refreshes the status as it appears: the reason stays.
    slice->refreshMCPStatus();
    settle(*slice);
    EXPECT_EQ(slice->mcpStatusMessage(), notSaved);
    // With no old token to fall back on, the rotation gives this message and not the one saying
    // that the old token stays in use.
    slice->rotateMCPToken();
    settle(*slice);
    EXPECT_TRUE(slice->mcpToken().empty());
    EXPECT_EQ(slice->mcpStatusMessage(), notSaved);

    // Once the store keeps it, the next switch-on serves the very token it holds.
    credentials->setSaveFailure(std::nullopt);
    // Off first, because setting the value the switch already has does nothing and would not try
    // again.
    slice->setMCPEnabled(false);
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_TRUE(slice->mcpServerRunning());
    EXPECT_FALSE(slice->mcpToken().empty());
    EXPECT_EQ(storedToken(), slice->mcpToken());
    // Exactly one start in the whole test: the earlier attempts never reached the server.
    ASSERT_EQ(server->configurations.size(), 1u);
    EXPECT_EQ(server->configurations[0].token, storedToken());
}

TEST_F(McpSliceTests, AStopIssuedBeforeALaterStartDoesNotOverwriteIt) {
    const auto slice = loaded();
    slice->setMCPEnabled(true);
    settle(*slice);
    std::vector<QString> shown;
    QObject::connect(slice.get(), &McpSlice::mcpStatusMessageChanged, slice.get(),
                     [&] { shown.push_back(slice->mcpStatusMessage()); });
    // Issued back to back without settling, so the outcomes of the stop and the refresh arrive
    // when a later start has already been asked for. They must be dropped, though the stop itself
    // is still carried out before the start.
    slice->stopMCPServer();
    slice->refreshMCPStatus();
    slice->startMCPServerIfEnabled();
    settle(*slice);
    // The start's own outcome causes no change either, since its text equals the one shown before
    // the stop.
    EXPECT_EQ(shown, std::vector<QString>{}) << "neither the stop's nor the refresh's outcome";
    EXPECT_EQ(server->calls, (std::vector<std::string>{"start " + slice->mcpToken(), "stop",
                                                       "start " + slice->mcpToken()}));
    EXPECT_TRUE(slice->mcpServerRunning());
    EXPECT_EQ(slice->mcpStatusMessage(), "Server running on 127.0.0.1:7342");
}

TEST_F(McpSliceTests, APortHeldByAnotherProgramFailsUntilSwitchedOnAgainOnceFree) {
    // Occupies a port the way another program would. The address is left with port 0, so the
    // system picks a free one and the test does not depend on a fixed number.
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t length = sizeof address;
    // Reads back the port the system picked; it is in network byte order, hence ntohs.
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::uint16_t port = ntohs(address.sin_port);

    // Uses the real server, so `server`, `routers` and serversMade of the fixture play no part
    // here.
    auto slice = makeSlice(port, McpSlice::loopbackServer);
    slice->loadMCPSettings();
    settle(*slice);
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_FALSE(slice->mcpServerRunning());
    EXPECT_FALSE(slice->mcpPort());
    EXPECT_EQ(slice->mcpStatusTone(), Tone::error);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP startup failed: address already in use");
    // The refresh asks the real server, which has just failed to bind, and must not bring a port
    // back.
    slice->refreshMCPStatus();
    settle(*slice);
    EXPECT_FALSE(slice->mcpPort()) << "the endpoint line stays unavailable";

    ::close(holder);
    // Freeing the port starts nothing by itself. The switch has to go off and on again, since
    // setting it to the value it has does nothing.
    slice->setMCPEnabled(false);
    slice->setMCPEnabled(true);
    settle(*slice);
    EXPECT_TRUE(slice->mcpServerRunning());
    EXPECT_EQ(slice->mcpPort(), port);
    EXPECT_EQ(slice->mcpStatusMessage().toStdString(),
              "Server running on 127.0.0.1:" + std::to_string(port));
    // Stops the listener and waits for it, so the port is released before the slice goes away.
    slice->setMCPEnabled(false);
    settle(*slice);
}

TEST_F(McpSliceTests, TheRealServerStartsThroughTheSliceAndStops) {
    // Port 0 lets the system choose, so the slice has to report the port actually bound and not
    // the one it was configured with.
    auto slice = makeSlice(0, McpSlice::loopbackServer);
    slice->loadMCPSettings();
    settle(*slice);
    slice->setMCPEnabled(true);
    settle(*slice);
    // Ends the test if there is no port, because the following lines dereference it.
    ASSERT_TRUE(slice->mcpPort());
    EXPECT_NE(*slice->mcpPort(), 0);
    EXPECT_EQ(slice->mcpStatusMessage().toStdString(),
              "Server running on 127.0.0.1:" + std::to_string(*slice->mcpPort()));
    slice->setMCPEnabled(false);
    settle(*slice);
    EXPECT_EQ(slice->mcpStatusMessage(), "MCP server stopped.");
}

} // namespace
} // namespace kelvane

#include "Kelvane/App/CrashReportingBootstrap.h"
#include "Kelvane/SettingsSlice/CrashReportingSwitch.h"
#include "Platform/CrashReportingClient.h"
#include "Support/InMemorySettings.h"
#include "Support/SettingsPropertyList.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using namespace CrashReportingBootstrap;
using namespace CrashReportingSwitch;

void writeSideFile(const std::string& folder, const std::string& dsn) {
    std::filesystem::create_directories(folder + "/AppStore");
    testing::writeRawFile(folder + "/AppStore/Info.plist",
                          SettingsPropertyList::toXml({{"SentryDSN", dsn}}));
}

AppBundle bundleWith(SettingsValue::Dictionary info) {
    AppBundle bundle;
    bundle.infoDictionary = std::move(info);
    return bundle;
}

TEST(CrashReportingBootstrapTests, EndpointComesFromTheEnvironmentTheBundleOrTheSideFile) {
    testing::TemporaryFolder root;
    writeSideFile(root.path() + "/side", " https://k@side.example/3 \n");
    const std::vector<std::string> folders{root.path() + "/empty", root.path() + "/side"};
    const AppBundle withKey = bundleWith({{"SentryDSN", "https://k@bundle.example/2"}});

    EXPECT_EQ(
        resolveDSN(withKey,
                   testing::fakeEnvironment({{"KELVANE_SENTRY_DSN", " https://k@env.example/1\n"}}),
                   folders),
        "https://k@env.example/1");
    EXPECT_EQ(
        resolveDSN(withKey, testing::fakeEnvironment({{"KELVANE_SENTRY_DSN", " \n\t"}}), folders),
        "https://k@bundle.example/2");
    EXPECT_EQ(resolveDSN(bundleWith({{"SentryDSN", "  "}}), testing::fakeEnvironment({}), folders),
              "https://k@side.example/3");
    EXPECT_EQ(resolveDSN(bundleWith({{"SentryDSN", 42}}), testing::fakeEnvironment({}),
                         std::vector<std::string>{root.path() + "/empty"}),
              std::nullopt);
}

TEST(CrashReportingBootstrapTests, SideFileIsLookedUpOnlyInTheCandidateFoldersThemselves) {
    testing::TemporaryFolder root;
    const std::string nested = root.path() + "/a/b";
    std::filesystem::create_directories(nested);
    writeSideFile(root.path(), "https://k@parent.example/1");
    EXPECT_EQ(dsnFromSideFile({nested, root.path() + "/a"}), std::nullopt);

    testing::writeRawFile(nested + "/AppStore", "not a folder");
    std::filesystem::create_directories(root.path() + "/bad/AppStore");
    testing::writeRawFile(root.path() + "/bad/AppStore/Info.plist", "<plist><array/></plist>");
    EXPECT_EQ(dsnFromSideFile({nested, root.path() + "/bad", root.path()}),
              "https://k@parent.example/1");
}

TEST(CrashReportingBootstrapTests, CandidateFoldersInOrder) {
    AppBundle bundle;
    bundle.resourcesFolder = "/opt/kelvane/share";
    bundle.bundleFolder = "/opt/kelvane/bin";
    EXPECT_EQ(candidateFolders(bundle, "/home/u/work", "build/bin/Kelvane"),
              (std::vector<std::string>{"/home/u/work", "/home/u/work/build/bin",
                                        "/opt/kelvane/share", "/opt/kelvane/bin"}));
    EXPECT_EQ(candidateFolders(AppBundle{}, "/w/", ""), std::vector<std::string>{"/w"});
    EXPECT_EQ(candidateFolders(AppBundle{}, "/w", "/Kelvane"),
              (std::vector<std::string>{"/w", "/"}));
}

TEST(CrashReportingBootstrapTests, EnvironmentReleaseAndSwitch) {
    EXPECT_EQ(resolveEnvironment(testing::fakeEnvironment({})), "production");
    EXPECT_EQ(resolveEnvironment(testing::fakeEnvironment({{"KELVANE_SENTRY_ENVIRONMENT", " "}})),
              "production");
    EXPECT_EQ(resolveEnvironment(
                  testing::fakeEnvironment({{"KELVANE_SENTRY_ENVIRONMENT", " staging\n"}})),
              "staging");

    const std::vector<std::pair<SettingsValue::Dictionary, std::string>> releases{
        {{{"CFBundleShortVersionString", " 1.4.2 "}, {"CFBundleVersion", "87"}},
         "Kelvane@1.4.2+87"},
        {{{"CFBundleShortVersionString", "1.4.2"}, {"CFBundleVersion", " "}}, "Kelvane@1.4.2"},
        {{{"CFBundleVersion", "87"}}, "Kelvane@87"},
        {{{"CFBundleShortVersionString", ""}, {"CFBundleVersion", 3}}, "Kelvane@unknown"},
    };
    for (const auto& [info, expected] : releases)
        EXPECT_EQ(releaseName(bundleWith(info)), expected);

    InMemorySettings settings;
    EXPECT_TRUE(diagnosticsEnabled(settings));
    settings.setString(std::string(diagnosticsEnabledDefaultsKey), "false");
    EXPECT_TRUE(diagnosticsEnabled(settings));
    settings.setBool(std::string(diagnosticsEnabledDefaultsKey), false);
    EXPECT_FALSE(diagnosticsEnabled(settings));
}

TEST(CrashReportingBootstrapTests, SwitchAndEndpointDecideWhetherTheClientRuns) {
    const std::string dsn = "http://public:secret@127.0.0.1:9/42";
    const auto configuration = [](bool enabled, std::optional<std::string> endpoint) {
        return Configuration{enabled, std::move(endpoint), "staging", "Kelvane@1.0+7", 10};
    };
    CrashReportingClient client("1.0", [](std::string_view) {});

    applyConfiguration(configuration(true, std::nullopt), client);
    EXPECT_FALSE(client.isEnabled());

    applyConfiguration(configuration(true, dsn), client);
    ASSERT_TRUE(client.isEnabled());
    EXPECT_EQ(client.options(),
              (CrashReportingOptions{dsn, false, 0, "staging", "Kelvane@1.0+7", 10}));

    // A running client is left as it is, even with another endpoint.
    applyConfiguration(configuration(true, "http://other@127.0.0.1:1/1"), client);
    EXPECT_EQ(client.options()->dsn, dsn);

    applyConfiguration(configuration(false, dsn), client);
    EXPECT_FALSE(client.isEnabled());
}

} // namespace
} // namespace kelvane

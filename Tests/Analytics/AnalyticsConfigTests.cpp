/*
 * Checks how analytics settings are resolved from stored defaults, the environment, a bundle
 * dictionary and property list files on disk. The sources are tried in that order for the app key
 * after the switch is read from the defaults, and trimming happens once a source is chosen, so a
 * blank value in an earlier source hides the later ones. The fixture supplies a temporary root and
 * empty in-memory settings, and its helpers write the Info.plist below a candidate's AppStore
 * folder, where the lookup reads it.
 */
#include "Analytics/AnalyticsConfig.h"
#include "Support/InMemorySettings.h"
#include "Support/SettingsPropertyList.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using testing::fakeEnvironment;

class AnalyticsConfigTests : public ::testing::Test {
protected:
    // An empty name yields the root itself, which the parent-folder case below relies on.
    std::string folder(const std::string& name) const {
        const std::string path = root.path() + "/" + name;
        std::filesystem::create_directories(path + "/AppStore");
        return path;
    }
    static void writeSideFile(const std::string& folderPath, const std::string& contents) {
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before a lookup. Binary mode keeps the bytes of a binary property list unchanged.
        std::ofstream(folderPath + "/AppStore/Info.plist", std::ios::binary) << contents;
    }
    static std::string plistWith(const std::string& key, const std::string& value) {
        return SettingsPropertyList::toXml({{key, value}});
    }

    testing::TemporaryFolder root;
    InMemorySettings defaults;
};

// Nothing but a stored boolean false turns telemetry off. The string "false" and the integer 0
// have the wrong type and leave it on, as does an absent value.
TEST_F(AnalyticsConfigTests, SwitchIsOnUnlessABooleanSaysOff) {
    const std::string key(AnalyticsConfig::telemetryEnabledDefaultsKey);
    const std::vector<std::pair<std::optional<SettingsValue>, bool>> cases{
        {std::nullopt, true},
        {SettingsValue(false), false},
        {SettingsValue(true), true},
        {SettingsValue("false"), true},
        {SettingsValue(std::int64_t{0}), true},
    };
    for (const auto& [stored, expected] : cases) {
        // One settings object serves the whole loop, so the absent case has to remove the key
        // instead of relying on a fresh store.
        if (stored)
            defaults.set(key, *stored);
        else
            defaults.remove(key);
        const AnalyticsConfig config = AnalyticsConfig::resolve(defaults, {});
        EXPECT_EQ(config.isEnabled, expected);
        EXPECT_TRUE(config.captureFallbackEvents);
        EXPECT_EQ(config.maxStoredEvents, 200);
    }
}

TEST_F(AnalyticsConfigTests, SourceIsChosenBeforeTrimming) {
    const std::string side = folder("side");
    // The side file is there in each case of the table, so an expected nullopt proves that a blank
    // earlier source hid it. An integer in the bundle does not count as a value and lets the
    // search go on to "side-key".
    writeSideFile(side, plistWith("AptabaseAppKey", "side-key"));
    struct Case {
        std::string name;
        std::map<std::string, std::string, std::less<>> environment;
        SettingsValue::Dictionary bundleInfo;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"environment trimmed",
         {{"KELVANE_APTABASE_APP_KEY", " env-key\n"}},
         {{"AptabaseAppKey", "bundle-key"}},
         "env-key"},
        {"blank variable hides the rest",
         {{"KELVANE_APTABASE_APP_KEY", "   "}},
         {{"AptabaseAppKey", "bundle-key"}},
         std::nullopt},
        {"bundle string", {}, {{"AptabaseAppKey", " bundle-key "}}, "bundle-key"},
        {"blank bundle string hides the side file", {}, {{"AptabaseAppKey", ""}}, std::nullopt},
        {"bundle value of another type", {}, {{"AptabaseAppKey", std::int64_t{7}}}, "side-key"},
        {"side file", {}, {}, "side-key"},
    };
    for (const Case& item : cases) {
        const AnalyticsConfig config = AnalyticsConfig::resolve(
            defaults, {item.bundleInfo, fakeEnvironment(item.environment), {side}});
        EXPECT_EQ(config.aptabaseAppKey, item.expected) << item.name;
        // The sources here name a key but no host, so the two settings must be resolved
        // independently.
        EXPECT_EQ(config.aptabaseHost, std::nullopt) << item.name;
    }

    const AnalyticsConfig hosted = AnalyticsConfig::resolve(
        defaults, {{}, fakeEnvironment({{"KELVANE_APTABASE_HOST", "http://127.0.0.1:9"}}), {}});
    EXPECT_EQ(hosted.aptabaseHost, "http://127.0.0.1:9");
}

// Unlike a blank variable or bundle string, a blank side file does not end the search. Blank,
// truncated, array-rooted and absent candidates are passed over in turn until the fifth, binary
// one supplies the trimmed host.
TEST_F(AnalyticsConfigTests, SideFilesAreSearchedInTheCandidatesOnly) {
    const std::string blank = folder("blank");
    writeSideFile(blank, plistWith("AptabaseHost", " \n"));
    const std::string broken = folder("broken");
    writeSideFile(broken, "<plist><dict><key>AptabaseHost</key>");
    const std::string array = folder("array");
    writeSideFile(array, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    const std::string missing = root.path() + "/missing";
    const std::string binary = folder("binary");
    {
        plist_t dictionary = plist_new_dict();
        plist_dict_set_item(dictionary, "AptabaseHost", plist_new_string(" bin.example.org "));
        char* bytes = nullptr;
        std::uint32_t length = 0;
        plist_to_bin(dictionary, &bytes, &length);
        // The length is passed explicitly because a binary property list can contain zero bytes,
        // which would cut a C string short.
        writeSideFile(binary, std::string(bytes, length));
        std::free(bytes);
        // Freeing the dictionary also frees the string node it took over; the byte buffer is a
        // separate allocation and is freed on its own.
        plist_free(dictionary);
    }
    EXPECT_EQ(analyticsSideFileValue({blank, broken, array, missing, binary}, "AptabaseHost"),
              "bin.example.org");

    // A side file in a parent of a candidate is never read.
    writeSideFile(folder(""), plistWith("AptabaseHost", "parent.example.org"));
    const std::string child = root.path() + "/child";
    std::filesystem::create_directories(child);
    // The parent's file lies in the root's AppStore folder, while this candidate has no such
    // folder, so finding a value would mean the lookup had climbed upwards.
    EXPECT_EQ(analyticsSideFileValue({child}, "AptabaseHost"), std::nullopt);
}

} // namespace
} // namespace kelvane

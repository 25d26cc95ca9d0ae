/*
 * Checks the parts that decide whether a name or bundle identifier belongs to something installed.
 * The installed applications and the host's own identity are turned into an index of normalised
 * keys, and the index then judges pairs of name and identifier as installed or system, or as
 * possible leftovers. Separately, a registry answers whether an identifier is installed, with a
 * cache in front that lasts for one run. Most tests use plain values; the registry of bundle
 * folders reads property lists written to a temporary folder.
 */
#include "AppUninstaller/InstalledApplicationRegistry.h"
#include "AppUninstaller/InstalledIdentityIndex.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

TEST(HostApplicationIdentityTests, NamesFallBackInOrderAndTheIdentityNeedsANameOrAnIdentifier) {
    const auto full =
        HostApplicationIdentity::make(" com.x.host ", " Host ", "HostBundle", "Host", "host\n");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->bundleID, "com.x.host");
    EXPECT_EQ(full->displayName, "Host");
    // The values are trimmed and the second "Host" is dropped, but "host" stays because duplicates
    // are compared with case.
    EXPECT_EQ(full->names, (std::vector<std::string>{"Host", "HostBundle", "host"}));

    const auto processOnly = HostApplicationIdentity::make(std::nullopt, std::nullopt, std::nullopt,
                                                           std::nullopt, "kelvane");
    ASSERT_TRUE(processOnly);
    EXPECT_EQ(processOnly->displayName, "kelvane");

    const auto fileOnly =
        HostApplicationIdentity::make(" ", std::nullopt, std::nullopt, "Tool", "");
    ASSERT_TRUE(fileOnly);
    EXPECT_EQ(fileOnly->bundleID, std::nullopt);
    // A name given only in the fourth place is kept for matching and does not become the display
    // name, whereas the process name above does.
    EXPECT_EQ(fileOnly->displayName, std::nullopt);
    EXPECT_EQ(fileOnly->names, std::vector<std::string>{"Tool"});

    EXPECT_EQ(HostApplicationIdentity::make(std::nullopt, " ", std::nullopt, std::nullopt, ""),
              std::nullopt);
    const auto blankDisplay =
        HostApplicationIdentity::make("com.x", " ", "Bundle", std::nullopt, "");
    // A display name that is given but blank is trimmed to an empty string and does not fall back
    // to "Bundle".
    EXPECT_EQ(blankDisplay->displayName, "");

    const auto current = HostApplicationIdentity::current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->bundleID, "com.kelvane.app");
    EXPECT_EQ(current->displayName, "Kelvane");
}

TEST(InstalledIdentityIndexTests, IndexesIdentifiersNamesAliasesVendorsAndTheHost) {
    const std::vector<InstalledAppDescriptor> apps{
        {"Photo Studio", " Com.Acme.PhotoPro ", std::nullopt, "/Applications/P.app", 0, "/A"},
        {"Notes", std::nullopt, std::nullopt, "/Applications/Notes.app", 0, "/A"},
        {"Blank", " ", std::nullopt, "/Applications/B.app", 0, "/A"}};
    const auto host = HostApplicationIdentity::make("com.kelvane.app", "Kelvane", std::nullopt,
                                                    std::nullopt, "kelvane-bin");
    const InstalledIdentityIndex index = InstalledIdentityIndex::make(apps, host);
    EXPECT_EQ(index.bundleIdentifiers,
              (InstalledIdentityIndex::Keys{"com.acme.photopro", "com.kelvane.app"}));
    // The closing dot keeps a match to whole parts: com.acme.photopro.widget belongs to the
    // application, com.acme.photoprox does not.
    EXPECT_EQ(index.bundleIdentifierPrefixes,
              (InstalledIdentityIndex::Keys{"com.acme.photopro.", "com.kelvane.app."}));
    // Keys are in lower case without spaces or hyphens, and the last part of an identifier counts
    // as a name as well: photopro comes from com.acme.photopro and app from com.kelvane.app. The
    // application with a blank identifier adds only its name.
    EXPECT_EQ(index.nameKeys,
              (InstalledIdentityIndex::Keys{"photostudio", "photopro", "notes", "blank", "app",
                                            "kelvane", "kelvanebin"}));
    EXPECT_EQ(index.vendorKeys, (InstalledIdentityIndex::Keys{"acme", "kelvane"}));

    const InstalledIdentityIndex withoutHost = InstalledIdentityIndex::make(apps, std::nullopt);
    EXPECT_FALSE(withoutHost.bundleIdentifiers.contains("com.kelvane.app"));
    EXPECT_FALSE(withoutHost.nameKeys.contains("kelvane"));
}

TEST(InstalledIdentityIndexTests, AuxiliaryIdentifiers) {
    // Besides helper words, a last part of hexadecimal digits counts, which takes in facade with
    // its six letters. A helper word also counts in a middle part, as in com.helperco.x.y.
    for (const std::string identifier :
         {"com.x.helper", "com.x.updater", "com.x.autoupdate", "com.x.softwareupdate",
          "com.x.0a1b2c3d", "com.x.facade", "com.x.findersync", "com.x.mytoolagent",
          "com.helperco.x.y"})
        EXPECT_TRUE(isAuxiliaryBundleIdentifier(identifier)) << identifier;
    // abc12 has only hexadecimal digits but is too short with five, and facades has an s.
    for (const std::string identifier : {"com.x.editor", "com.x.abc12", "com.x.facades"})
        EXPECT_FALSE(isAuxiliaryBundleIdentifier(identifier)) << identifier;
}

TEST(InstalledIdentityIndexTests, EvidenceFilter) {
    const std::vector<InstalledAppDescriptor> apps{
        {"Photo Studio", "com.acme.photopro", std::nullopt, "/Applications/P.app", 0, "/A"}};
    const auto host =
        HostApplicationIdentity::make("com.kelvane.app", "Kelvane", std::nullopt, "Kelvane", "kv");
    const InstalledIdentityIndex index = InstalledIdentityIndex::make(apps, host);

    using Name = std::optional<std::string>;
    struct Case {
        Name name;
        Name bundleID;
        bool ignored;
    };
    // True means the pair is ignored as installed or system. org.other.PhotoPro is ignored for its
    // last part alone, which is an indexed name. A name such as unity or the vendor Acme is
    // ignored when no identifier comes with it, while Unity with an identifier is kept, even a
    // blank one. With neither value there is nothing to match, so the pair is not ignored.
    const std::vector<Case> cases{
        {"Removed Tool", "com.other.removedtool", false},
        {std::nullopt, "COM.APPLE.Safari", true},
        {std::nullopt, "Group.Com.Apple.notes", true},
        {std::nullopt, "group.system.x", true},
        {std::nullopt, "system.x.y", true},
        {std::nullopt, "systemgroup.x.y", true},
        {std::nullopt, " com.acme.photopro ", true},
        {std::nullopt, "com.acme.photopro.widget", true},
        {std::nullopt, "com.acme.photoprox", false},
        {std::nullopt, "org.other.PhotoPro", true},
        {std::nullopt, "com.other.helper", true},
        {"photostudiohelper", "com.acme.photostudiohelper", true},
        {"longtoolnamehelper", "com.gone.longtoolnamehelper", false},
        {std::nullopt, "com.gone.longtoolnamehelper", false},
        {"Kelvane", std::nullopt, true},
        {"Photo-Studio", std::nullopt, true},
        {"unity", std::nullopt, true},
        {"Unity", "com.unity.editor", false},
        {"Abcd", std::nullopt, true},
        {"Caches", "com.other.tool", true},
        {"Acme", std::nullopt, true},
        {"Acme Tool", std::nullopt, false},
        {"acme", "com.other.tool", true},
        {"acmeco", std::nullopt, false},
        {"Unity", " ", false},
        {std::nullopt, std::nullopt, false},
        {std::nullopt, " ", false},
    };
    // Here acmeco is a known vendor, which it is not in the index above, so "Acme Co" is ignored
    // without an identifier and kept as soon as one is given.
    const InstalledIdentityIndex vendorIndex = InstalledIdentityIndex::make(
        {{"Editor", "com.acmeco.editor", std::nullopt, "/Applications/E.app", 0, "/A"}},
        std::nullopt);
    for (const Case& test : cases)
        EXPECT_EQ(index.isInstalledOrSystemIdentity(test.name, test.bundleID), test.ignored)
            << test.name.value_or("-") << " / " << test.bundleID.value_or("-");
    EXPECT_TRUE(vendorIndex.isInstalledOrSystemIdentity("Acme Co", std::nullopt));
    EXPECT_FALSE(vendorIndex.isInstalledOrSystemIdentity("Acme Co", "com.other.tool"));
    EXPECT_FALSE(vendorIndex.isInstalledOrSystemIdentity("Acme Co", " "));
}

// Writes down each question it gets, so a test can see which ones the cache let through. It
// compares with case.
class CountingRegistry : public InstalledApplicationRegistry {
public:
    bool knowsApplication(const std::string& bundleID) override {
        asked.push_back(bundleID);
        return bundleID == "com.x.installed";
    }
    std::vector<std::string> asked;
};

TEST(InstalledApplicationRegistryTests, AsksOncePerDistinctIdentifierOfARun) {
    CountingRegistry registry;
    InstalledBundleIdentifierCache cache;
    EXPECT_TRUE(isBundleIdentifierInstalled("com.x.installed", cache, registry));
    EXPECT_TRUE(isBundleIdentifierInstalled("com.x.installed", cache, registry));
    EXPECT_FALSE(isBundleIdentifierInstalled("com.x.gone", cache, registry));
    // The cache keeps spellings apart: the capitals are asked about anew and get their own answer.
    EXPECT_FALSE(isBundleIdentifierInstalled("COM.X.INSTALLED", cache, registry));
    EXPECT_FALSE(isBundleIdentifierInstalled("com.x.gone", cache, registry));
    // Five calls lead to three questions, and com.x.gone shows that a negative answer is
    // remembered too.
    EXPECT_EQ(registry.asked,
              (std::vector<std::string>{"com.x.installed", "com.x.gone", "COM.X.INSTALLED"}));
}

// Writes the smallest property list that names an identifier, making the folders on the way. The
// identifier goes into the XML as it is, so it must not contain markup characters.
void writeInfoPlist(const std::string& bundle, const std::string& identifier,
                    const std::string& relativePath = "Contents/Info.plist") {
    const std::filesystem::path path = bundle + "/" + relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed and complete once this statement ends.
    std::ofstream(path)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>"
        << identifier << "</string></dict></plist>\n";
}

TEST(InstalledApplicationRegistryTests, KnowsBundlesUnderItsRootsIgnoringCase) {
    const testing::TemporaryFolder folder;
    const std::string root = folder.path() + "/Applications";
    writeInfoPlist(root + "/Editor.app", "Com.Vendor.Editor");
    writeInfoPlist(root + "/Tools/Nested.app", "com.vendor.nested");
    writeInfoPlist(root + "/Mobile.app", "com.vendor.mobile", "Wrapper/Inner.app/Info.plist");
    writeInfoPlist(folder.path() + "/Elsewhere/Other.app", "com.vendor.other");
    // A root that does not exist is allowed and adds nothing.
    BundleFolderApplicationRegistry registry({root, folder.path() + "/Missing"});
    EXPECT_TRUE(registry.knowsApplication("com.vendor.editor"));
    EXPECT_TRUE(registry.knowsApplication("COM.VENDOR.NESTED"));
    EXPECT_TRUE(registry.knowsApplication("com.vendor.mobile"));
    EXPECT_FALSE(registry.knowsApplication("com.vendor.other"));
    // The bundle arrives after the registry has answered questions and stays unknown to it, so
    // newly installed applications need a new registry.
    writeInfoPlist(root + "/Later.app", "com.vendor.later");
    EXPECT_FALSE(registry.knowsApplication("com.vendor.later"));
}

} // namespace
} // namespace kelvane

/*
 * Tests the registry of granted folders against real folders, in-memory settings and a clock the
 * test sets: how entries are merged, what a load repairs, drops or imports from older keys, and
 * when the change callback runs. The registries of one test share the fixture's settings, so
 * building a second one plays the part of a restart. Several tests compare the entries in memory
 * with the decoded stored JSON, to show that both moved together.
 */
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Platform/SecurityScopedBookmark.h"
#include "Support/Base64.h"
#include "Support/InMemorySettings.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RecordFields.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using AccessSource = GrantedRootAccessSource;
using Paths = std::vector<std::string>;
using Registry = GrantedRootRegistry;

const std::string registryKey(Registry::grantedRootsRegistryDefaultsKey);

// Copies the bytes one for one, zero bytes included, since the length comes from the range and not
// from a terminator.
std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Mirrors the stored JSON, where a slash is written with a backslash before it: /a/b becomes
// \/a\/b.
std::string withEscapedSlashes(const std::string& path) {
    std::string escaped;
    for (const char character : path)
        escaped += character == '/' ? std::string("\\/") : std::string(1, character);
    return escaped;
}

class GrantedRootRegistryTests : public ::testing::Test {
protected:
    std::string makeFolder(const std::string& relative) const {
        const std::string path = temporary.path() + "/" + relative;
        std::filesystem::create_directories(path);
        return path;
    }

    // The lambdas refer to the fixture, so a registry sees the value now has when it asks, and a
    // test may move the clock after building it.
    Registry makeRegistry() {
        return Registry(
            settings, home, [this] { return now; }, [this] { ++changeCount; });
    }

    std::optional<std::string> storedRegistry() const { return settings.dataForKey(registryKey); }

    std::vector<GrantedRootAccess> decodedStoredRegistry() const {
        return decodeJson<std::vector<GrantedRootAccess>>(storedRegistry().value_or(""));
    }

    void store(const std::vector<GrantedRootAccess>& accesses) {
        settings.setData(registryKey, encodeJson(accesses));
    }

    testing::TemporaryFolder temporary{"kelvane-granted-roots"};
    // Has to stay below temporary: members are initialised in the order of declaration, and
    // makeFolder needs the temporary path.
    std::string home = makeFolder("home/alice");
    InMemorySettings settings;
    Date now{1000};
    int changeCount = 0;
};

TEST_F(GrantedRootRegistryTests, CoveringRootsFromTheRegistryPathsWhenNothingResolved) {
    const std::string a = makeFolder("Users/a");
    const std::string projects = makeFolder("Users/a/Projects");
    // Projects2 begins with the same characters as Projects, so a plain prefix comparison would
    // wrongly count it as covered by that root.
    const std::string projects2 = makeFolder("Users/a/Projects2");
    const std::string b = makeFolder("Users/b");
    const std::string link = temporary.path() + "/link";
    std::filesystem::create_directory_symlink(projects, link);

    Registry registry = makeRegistry();
    // The roots go in out of order and one has a trailing slash; they come back sorted by path and
    // without the slash.
    for (const std::string& root : {b, projects + "/", a})
        registry.upsertGrantedRootAccess(root, {1}, AccessSource::scan, Date(1), std::nullopt,
                                         false);
    // The upserts stored a placeholder bookmark and resolved nothing, so the answers below rest on
    // the registered paths alone.
    ASSERT_TRUE(registry.grantedRootResolvedURLsByPath().empty());
    EXPECT_EQ(registry.grantedRootPaths(std::nullopt), (Paths{a, projects, b}));

    // The covering roots are those at or above the path, outermost first, and mostSpecific is the
    // deepest of them: Projects/x gives a and Projects, then Projects. The parent of the roots is
    // covered by none. A link is followed when it is the path itself, but link/x, where nothing
    // exists, matches no root.
    const struct {
        std::string path;
        Paths covering;
        std::optional<std::string> mostSpecific;
    } cases[] = {
        {projects2, {a}, a},
        {projects + "/x", {a, projects}, projects},
        {projects, {a, projects}, projects},
        {b + "/deep/./file", {b}, b},
        {temporary.path() + "/Users", {}, std::nullopt},
        {link, {projects}, projects},
        {link + "/x", {}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(registry.grantedRootURLsCovering({testCase.path}), testCase.covering)
            << testCase.path;
        EXPECT_EQ(registry.grantedRootURLCovering(testCase.path), testCase.mostSpecific)
            << testCase.path;
    }
    // Several paths give the union of their roots without repeats: a covers three of these four
    // paths and is listed once.
    EXPECT_EQ(registry.grantedRootURLsCovering({projects + "/x", b + "/y", projects2, a}),
              (Paths{a, projects, b}));
    EXPECT_TRUE(registry.grantedRootURLsCovering({}).empty());

    // The root folder is a case of its own because its path already ends in a slash: appending
    // another before comparing would look for two slashes and miss /etc/hosts. Even this root does
    // not cover an empty path.
    registry.upsertGrantedRootAccess("/", {1}, AccessSource::permissions, Date(1), std::nullopt,
                                     false);
    EXPECT_EQ(registry.grantedRootURLsCovering({"/etc/hosts"}), Paths{"/"});
    EXPECT_TRUE(registry.grantedRootURLsCovering({""}).empty());
    EXPECT_EQ(registry.grantedRootURLsCovering({projects + "/x"}), (Paths{"/", a, projects}));
    EXPECT_EQ(registry.grantedRootURLCovering(projects2), a);
}

TEST_F(GrantedRootRegistryTests, OneFolderGrantedByTwoFeaturesIsOneEntry) {
    const std::string folder = makeFolder("Shared");
    Registry registry = makeRegistry();

    EXPECT_TRUE(registry.registerGrantedRootAccess(folder + "/", AccessSource::scan, Date(200)));
    now = Date(1500);
    // The folder was registered with a trailing slash before and comes without one now, yet both
    // calls must meet in one entry. The grant date passed here is the earlier one, so the merge
    // has to take 100 over the 200 already held.
    EXPECT_TRUE(
        registry.registerGrantedRootAccess(folder, AccessSource::appUninstaller, Date(100)));

    ASSERT_EQ(registry.grantedRootAccesses().size(), 1u);
    const GrantedRootAccess& entry = registry.grantedRootAccesses().front();
    EXPECT_EQ(entry.rootPath, folder);
    // appUninstaller stands first although scan was registered first, so the order of sources does
    // not follow the order of the calls.
    EXPECT_EQ(entry.sources, (std::vector{AccessSource::appUninstaller, AccessSource::scan}));
    EXPECT_EQ(entry.grantedAt, Date(100));
    // The resolve time is the registry's clock at the second call, not the grant date passed in.
    EXPECT_EQ(entry.lastResolvedAt, Date(1500));
    EXPECT_FALSE(entry.isStale);
    EXPECT_EQ(SecurityScopedBookmark::resolve(entry.bookmarkData).url, folder);
    EXPECT_EQ(registry.grantedRootResolvedURLsByPath(), (Registry::URLsByPath{{folder, folder}}));
    EXPECT_EQ(registry.permissionSelectedPaths(), Paths{folder});
    EXPECT_EQ(decodedStoredRegistry(), registry.grantedRootAccesses());

    // The path is spelled differently once more, so removal has to bring it to the same form as
    // registration did.
    registry.removeGrantedRoot(folder + "/.");
    EXPECT_TRUE(registry.grantedRootAccesses().empty());
    EXPECT_TRUE(registry.grantedRootResolvedURLsByPath().empty());
    EXPECT_TRUE(registry.permissionSelectedPaths().empty());
    // Removing the last entry stores an empty array. That differs from a registry that was not
    // written yet, which has no stored value.
    EXPECT_EQ(storedRegistry(), "[]");
}

TEST_F(GrantedRootRegistryTests, AFolderThatCannotBeBookmarkedIsNotRegistered) {
    Registry registry = makeRegistry();
    EXPECT_FALSE(
        registry.registerGrantedRootAccess(temporary.path() + "/missing", AccessSource::scan, now));
    EXPECT_TRUE(registry.grantedRootAccesses().empty());
    // A failed registration leaves no trace: not even an empty array is written, and the callback
    // stays quiet.
    EXPECT_EQ(storedRegistry(), std::nullopt);
    EXPECT_EQ(changeCount, 0);
}

TEST_F(GrantedRootRegistryTests, LoadDropsTheEntriesOfDeletedFolders) {
    const std::string kept = makeFolder("Kept");
    const std::string deleted = makeFolder("Deleted");
    {
        // This registry ends with the block, so the one built later can learn of the two folders
        // from the settings alone.
        Registry first = makeRegistry();
        first.registerGrantedRootAccess(kept, AccessSource::scan, Date(1));
        first.registerGrantedRootAccess(deleted, AccessSource::devCleanup, Date(2));
    }
    std::filesystem::remove(deleted);

    now = Date(2000);
    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    EXPECT_EQ(registry.permissionSelectedPaths(), Paths{kept});
    EXPECT_EQ(registry.grantedRootResolvedURLsByPath(), (Registry::URLsByPath{{kept, kept}}));
    const auto stored = decodedStoredRegistry();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().rootPath, kept);
    // The load resolved the kept bookmark again, stamped the entry with the clock and wrote it
    // back.
    EXPECT_EQ(stored.front().lastResolvedAt, Date(2000));
}

TEST_F(GrantedRootRegistryTests, LoadMergesEntriesThatResolveToOneFolder) {
    const std::string folder = makeFolder("Music");
    const auto bookmark = SecurityScopedBookmark::create(folder);
    // Both entries carry the same bookmark, which leads to the folder whatever path is written
    // beside it. That is how the entry with the old path is recognised as the same folder.
    GrantedRootAccess moved("/Volumes/Old/Music", bookmark, {AccessSource::devCleanup}, Date(30),
                            std::nullopt, false);
    GrantedRootAccess current(folder, bookmark, {AccessSource::scan}, Date(50), Date(7), false);
    store({moved, current});

    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    // The merged entry has the resolved path, both sources, the earlier grant date (30 out of 30
    // and 50) and the clock as its resolve time, in place of none and 7.
    const std::vector<GrantedRootAccess> expected{GrantedRootAccess(
        folder, bookmark, {AccessSource::devCleanup, AccessSource::scan}, Date(30), now, false)};
    EXPECT_EQ(registry.grantedRootAccesses(), expected);
    EXPECT_EQ(decodedStoredRegistry(), expected);
}

TEST_F(GrantedRootRegistryTests, LoadRefreshesAStaleBookmark) {
    const std::string folder = makeFolder("Photos");
    {
        Registry first = makeRegistry();
        first.registerGrantedRootAccess(folder, AccessSource::permissions, Date(1));
    }
    const auto oldBookmark = decodedStoredRegistry().front().bookmarkData;
    // A folder made while the old one still exists cannot get its inode.
    const std::string replacement = makeFolder("Replacement");
    // After the swap the path holds another folder of the same name, so the old bookmark resolves
    // as stale instead of failing. The check below confirms that before the load is tested.
    std::filesystem::remove(folder);
    std::filesystem::rename(replacement, folder);
    ASSERT_TRUE(SecurityScopedBookmark::resolve(oldBookmark).isStale);

    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    ASSERT_EQ(registry.grantedRootAccesses().size(), 1u);
    const GrantedRootAccess& entry = registry.grantedRootAccesses().front();
    EXPECT_FALSE(entry.isStale);
    // Clearing the flag would not be enough: the bytes must differ from the old ones and must
    // themselves resolve as current.
    EXPECT_NE(entry.bookmarkData, oldBookmark);
    EXPECT_FALSE(SecurityScopedBookmark::resolve(entry.bookmarkData).isStale);
    EXPECT_EQ(decodedStoredRegistry(), registry.grantedRootAccesses());
    EXPECT_EQ(registry.grantedRootResolvedURLsByPath(), (Registry::URLsByPath{{folder, folder}}));
}

TEST_F(GrantedRootRegistryTests, LegacyBookmarksAreImportedAndLeftInPlace) {
    const std::string searchRoot = makeFolder("Applications");
    const std::string projects = makeFolder("Projects");
    const std::string gone = makeFolder("Gone");
    // The bookmark is made while the folder exists and the folder is removed afterwards, which
    // gives well-formed bytes that lead nowhere.
    const auto goneBookmark = SecurityScopedBookmark::create(gone);
    std::filesystem::remove(gone);
    store({GrantedRootAccess(projects, SecurityScopedBookmark::create(projects),
                             {AccessSource::scan}, Date(5), std::nullopt, false)});
    settings.setData(std::string(Registry::homeScanBookmarkDefaultsKey),
                     asText(SecurityScopedBookmark::create(home)));
    settings.setData(std::string(Registry::homeCustomScanBookmarkDefaultsKey),
                     asText(goneBookmark));
    const SettingsValue::Dictionary searchRoots{
        {searchRoot, SettingsValue::Data{asText(SecurityScopedBookmark::create(searchRoot))}},
        // No longer resolves: only its source reaches the entry of its path.
        {projects, SettingsValue::Data{asText(goneBookmark)}},
    };
    settings.set(std::string(Registry::appInventoryBookmarksDefaultsKey), searchRoots);
    // Reads the three older keys in a fixed order, so one comparison before and after the load
    // covers them together.
    const auto legacyValues = [&] {
        return std::vector{settings.value(std::string(Registry::homeScanBookmarkDefaultsKey)),
                           settings.value(std::string(Registry::homeCustomScanBookmarkDefaultsKey)),
                           settings.value(std::string(Registry::appInventoryBookmarksDefaultsKey))};
    };
    const auto legacyBefore = legacyValues();

    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    // The paths are sorted by character code, so Applications and Projects come before home/alice.
    // Gone is absent, as its bookmark did not resolve.
    EXPECT_EQ(registry.permissionSelectedPaths(), (Paths{searchRoot, projects, home}));
    // Projects is matched by the path that serves as its dictionary key, and keeps the scan source
    // it already had, as the next check shows.
    EXPECT_EQ(registry.grantedRootPaths(AccessSource::appUninstaller),
              (Paths{searchRoot, projects}));
    EXPECT_EQ(registry.grantedRootPaths(AccessSource::scan), (Paths{projects, home}));
    // Index 2 is the home folder in the order above. Its older key holds a bookmark and no date,
    // so the import dates the grant by the clock.
    EXPECT_EQ(registry.grantedRootAccesses().at(2).grantedAt, now);
    EXPECT_EQ(decodedStoredRegistry(), registry.grantedRootAccesses());
    EXPECT_EQ(legacyValues(), legacyBefore);
    EXPECT_EQ(registry.requestHomeFolderAccess(), home);
}

TEST_F(GrantedRootRegistryTests, LegacyDictionaryWithOneNonDataValueImportsNothing) {
    const std::string searchRoot = makeFolder("Applications");
    // The value for home is a string where data is expected, and that spoils the whole dictionary:
    // the good Applications entry beside it is not imported either.
    settings.set(
        std::string(Registry::appInventoryBookmarksDefaultsKey),
        SettingsValue::Dictionary{
            {searchRoot, SettingsValue::Data{asText(SecurityScopedBookmark::create(searchRoot))}},
            {home, SettingsValue(searchRoot)},
        });

    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    EXPECT_TRUE(registry.grantedRootAccesses().empty());
    EXPECT_EQ(storedRegistry(), std::nullopt);
    EXPECT_EQ(changeCount, 0);
}

TEST_F(GrantedRootRegistryTests, StoredFormIsCompactJsonWithBase64AndReferenceDates) {
    const std::string first = makeFolder("a");
    const std::string second = makeFolder("b");
    Registry registry = makeRegistry();
    // This folder sorts second but goes in first, so the stored order shows that entries are
    // written by path.
    registry.upsertGrantedRootAccess(second, {'k'}, AccessSource::scan, Date(3), Date(20), true);
    // The bytes FF 00 61 become /wBh in Base64, which covers a zero byte and a slash that needs
    // escaping. The single byte k above becomes aw==, which covers padding.
    registry.upsertGrantedRootAccess(first, {0xFF, 0x00, 'a'}, AccessSource::scan, Date(12.5),
                                     std::nullopt, false);
    // The same folder again with a later date: the source is added and the grant date stays 12.5
    // rather than 99.
    registry.upsertGrantedRootAccess(first, {0xFF, 0x00, 'a'}, AccessSource::devCleanup, Date(99),
                                     std::nullopt, false);
    registry.persistGrantedRootAccesses();

    // Dates are plain numbers, whole ones without a decimal point, and a missing lastResolvedAt is
    // left out instead of being written as null.
    EXPECT_EQ(storedRegistry(),
              R"([{"rootPath":")" + withEscapedSlashes(first) +
                  R"(","bookmarkData":"\/wBh","sources":["devCleanup","scan"],"grantedAt":12.5,)"
                  R"("isStale":false},{"rootPath":")" +
                  withEscapedSlashes(second) +
                  R"(","bookmarkData":"aw==","sources":["scan"],"grantedAt":3,)"
                  R"("lastResolvedAt":20,"isStale":true}])");
}

TEST_F(GrantedRootRegistryTests, UndecodableRegistryReadsAsEmptyAndStaysStored) {
    const std::string folder = makeFolder("Docs");
    const std::string bookmark = base64Encoded(SecurityScopedBookmark::create(folder));
    // Left open, without isStale and the closing brace, so each text below can end it in its own
    // way. Its slashes are not escaped, and the last part of the test shows that it is read all
    // the same.
    const std::string entry = R"({"rootPath":")" + folder + R"(","bookmarkData":")" + bookmark +
                              R"(","sources":["scan"],"grantedAt":1)";
    // In order: no JSON, isStale missing, isStale as text, an object in place of the array, a date
    // as text, a source name with a capital letter, and a bookmark that is not Base64.
    const std::string undecodable[] = {
        "not json",
        "[" + entry + "}]",
        "[" + entry + R"(,"isStale":"no"}])",
        entry + R"(,"isStale":false})",
        "[" + entry + R"(,"isStale":false,"lastResolvedAt":"yesterday"}])",
        R"([{"rootPath":"/a","bookmarkData":"","sources":["Scan"],"grantedAt":1,"isStale":false}])",
        R"([{"rootPath":"/a","bookmarkData":"???","sources":[],"grantedAt":1,"isStale":false}])",
    };
    for (const std::string& value : undecodable) {
        settings.setData(registryKey, value);
        Registry registry = makeRegistry();
        registry.loadGrantedRootAccesses();
        EXPECT_TRUE(registry.grantedRootAccesses().empty()) << value;
        // A load that wrote its empty result back would destroy entries that are still in the
        // text.
        EXPECT_EQ(storedRegistry(), value);
    }
    EXPECT_EQ(changeCount, 0);

    // The shared entry, ended properly, does load, so the texts above failed for their own
    // defects.
    settings.setData(registryKey, "[" + entry + R"(,"isStale":false}])");
    Registry registry = makeRegistry();
    registry.loadGrantedRootAccesses();
    EXPECT_EQ(registry.permissionSelectedPaths(), Paths{folder});
    EXPECT_EQ(decodedStoredRegistry().front().lastResolvedAt, now);
}

TEST_F(GrantedRootRegistryTests, ChangeCallbackRunsOnceForEachOperationThatChangedState) {
    const std::string folder = makeFolder("Work");
    Registry registry = makeRegistry();
    // Sets the counter back first, so the number returned belongs to the one operation.
    const auto countAfter = [&](auto&& operation) {
        changeCount = 0;
        operation();
        return changeCount;
    };

    EXPECT_EQ(countAfter([&] { registry.loadGrantedRootAccesses(); }), 0);
    EXPECT_EQ(
        countAfter([&] { registry.registerGrantedRootAccess(folder, AccessSource::scan, now); }),
        1);
    // The clock has not moved, so the repeat brings the same source, grant date and resolve time
    // and leaves nothing to change.
    EXPECT_EQ(
        countAfter([&] { registry.registerGrantedRootAccess(folder, AccessSource::scan, now); }),
        0);
    const auto bookmark = registry.grantedRootAccesses().front().bookmarkData;
    // Apart from the grant date, 1 instead of 1000, the values match the entry. An earlier date
    // alone is not reported as a change.
    EXPECT_EQ(countAfter([&] {
                  EXPECT_FALSE(registry.upsertGrantedRootAccess(
                      folder, bookmark, AccessSource::scan, Date(1), now, false));
              }),
              0);
    EXPECT_EQ(countAfter([&] {
                  EXPECT_TRUE(registry.upsertGrantedRootAccess(home, {1}, AccessSource::scan, now,
                                                               std::nullopt, false));
              }),
              1);
    // The upsert of home did not bring the selected paths up to date, so the first sync has
    // something to change and the second has not.
    EXPECT_EQ(countAfter([&] { registry.syncPermissionSelectedPaths(); }), 1);
    EXPECT_EQ(countAfter([&] { registry.syncPermissionSelectedPaths(); }), 0);
    EXPECT_EQ(countAfter([&] { registry.persistGrantedRootAccesses(); }), 0);
    EXPECT_EQ(countAfter([&] { registry.removeGrantedRoot(folder + "/missing"); }), 0);
    EXPECT_EQ(countAfter([&] { registry.removeGrantedRoot(home); }), 1);

    // Home was removed again, so the settings hold one folder; filling a new registry from them
    // counts as one change.
    Registry restarted = makeRegistry();
    EXPECT_EQ(countAfter([&] { restarted.loadGrantedRootAccesses(); }), 1);
    EXPECT_EQ(restarted.permissionSelectedPaths(), Paths{folder});
}

} // namespace
} // namespace kelvane

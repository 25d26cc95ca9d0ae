/*
 * Pins down the built-in profile catalogue: its order, its totals and the exact paths of selected
 * entries. Each test asks for a fresh catalogue and compares it with the DevProfileID cases or
 * with literal values, so a deliberate catalogue change has to be made here as well. The first
 * test establishes that position equals case order, which the last test uses to look profiles up
 * by id.
 */
#include "DevProfiles/DefaultDevProfilesProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kelvane {
namespace {

TEST(DevProfileCatalogTest, OneProfilePerCaseInCaseOrder) {
    const std::vector<DevProfile> catalog = DefaultDevProfilesProvider::catalog();
    const auto ids = allCases<DevProfileID>();
    ASSERT_EQ(catalog.size(), ids.size());
    // Collected across all profiles, so that no path string belongs to two of them. Only identical
    // strings are caught; a folder nested in another profile's folder would pass.
    std::set<std::string> paths;
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        const DevProfile& profile = catalog[index];
        EXPECT_EQ(profile.id, ids[index]);
        EXPECT_TRUE(profile.cleanupEnabled);
        // A profile has guidance text exactly when its id has a guidance key, so neither can be
        // added alone.
        EXPECT_EQ(profile.guidance.has_value(), guidanceLocalizationKey(profile.id).has_value());
        for (const std::string& path : profile.paths) {
            // Catalogue paths stay unexpanded, with the tilde in place of a real home folder.
            EXPECT_TRUE(path.starts_with("~/")) << path;
            EXPECT_TRUE(paths.insert(path).second) << "shared path " << path;
        }
    }
    EXPECT_EQ(catalog, DefaultDevProfilesProvider::catalog());
}

TEST(DevProfileCatalogTest, RisksAndEcosystemsAreCountedAsTheCatalogueHasThem) {
    std::map<RiskLevel, int> risks;
    std::map<DevProfileEcosystem, int> ecosystems;
    for (const DevProfile& profile : DefaultDevProfilesProvider::catalog()) {
        ++risks[profile.risk];
        ++ecosystems[profile.ecosystem];
    }
    // Both tables must add up to the 27 profiles: 16 + 8 + 3 here and 7 + 5 + 7 + 3 + 2 + 3 below.
    // Moving a profile to another risk or ecosystem changes two counts and leaves the sum alone.
    EXPECT_EQ(risks,
              (std::map<RiskLevel, int>{
                  {RiskLevel::safe, 16}, {RiskLevel::caution, 8}, {RiskLevel::dangerous, 3}}));
    EXPECT_EQ(ecosystems,
              (std::map<DevProfileEcosystem, int>{{DevProfileEcosystem::apple, 7},
                                                  {DevProfileEcosystem::web, 5},
                                                  {DevProfileEcosystem::backend, 7},
                                                  {DevProfileEcosystem::android, 3},
                                                  {DevProfileEcosystem::data, 2},
                                                  {DevProfileEcosystem::containers, 3}}));
}

TEST(DevProfileCatalogTest, MultiPathProfilesKeepTheirPathOrder) {
    const std::vector<DevProfile> catalog = DefaultDevProfilesProvider::catalog();
    // Indexing by the enum value works only while the catalogue follows case order with no gaps.
    const auto paths = [&](DevProfileID id) { return catalog[static_cast<std::size_t>(id)].paths; };
    EXPECT_EQ(paths(DevProfileID::jetbrainsCaches),
              (std::vector<std::string>{"~/Library/Caches/JetBrains", "~/Library/Logs/JetBrains",
                                        "~/.cache/JetBrains"}));
    EXPECT_EQ(
        paths(DevProfileID::pnpmCache),
        (std::vector<std::string>{"~/Library/Caches/pnpm", "~/.pnpm-store", "~/Library/pnpm/store",
                                  "~/.local/share/pnpm/store", "~/.cache/pnpm"}));
    EXPECT_EQ(paths(DevProfileID::rustCargoRegistry),
              (std::vector<std::string>{"~/.cargo/registry/cache", "~/.cargo/registry/index",
                                        "~/.cargo/registry/src"}));
    const DevProfile& docker = catalog[static_cast<std::size_t>(DevProfileID::dockerData)];
    EXPECT_EQ(docker.title, "Docker Runtime Data");
    EXPECT_EQ(docker.guidance, "Use guided cleanup only after Docker runtime preflight. Running "
                               "containers/volumes may be impacted.");
    // No guidance means an absent value, not an empty string.
    EXPECT_EQ(catalog[static_cast<std::size_t>(DevProfileID::xcodeCoreSimulator)].guidance,
              std::nullopt);
}

} // namespace
} // namespace kelvane

/*
 * Lays out Library folders on disk, runs the matching over them and compares what each path was
 * taken for. The fixture creates the files, run() starts the matching with a registry that answers
 * from a fixed set, and the resulting clusters are flattened into a map from relative path to
 * finding. The clusters themselves stay in the fixture, so a test can also look at how findings
 * were grouped. The tests cover what is listed, what is passed over because an installed app
 * accounts for it, and folders that are absent or cannot be listed.
 */
#include "AppUninstaller/RemovedAppLeftoverMatching.h"
#include "TestSupport/TemporaryFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace kelvane {
namespace {

using Category = UninstallCandidateCategory;

// Answers from a fixed set by exact comparison, so the set has to hold identifiers in the
// lower-case form in which the matching asks for them.
class FixedRegistry : public InstalledApplicationRegistry {
public:
    explicit FixedRegistry(std::set<std::string> installed) : installed_(std::move(installed)) {}
    bool knowsApplication(const std::string& bundleID) override {
        asked.push_back(bundleID);
        return installed_.contains(bundleID);
    }
    // Records each question in order, repeats included, which lets a test see whether an answer
    // was remembered.
    std::vector<std::string> asked;

private:
    std::set<std::string> installed_;
};

// What the matching concluded about one path. The identifiers are those of the whole cluster, so a
// path can show one that its own name does not contain.
struct Found {
    Category category;
    double confidence;
    std::string reason;
    std::set<std::string> bundleIDs;
    friend bool operator==(const Found&, const Found&) = default;
};

// Lets GoogleTest print a readable finding when two maps differ.
std::ostream& operator<<(std::ostream& stream, const Found& found) {
    stream << rawValue(found.category) << " " << found.confidence << " " << found.reason << " [";
    for (const auto& identifier : found.bundleIDs)
        stream << identifier << " ";
    return stream << "]";
}

class RemovedAppLeftoverMatchingTests : public ::testing::Test {
protected:
    std::string library() const { return folder_.path() + "/Library"; }

    void make(const std::string& relativePath, bool isFolder = true) {
        const std::filesystem::path path = library() + "/" + relativePath;
        if (isFolder) {
            std::filesystem::create_directories(path);
        } else {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
    }

    // Each run gets a fresh identifier cache, so questions counted in the registry belong to that
    // run alone. The registry comes from the caller, who can read them afterwards.
    std::map<std::string, Found> run(FixedRegistry& registry,
                                     const std::vector<InstalledAppDescriptor>& installed = {}) {
        InstalledBundleIdentifierCache cache;
        const InstalledIdentityIndex index = InstalledIdentityIndex::make(installed, std::nullopt);
        // The clusters outlive the run, and a test may run twice; without this the second map
        // would still hold the findings of the first.
        clusters_.clear();
        RemovedAppMatchRun matchRun{registry, cache, index, clusters_};
        matchRemovedAppLibraryFolders(folder_.path(), matchRun);
        std::map<std::string, Found> found;
        for (const RemovedAppCluster& cluster : clusters_) {
            const std::set<std::string> identifiers(cluster.bundleIDs.begin(),
                                                    cluster.bundleIDs.end());
            // Seed paths are absolute and begin with the library path, so cutting that length and
            // the slash leaves keys such as "Caches/com.vendor.alpha".
            for (const CandidateSeed& seed : cluster.seeds)
                found[seed.path.substr(library().size() + 1)] = {seed.category, seed.confidence,
                                                                 seed.matchReason, identifiers};
        }
        return found;
    }

    testing::TemporaryFolder folder_;
    std::vector<RemovedAppCluster> clusters_;
};

TEST(BundleIdentifierFormTests, NeedsThreeIdentifierPieces) {
    // Empty pieces are skipped: "com..vendor.app." still has three. Blanks around the name are
    // trimmed, and letters outside ASCII are allowed.
    for (const std::string name :
         {"com.vendor.tool", "com..vendor.app.", " com.vendor_x.tool-2 ", "jp.ベンダー.ツール"})
        EXPECT_TRUE(hasBundleIdentifierForm(name)) << name;
    // Three pieces are not enough when one of them holds a blank or a byte that is not valid
    // UTF-8, as the third and fifth names do.
    for (const std::string name :
         {"vendor.tool", "com.vendor.my tool", "", "  ", "com.v.a\xFF", "com/vendor/tool"})
        EXPECT_FALSE(hasBundleIdentifierForm(name)) << name;
}

TEST_F(RemovedAppLeftoverMatchingTests, EveryFolderGivesItsCategoryConfidenceAndReason) {
    make("Application Support/com.vendor.alpha");
    make("Application Support/Vendor.Toolkit");
    make("Caches/com.vendor.alpha");
    make("Logs/Logger Thing");
    make("WebKit/com.vendor.webby");
    make("HTTPStorages/com.vendor.storage");
    make("Preferences/com.vendor.prefs.PLIST", false);
    // The ending has to be the last one, in any case: ".PLIST" above is accepted, while this name
    // and the ByHost folder are left out of the expected findings.
    make("Preferences/com.vendor.prefs.plist.lockfile", false);
    make("Preferences/ByHost");
    make("Preferences/Other Prefs.plist", false);
    make("Saved Application State/com.vendor.saved.savedState");
    make("Containers/com.vendor.boxed");
    // Two pieces make no identifier, and Containers, unlike Application Support or Logs, does not
    // fall back to a match by name.
    make("Containers/vendor.boxed");
    make("Group Containers/group.com.vendor.groupie");
    // This name has three pieces only with its "group." and so keeps it, while the one above loses
    // it. Both identifiers end in "groupie", which puts the two folders into one cluster, and each
    // finding shows both.
    make("Group Containers/group.vendor.groupie");
    make("Group Containers/ABCDE12345.vendorapp");
    make("Cookies/com.vendor.cookie.binarycookies", false);
    make("LaunchAgents/com.vendor.runner.plist", false);
    // Hidden entries are passed over, even with a well-formed identifier.
    make("Caches/.com.vendor.hidden");

    FixedRegistry registry({});
    const std::string exact = "Exact bundle identifier leftover match.";
    const std::string alias = "Directory name matches a removed app alias.";
    const std::map<std::string, Found> expected{
        {"Application Support/com.vendor.alpha",
         {Category::applicationSupport, 0.95, exact, {"com.vendor.alpha"}}},
        {"Application Support/Vendor.Toolkit", {Category::applicationSupport, 0.74, alias, {}}},
        {"Caches/com.vendor.alpha", {Category::caches, 0.95, exact, {"com.vendor.alpha"}}},
        {"Logs/Logger Thing", {Category::logs, 0.68, alias, {}}},
        {"WebKit/com.vendor.webby", {Category::webKit, 1.0, exact, {"com.vendor.webby"}}},
        {"HTTPStorages/com.vendor.storage",
         {Category::httpStorages, 1.0, exact, {"com.vendor.storage"}}},
        {"Preferences/com.vendor.prefs.PLIST",
         {Category::preferences,
          1.0,
          "Exact bundle identifier preference file.",
          {"com.vendor.prefs"}}},
        {"Preferences/Other Prefs.plist",
         {Category::preferences, 0.66, "Preference file name matches a removed app alias.", {}}},
        {"Saved Application State/com.vendor.saved.savedState",
         {Category::savedState,
          0.98,
          "Exact bundle identifier saved state.",
          {"com.vendor.saved"}}},
        {"Containers/com.vendor.boxed",
         {Category::containers,
          1.0,
          "Exact bundle identifier sandbox container.",
          {"com.vendor.boxed"}}},
        {"Group Containers/group.com.vendor.groupie",
         {Category::groupContainers,
          0.7,
          "Group container name matches a removed bundle identifier.",
          {"com.vendor.groupie", "group.vendor.groupie"}}},
        {"Group Containers/group.vendor.groupie",
         {Category::groupContainers,
          0.7,
          "Group container name matches a removed bundle identifier.",
          {"com.vendor.groupie", "group.vendor.groupie"}}},
        {"Group Containers/ABCDE12345.vendorapp",
         {Category::groupContainers,
          0.7,
          "Group container name matches a removed bundle identifier.",
          {}}},
        {"Cookies/com.vendor.cookie.binarycookies",
         {Category::cookies, 1.0, "Exact bundle identifier cookie file.", {"com.vendor.cookie"}}},
        {"LaunchAgents/com.vendor.runner.plist",
         {Category::launchAgents,
          0.95,
          "Exact bundle identifier launch agent.",
          {"com.vendor.runner"}}},
    };
    const auto found = run(registry);
    EXPECT_EQ(found, expected);
    // The same identifier in Application Support and Caches makes one cluster with two seeds,
    // named after the identifier's last piece.
    const auto alpha = std::find_if(clusters_.begin(), clusters_.end(), [](const auto& cluster) {
        return cluster.bundleIDs.contains("com.vendor.alpha");
    });
    ASSERT_NE(alpha, clusters_.end());
    EXPECT_EQ(alpha->seeds.size(), 2u);
    EXPECT_EQ(alpha->displayNames, std::vector<std::string>{"alpha"});
}

TEST_F(RemovedAppLeftoverMatchingTests, InstalledAndExcludedEvidenceIsPassedOver) {
    make("Preferences/Com.Vendor.Tool.plist", false);
    make("Caches/com.vendor.tool");
    make("Caches/com.vendor.editor.helper");
    make("Caches/Photo Studio");
    make("Caches/com.apple.Safari");
    // A folder named like the vendor piece of an installed app's identifier is passed over. An
    // identifier that merely shares this vendor, as in the next line, is still listed.
    make("Caches/Acmesoft");
    make("Logs/com.acmesoft.widgetmaker");
    // The target does not exist, so this link has a proper identifier as its name but nothing
    // behind it.
    std::filesystem::create_symlink(library() + "/gone", library() + "/Caches/com.vendor.dangling");

    FixedRegistry registry({"com.vendor.tool"});
    const std::vector<InstalledAppDescriptor> installed{
        {"Photo Studio", "com.acmesoft.editor", std::nullopt, "/Applications/P.app", 0, "/A"}};
    const auto found = run(registry, installed);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_TRUE(found.contains("Logs/com.acmesoft.widgetmaker"));
    // Two entries carry this identifier, one of them with capitals; it is lower-cased and asked
    // for once, the second answer coming from the cache.
    EXPECT_EQ(std::count(registry.asked.begin(), registry.asked.end(), "com.vendor.tool"), 1);
}

TEST_F(RemovedAppLeftoverMatchingTests, MissingFoldersAndUnreadableOnesAddNothing) {
    FixedRegistry registry({});
    // At this point not even the Library folder exists.
    EXPECT_TRUE(run(registry).empty());
    make("Caches");
    // Creating Caches first also creates Library, without which this file could not be written.
    // Logs is then present but cannot be listed as a folder.
    std::ofstream(library() + "/Logs") << "not a folder";
    EXPECT_TRUE(run(registry).empty());
}

} // namespace
} // namespace kelvane

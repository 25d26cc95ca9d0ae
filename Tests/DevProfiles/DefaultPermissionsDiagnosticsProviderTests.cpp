/*
 * Checks how the provider turns probe locations and the user's selected paths into diagnostics,
 * using real files in a temporary home. The fixture wraps two of the real file system probes, so a
 * test can make a path unreadable or unopenable by adding it to a set instead of changing
 * permissions. Tests create files and fill the sets first, then call provider() and compare
 * results by position, because the order is part of what is promised. The last test needs no
 * fixture and classifies hand-built diagnostics.
 */
#include "DevProfileFixture.h"
#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using Status = PermissionAccessStatus;
using Hint = PermissionRecoveryHint;

class DefaultPermissionsDiagnosticsProviderTest : public ::testing::Test {
protected:
    /// The real file system, except that paths in `blocked_` can be neither opened nor read.
    PermissionProbeFileSystem fileSystemWithBlockedPaths() {
        PermissionProbeFileSystem fileSystem = PermissionProbeFileSystem::real();
        // The init-capture copies the real probe before the assignment replaces it; calling
        // through `fileSystem` inside the lambda would end in the lambda calling itself. The sets
        // are reached through `this`, so they are read at probe time and the result must not
        // outlive the fixture.
        fileSystem.opensAsDirectory =
            [this, real = fileSystem.opensAsDirectory](const std::string& path) {
                // Matching is by exact string, so tests must insert the expanded path, such as
                // home("Documents"), not "~/Documents".
                return !unopenable_.contains(path) && !blocked_.contains(path) && real(path);
            };
        fileSystem.isReadable = [this, real = fileSystem.isReadable](const std::string& path) {
            return !blocked_.contains(path) && real(path);
        };
        return fileSystem;
    }

    // The home folder is handed over as a function and the file system by value, so each call
    // gives an independent provider that still sees later changes to the sets.
    DefaultPermissionsDiagnosticsProvider provider() {
        return DefaultPermissionsDiagnosticsProvider([this] { return home_.path(); },
                                                     fileSystemWithBlockedPaths());
    }

    std::string home(const std::string& relative) const { return home_.path() + "/" + relative; }

    TemporaryFolder home_{"kelvane-permissions-home"};
    std::set<std::string> blocked_;
    // Paths that fail only the directory probe and can still be read, unlike those in `blocked_`,
    // which fail both.
    std::set<std::string> unopenable_;
};

TEST_F(DefaultPermissionsDiagnosticsProviderTest, TheBuiltInLocationsComeFirstInTableOrder) {
    // Only these two folders exist, which is why Downloads is expected as missing further down.
    makeFolder(home("Desktop"));
    makeFolder(home("Documents"));
    blocked_.insert(home("Documents"));

    const auto results = provider().diagnostics(home_.path(), {"~/Desktop"});
    // Ten built-in locations at indexes 0 to 9, plus the one selected path at index 10.
    ASSERT_EQ(results.size(), 11u);
    EXPECT_EQ(results[0], (PermissionDiagnostic{"Home Folder", home_.path(), Status::accessible,
                                                "Kelvane can read this location.", Hint::none}));
    EXPECT_EQ(results[2],
              (PermissionDiagnostic{"Documents", home("Documents"), Status::blocked,
                                    "The system blocks access. Use Choose Folder to grant "
                                    "access to this location.",
                                    Hint::chooseFolder}));
    EXPECT_TRUE(results[2].isBlockedRequired());
    EXPECT_EQ(results[3],
              (PermissionDiagnostic{"Downloads", home("Downloads"), Status::missing,
                                    "This location does not exist on this computer.", Hint::none}));
    EXPECT_EQ(results[5].path, home("Library/Developer/Xcode/DerivedData"));
    // External volumes are looked for where this system mounts them.
    EXPECT_EQ(results[8].title, "External Volumes");
    EXPECT_TRUE(results[8].path.starts_with("/media") || results[8].path.starts_with("/run/media/"))
        << results[8].path;
    EXPECT_EQ(results[9].title, "System Root");
    EXPECT_EQ(results[9].path, "/");
    // The Desktop listed twice: under its own title and as the user's selection.
    EXPECT_EQ(results[10].title, "User Selected 1");
    // The ids match although the titles differ, so anything keyed by id() sees one location where
    // the list has two entries.
    EXPECT_EQ(results[10].id(), results[1].id());
    EXPECT_EQ(results[10].coverageImpact(), PermissionCoverageImpact::explicitSelection);
}

TEST_F(DefaultPermissionsDiagnosticsProviderTest, SelectedPathsAreTrimmedExpandedAndDeduplicated) {
    // Blank entries are dropped, and order follows first appearance: "~" gives /home/u, the padded
    // path loses its spaces, its ".." step and its last slash, and "/data//x/" and "/data/x" fall
    // together as /data/x.
    EXPECT_EQ(DefaultPermissionsDiagnosticsProvider::normalizedSelectedPaths(
                  {"  ", "~", " ~/Projects/../Music/ ", "/data//x/", "/data/x", "\n"}, "/home/u"),
              (std::vector<std::string>{"/home/u", "/home/u/Music", "/data/x"}));
    // With neither probes nor selections the result is empty; the built-in table is not used as a
    // fallback.
    EXPECT_TRUE(provider().diagnosticsForProbes(home_.path(), {}, {}).empty());

    const auto results =
        provider().diagnosticsForProbes(home_.path(), {}, {" ", "~", "~/a", "~/a/"});
    // Numbering happens after cleaning: the blank entry uses up no number, and "~/a/" repeats
    // "~/a". The folder "a" was never made, yet it is still listed.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].title, "User Selected 1");
    EXPECT_EQ(results[0].path, home_.path());
    EXPECT_EQ(results[1].title, "User Selected 2");
    EXPECT_EQ(results[1].path, home("a"));
}

TEST_F(DefaultPermissionsDiagnosticsProviderTest, BlockedProbesUseTheirOwnHintAndSummary) {
    makeFolder(home("Apps/Tool.app"));
    makeFile(home("notes.txt"), 10);
    blocked_.insert(home("Apps/Tool.app"));
    blocked_.insert(home("notes.txt"));
    unopenable_.insert(home("Apps"));
    // The last field is an optional summary that replaces the hint's standard text, but only for a
    // blocked location: "Allow the tool first." appears, while "Never shown." does not because
    // ~/ghost is missing.
    const std::vector<PermissionProbeDescriptor> probes = {
        {"Tool", "~/Apps/Tool.app", Hint::appManagement, std::nullopt},
        {"Tool again", "~/Apps/Tool.app", Hint::appManagement, "Allow the tool first."},
        {"Notes", "~/notes.txt", Hint::privacySecurity, std::nullopt},
        {"Ghost", "~/ghost", Hint::appManagement, "Never shown."},
        {"Apps", "~/Apps", Hint::chooseFolder, std::nullopt},
        {"Home Folder", "/elsewhere", Hint::none, std::nullopt},
    };
    const auto results = provider().diagnosticsForProbes(home_.path(), probes, {});
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[0].summary,
              "The system blocks access. Change the folder's owner or permissions, then "
              "re-check access.");
    EXPECT_EQ(results[0].hint, Hint::appManagement);
    // Neither the title "Tool" nor its path is one of the primary locations, so the block counts
    // as supplemental.
    EXPECT_TRUE(results[0].isBlockedSupplemental());
    EXPECT_EQ(results[1].summary, "Allow the tool first.");
    EXPECT_EQ(results[1].hint, Hint::appManagement);
    // A file is judged by the readable test alone.
    EXPECT_EQ(results[2].summary, "The system blocks access. Open Privacy & Security, review the "
                                  "related permission, then re-check access.");
    EXPECT_EQ(results[3].status, Status::missing);
    // A missing location drops the hint its probe asked for, since there is nothing to grant
    // access to.
    EXPECT_EQ(results[3].hint, Hint::none);
    EXPECT_EQ(results[3].summary, "This location does not exist on this computer.");
    // A folder that cannot be opened as one but reads is accessible.
    EXPECT_EQ(results[4].status, Status::accessible);
    // The title alone makes this primary, although the path is not the home folder.
    EXPECT_EQ(results[5].coverageImpact(), PermissionCoverageImpact::primary);
}

TEST(PermissionDiagnosticTest, CoverageImpactFollowsTitleThenPath) {
    const auto impact = [](std::string title, std::string path) {
        return PermissionDiagnostic{std::move(title), std::move(path), Status::blocked, "",
                                    Hint::none}
            .coverageImpact();
    };
    // The path would be primary by itself, as the "Stuff" case below shows, but a selection title
    // is looked at first.
    EXPECT_EQ(impact("User Selected 3", "/h/Downloads"),
              PermissionCoverageImpact::explicitSelection);
    EXPECT_EQ(impact("Home Folder", "/anything"), PermissionCoverageImpact::primary);
    EXPECT_EQ(impact("Stuff", "/h/Downloads"), PermissionCoverageImpact::primary);
    // Lying below a primary folder is not enough; the path itself has to be one.
    EXPECT_EQ(impact("Stuff", "/h/Downloads/x"), PermissionCoverageImpact::supplemental);
    const PermissionDiagnostic accessible{"Desktop", "/h/Desktop", Status::accessible, "",
                                          Hint::none};
    // Both tests ask for a blocked status first, so an accessible Desktop is neither, whatever its
    // impact.
    EXPECT_FALSE(accessible.isBlockedRequired());
    EXPECT_FALSE(accessible.isBlockedSupplemental());
}

} // namespace
} // namespace kelvane

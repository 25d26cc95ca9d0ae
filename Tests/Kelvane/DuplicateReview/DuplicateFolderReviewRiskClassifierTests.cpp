/*
 * Classifies folders into a risk, a selection eligibility with its reason, and a set of path
 * flags, and checks the order in which the rules win. Tests that call classify create real
 * folders, since a missing path, a plain file or a link is blocked before its location matters.
 * The path predicates are checked on plain strings that the test does not create. Volume naming
 * can be passed in, which lets an ordinary folder stand for one on an external disk.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewRiskClassifier.h"
#include "Kelvane/NoLocalizationTable.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using FolderClassifier = DuplicateFolderReviewRiskClassifier;
using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using FolderRisk = DuplicateFolderRisk;
using Overlap = DuplicateFolderOverlapKind;

class DuplicateFolderReviewRiskClassifierTest : public ::testing::Test {
protected:
    // Passes no volume naming, so these calls use the classifier's default; the external volume
    // test calls the classifier directly to supply its own.
    FolderClassifier::Classification classify(const std::string& path,
                                              Overlap overlap = Overlap::none) {
        return FolderClassifier::classify(path, overlap, lookup);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

struct ExpectedClassification {
    FolderRisk risk;
    FolderEligibility kind;
    std::string reasonID;
};

// The checks are not fatal, so one wrong field does not hide the others, and the caller's trace
// tells which path failed.
void expectOutcome(const FolderClassifier::Classification& result,
                   const ExpectedClassification& expected) {
    EXPECT_EQ(result.risk, expected.risk);
    EXPECT_EQ(result.eligibility.kind, expected.kind);
    EXPECT_EQ(result.eligibility.reasonID, expected.reasonID);
}

// The Downloads, package and project folders live under /tmp, which is itself a temp location;
// the rules before the temp rule still decide them.
TEST_F(DuplicateFolderReviewRiskClassifierTest, RealTreeGivesEachOutcome) {
    const testing::TemporaryFolder root;
    // Creates missing parents too and returns the absolute path that classify needs.
    const auto make = [&root](const std::string& relative) {
        std::filesystem::create_directories(root.path() + "/" + relative);
        return root.path() + "/" + relative;
    };
    const std::string downloads = make("Downloads/copy");
    // The capital letters check that the package suffix is matched without regard to case.
    const std::string tool = make("Downloads/Tool.APP");
    const std::string node = make("Downloads/node");
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the folder is classified.
    std::ofstream(node + "/package.json") << "{}";
    const std::string xcode = make("Downloads/ios");
    make("Downloads/ios/App.xcodeproj");
    // The link points at a folder that is itself safe-ish, so being a link is the only thing that
    // can block it.
    std::filesystem::create_directory_symlink(downloads, root.path() + "/Downloads/link");
    std::ofstream(root.path() + "/Downloads/file") << "x";

    // All of these lie below Downloads, yet just one comes out safe-ish: link, file and missing
    // path are blocked, the package is high risk, and the two projects need review. The slash
    // after the plain copy must not change its result.
    const struct {
        std::string path;
        ExpectedClassification outcome;
    } cases[] = {
        {root.path() + "/Downloads/link",
         {FolderRisk::blocked, FolderEligibility::blocked, "stale_or_symlink"}},
        {root.path() + "/Downloads/file",
         {FolderRisk::blocked, FolderEligibility::blocked, "stale_or_symlink"}},
        {root.path() + "/Downloads/gone",
         {FolderRisk::blocked, FolderEligibility::blocked, "stale_or_symlink"}},
        {node, {FolderRisk::review, FolderEligibility::reviewRequired, "review_location"}},
        {xcode, {FolderRisk::review, FolderEligibility::reviewRequired, "review_location"}},
        {downloads + "/", {FolderRisk::safeish, FolderEligibility::selectable, "safeish_folder"}},
        {tool, {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
    };
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        expectOutcome(classify(path), outcome);
    }
    // A blocked folder still carries the flags of its path text.
    const auto link = classify(root.path() + "/Downloads/link");
    EXPECT_TRUE(link.flags.isTempOrExport);
    EXPECT_EQ(link.reason, "Folder is stale, missing, replaced, or symlinked.");
    // For a blocked folder the reason serves as the recommendation too, while a safe-ish folder
    // repeats its eligibility explanation instead.
    EXPECT_EQ(link.recommendation, link.reason);
    EXPECT_TRUE(classify(tool).flags.isPackagePath);
    EXPECT_TRUE(classify(node).flags.isProjectFolder);
    // Nothing exists at this path, so no project marker can be found in it.
    EXPECT_FALSE(classify(root.path() + "/Downloads/gone").flags.isProjectFolder);
}

TEST_F(DuplicateFolderReviewRiskClassifierTest, SafeishResultCarriesOnlyTheTempFlagAndItsTexts) {
    const testing::TemporaryFolder root;
    std::filesystem::create_directories(root.path() + "/Downloads/x");
    const auto result = classify(root.path() + "/Downloads/x");
    // The flags are compared as a whole, so one extra flag fails the test even where risk and
    // eligibility stay the same.
    EXPECT_EQ(result.flags,
              (DuplicateFolderReviewMemberFlags{false, false, false, false, false, true}));
    EXPECT_EQ(result.reason, "Downloads, temp, or export-like location without high-risk markers.");
    EXPECT_EQ(result.eligibility.explanation,
              "Safe-ish folder candidate. Keep at least one folder copy.");
    EXPECT_EQ(result.recommendation, result.eligibility.explanation);
}

// Under a root whose own path is neutral, the location rules after the file-system checks show.
TEST_F(DuplicateFolderReviewRiskClassifierTest, LocationRulesInOrder) {
    // Below the system's temp folder an ordinary path would match the temp rule, and the ordinary
    // outcome could not be reached.
    const testing::NeutralFolder root;
    const std::string marked = root.folder("Work/app");
    root.folder("Work/app/src/.git");
    // Documents wins over a Downloads folder inside it, and lower-case "documents" does not match
    // at all. "tmpfiles" is not a temp name, because the whole folder name has to match. Partial
    // overlap raises even a Downloads folder to high risk, while the other two overlap kinds leave
    // it safe-ish.
    const struct {
        std::string relative;
        Overlap overlap;
        ExpectedClassification outcome;
    } cases[] = {
        {"Users/a/Library/Caches/x",
         Overlap::none,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
        {"Users/a/Containers/x",
         Overlap::none,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
        {"Users/a/GROUP CONTAINERS/x",
         Overlap::none,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
        {"Users/a/Pictures/Album.photoslibrary/Masters",
         Overlap::none,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
        {"Users/a/Dropbox/x",
         Overlap::none,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "high_risk_location"}},
        {"Users/a/Documents/Downloads/x",
         Overlap::none,
         {FolderRisk::review, FolderEligibility::reviewRequired, "review_location"}},
        {"Users/a/documents/x",
         Overlap::none,
         {FolderRisk::review, FolderEligibility::reviewRequired, "ordinary_folder_review"}},
        {"Users/a/Projects/tmpfiles/x",
         Overlap::none,
         {FolderRisk::review, FolderEligibility::reviewRequired, "ordinary_folder_review"}},
        {"Users/a/Music/x",
         Overlap::none,
         {FolderRisk::review, FolderEligibility::reviewRequired, "ordinary_folder_review"}},
        {"Users/a/Exports/x",
         Overlap::none,
         {FolderRisk::safeish, FolderEligibility::selectable, "safeish_folder"}},
        {"Users/a/Downloads/x",
         Overlap::partialOverlap,
         {FolderRisk::highRisk, FolderEligibility::reviewRequired, "partial_overlap"}},
        {"Users/a/Downloads/y",
         Overlap::nestedSuppressed,
         {FolderRisk::safeish, FolderEligibility::selectable, "safeish_folder"}},
        {"Users/a/Downloads/z",
         Overlap::ancestorSelectionConflict,
         {FolderRisk::safeish, FolderEligibility::selectable, "safeish_folder"}},
    };
    for (const auto& [relative, overlap, outcome] : cases) {
        SCOPED_TRACE(relative);
        // The folder has to be created before classify runs, otherwise each case would end as
        // stale_or_symlink.
        expectOutcome(classify(root.folder(relative), overlap), outcome);
    }
    // A ".git" one level down does not make the folder a project.
    EXPECT_FALSE(FolderClassifier::isProjectFolder(marked));
    EXPECT_EQ(classify(marked).eligibility.reasonID, "ordinary_folder_review");
}

TEST_F(DuplicateFolderReviewRiskClassifierTest, PathPredicates) {
    // The columns are independent, so a path may set two of them: the Downloads copy on Disk10 is
    // both external and temp, and classify decides which counts. Case matters for "Library" but
    // not for "group containers". A package may be a parent folder, as with Foo.framework, but a
    // bare ".app" has no name before its suffix and does not count.
    const struct {
        std::string path;
        bool library, package, cloud, external, temp;
    } cases[] = {
        {"/Library", true, false, false, false, false},
        {"/Library/Fonts", true, false, false, false, false},
        {"/Users/a/Library/Caches/x", true, false, false, false, false},
        {"/Users/a/library/x", false, false, false, false, false},
        {"/Users/a/x/group containers/y", true, false, false, false, false},
        {"/Users/a/Library/Mobile Documents/com~x/Docs", true, false, true, false, false},
        {"/Users/a/google drive/x", false, false, true, false, false},
        {"/Users/a/Boxes/x", false, false, false, false, false},
        {"/Users/a/Downloads/Tool.APP", false, true, false, false, true},
        {"/Users/a/Foo.framework/Versions", false, true, false, false, false},
        {"/Users/a/.app/x", false, false, false, false, false},
        {"/media/alex/Disk10/Downloads/copy", false, false, false, true, true},
        {"/mnt/Disk2/x", false, false, false, true, false},
        {"/run/media/alex/Stick/x", false, false, false, true, false},
        {"/mnt/ram/x", false, false, false, false, false},
        {"/Volumes/Disk/Downloads/copy", false, false, false, false, true},
        {"/private/tmp/x", false, false, false, false, true},
        {"/TMP/x", false, false, false, false, true},
        {"/Users/a/TemporaryItems/x", false, false, false, false, true},
        {"/Users/a/Projects/tmpfiles/x", false, false, false, false, false},
    };
    // With this naming /mnt/ram and /Volumes/Disk are not external, whereas /mnt/Disk2 is.
    const DuplicateReviewPathClassifier::ExternalVolumeNaming volumes =
        testing::fixtureVolumeNaming();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderClassifier::isLibraryPath(c.path), c.library);
        EXPECT_EQ(FolderClassifier::isPackagePath(c.path), c.package);
        EXPECT_EQ(FolderClassifier::isCloudLocation(c.path), c.cloud);
        EXPECT_EQ(FolderClassifier::isExternalVolume(c.path, volumes), c.external);
        EXPECT_EQ(FolderClassifier::isTempOrExport(c.path), c.temp);
    }
}

// A Downloads copy on a USB disk is not the user's own throwaway copy: its disk may be the backup.
TEST_F(DuplicateFolderReviewRiskClassifierTest, AFolderOnAnExternalVolumeNeedsItsLocationReviewed) {
    const testing::NeutralFolder root;
    const std::string onDisk = root.folder("Disk/Downloads/x");
    const std::string local = root.folder("Home/Downloads/x");
    // Treats only paths below Disk as external. The slash at the end of the prefix keeps out a
    // sibling whose name merely starts with "Disk".
    const DuplicateReviewPathClassifier::ExternalVolumeNaming volumes =
        [&](std::string_view path) -> std::optional<std::string> {
        if (path.starts_with(root.path() + "/Disk/"))
            return "Disk";
        return std::nullopt;
    };
    // Both folders end in Downloads/x and get the same naming, so the volume alone accounts for
    // the difference: the external rule is applied before the temp rule.
    const auto external = FolderClassifier::classify(onDisk, Overlap::none, lookup, volumes);
    expectOutcome(external,
                  {FolderRisk::review, FolderEligibility::reviewRequired, "review_location"});
    EXPECT_TRUE(external.flags.isExternalVolume);
    expectOutcome(FolderClassifier::classify(local, Overlap::none, lookup, volumes),
                  {FolderRisk::safeish, FolderEligibility::selectable, "safeish_folder"});
}

TEST_F(DuplicateFolderReviewRiskClassifierTest, PathIsStandardisedBeforeTheChecks) {
    const testing::NeutralFolder root;
    const std::string folder = root.folder("Users/a/Downloads/x");
    // Music is not created, so ".." has to be resolved in the text. Left to the file system, the
    // path would not be found and the folder would come out blocked.
    const std::string spelled = root.path() + "//Users/./a/Music/../Downloads/x/";
    EXPECT_EQ(classify(spelled), classify(folder));
    // Two blocked results could also be equal, so this makes sure that the folder was really
    // found.
    EXPECT_EQ(classify(spelled).eligibility.reasonID, "safeish_folder");
}

} // namespace
} // namespace kelvane

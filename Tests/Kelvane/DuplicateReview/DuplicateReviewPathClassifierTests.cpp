/*
 * Checks how a path and its flags turn into a location category, a risk, a selection eligibility
 * and the texts that explain them. The flow is memberFlags from path and record, then
 * locationCategory from path and flags, then classify from flags and category; the heuristic cloud
 * case runs this chain end to end. Rules are tried in a fixed order, so many inputs match two
 * rules on purpose to show which one wins. The vocabulary cases at the end cover ordering,
 * equality and the shared selectable value that the classifier hands out.
 */
#include "DuplicateReviewFileFixtures.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

namespace PathClassifier = DuplicateReviewPathClassifier;
using Category = DuplicateReviewLocationCategory;
using ReviewRisk = DuplicateReviewRisk;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;
using Flags = DuplicateReviewMemberFlags;

class DuplicateReviewPathClassifierTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// Sets the package flag without any package path, so a case can set flags and path against each
// other.
Flags packageFlags() {
    Flags flags;
    flags.isPackagePath = true;
    return flags;
}

// Leaves provider name and locality unset; cases that need them fill them in on the returned copy.
Flags cloudFlags() {
    Flags flags;
    flags.isCloudLocation = true;
    return flags;
}

TEST_F(DuplicateReviewPathClassifierTests, LocationCategoryTakesTheFirstMatchingRule) {
    // Flags are asked before the path, so a flagged file inside Downloads is package or cloud.
    // External volumes come next, which is why "/media/alex/Disk10/Pictures/a.jpg" is not
    // pictures. Among folder names Downloads wins wherever it stands: both "Documents/Downloads"
    // and "Downloads/Pictures" give downloads. Folder names are case-sensitive, so "documents"
    // stays local, and only the empty path is unknown.
    const std::vector<std::tuple<std::string, Flags, Category>> cases = {
        {"/Users/u/Downloads/Tool.app/x", packageFlags(), Category::package},
        {"/Users/u/Downloads/a.txt", cloudFlags(), Category::cloud},
        {"/media/alex/Disk10/Pictures/a.jpg", {}, Category::externalVolume},
        {"/mnt/Disk2/a.jpg", {}, Category::externalVolume},
        {"/run/media/alex/Stick/a.jpg", {}, Category::externalVolume},
        {"/mnt/ram/a.jpg", {}, Category::local},
        {"/media/alex/a.jpg", {}, Category::local},
        {"/Volumes/Backup/Pictures/a.jpg", {}, Category::pictures},
        {"/Volumes", {}, Category::local},
        {"/Users/u/Documents/Downloads/a.jpg", {}, Category::downloads},
        {"/Users/u/Downloads/Pictures/a.png", {}, Category::downloads},
        {"/home/u/Pictures/Documents/a.png", {}, Category::pictures},
        {"/home/u/Documents/a.txt", {}, Category::documents},
        {"/home/u/documents/a.txt", {}, Category::local},
        {"", {}, Category::unknown},
    };
    // What counts as an external volume comes from this argument, not from the classifier's own
    // path rules. With the fixture naming, "/Volumes/Backup" is no external volume, so its
    // Pictures folder decides.
    const PathClassifier::ExternalVolumeNaming volumes = testing::fixtureVolumeNaming();
    for (const auto& [path, flags, expected] : cases)
        EXPECT_EQ(PathClassifier::locationCategory(path, flags, volumes), expected) << path;
}

TEST_F(DuplicateReviewPathClassifierTests, ClassifyTakesTheFirstMatchingRule) {
    // Two flags are set so that two rules compete: the symlink rule has to win over the hard-link
    // rule.
    Flags symlinkWithHardLinks;
    symlinkWithHardLinks.isSymlink = true;
    symlinkWithHardLinks.hasHardLinks = true;
    // Same idea one step down: shared file identity blocks the member before the milder package
    // review is considered.
    Flags packageWithAliases = packageFlags();
    packageWithAliases.hasSameFileIdentityAliases = true;

    // The expected result sits beside its input; reasonID doubles as the label printed on failure,
    // because flags have no readable form here.
    struct Case {
        Flags flags;
        Category category;
        ReviewRisk risk;
        Eligibility kind;
        std::string reasonID;
    };
    // The rows follow the rule order except for the ordinary copy. The last row has no flags at
    // all and still gets "cloud_review", so the category alone is enough to ask for a cloud
    // review.
    const std::vector<Case> cases = {
        {symlinkWithHardLinks, Category::local, ReviewRisk::blocked, Eligibility::blocked,
         "symlink"},
        {packageWithAliases, Category::package, ReviewRisk::uncertainSavings, Eligibility::blocked,
         "uncertain_physical_savings"},
        {packageFlags(), Category::package, ReviewRisk::caution, Eligibility::reviewRequired,
         "package_review"},
        {{},
         Category::downloads,
         ReviewRisk::review,
         Eligibility::selectable,
         "ordinary_exact_copy"},
        {cloudFlags(), Category::cloud, ReviewRisk::caution, Eligibility::reviewRequired,
         "cloud_review"},
        {{}, Category::cloud, ReviewRisk::caution, Eligibility::reviewRequired, "cloud_review"},
    };
    for (const auto& testCase : cases) {
        const auto result = PathClassifier::classify(testCase.flags, testCase.category, lookup);
        EXPECT_EQ(result.risk, testCase.risk) << testCase.reasonID;
        EXPECT_EQ(result.eligibility.kind, testCase.kind) << testCase.reasonID;
        EXPECT_EQ(result.eligibility.reasonID, testCase.reasonID);
        // Recommendation and eligibility explanation must be the same text, so the two places that
        // show them cannot contradict each other.
        EXPECT_EQ(result.recommendation, result.eligibility.explanation) << testCase.reasonID;
    }
    // Compares the whole eligibility value, not just its kind, so an ordinary file gets exactly
    // what selectable hands out.
    EXPECT_EQ(PathClassifier::classify({}, Category::local, lookup).eligibility,
              DuplicateReviewMemberSelectionEligibility::selectable(lookup));
}

TEST_F(DuplicateReviewPathClassifierTests, CloudReasonNamesTheProviderByLocality) {
    // No provider name is set, so the sentence starts with the generic "Cloud-synced". The
    // locality picks the sentence and the name only fills in its subject.
    Flags cloudOnly = cloudFlags();
    cloudOnly.cloudLocality = DuplicateCloudLocality::cloudOnly;
    EXPECT_EQ(PathClassifier::cloudRiskReason(cloudOnly, lookup),
              "Cloud-synced cloud-only file was included by explicit opt-in; download/storage "
              "impact may have occurred.");
    Flags local = cloudFlags();
    local.cloudLocality = DuplicateCloudLocality::localMaterialized;
    local.providerDisplayName = "Dropbox";
    EXPECT_EQ(PathClassifier::cloudRiskReason(local, lookup),
              "Dropbox managed file is locally available, but physical savings are "
              "provider-dependent.");
    // With the locality absent, the text must claim neither that the file is local nor that it is
    // cloud-only.
    EXPECT_EQ(PathClassifier::cloudRiskReason(cloudFlags(), lookup),
              "Cloud-synced managed location; local availability or physical savings cannot be "
              "inferred.");
}

TEST_F(DuplicateReviewPathClassifierTests, SourceHintNamesVolumesProvidersAndCategories) {
    Flags named = cloudFlags();
    named.providerDisplayName = "OneDrive";
    // The volume name depends on the mount layout: "/media/alex/Disk10" skips the user folder,
    // while "/mnt/Disk2" has none to skip. Where the naming yields no name, as for
    // "/Volumes/Backup", the generic text is used. A cloud member shows its provider name if it
    // has one and "Cloud-synced" otherwise.
    const std::vector<std::tuple<std::string, Category, Flags, std::string>> cases = {
        {"/media/alex/Disk10/Pictures/a.jpg", Category::externalVolume, {}, "External: Disk10"},
        {"/mnt/Disk2/a.jpg", Category::externalVolume, {}, "External: Disk2"},
        {"/Volumes/Backup/a.jpg", Category::externalVolume, {}, "External volume"},
        {"/Users/u/OneDrive/a.txt", Category::cloud, named, "OneDrive"},
        {"/Users/u/x/a.txt", Category::cloud, cloudFlags(), "Cloud-synced"},
        {"/Applications/Tool.app/a", Category::package, packageFlags(), "Package"},
        {"/home/u/a.txt", Category::local, {}, "This computer"},
        {"", Category::unknown, {}, "Unknown"},
    };
    const PathClassifier::ExternalVolumeNaming volumes = testing::fixtureVolumeNaming();
    for (const auto& [path, category, flags, hint] : cases)
        EXPECT_EQ(PathClassifier::sourceHint(path, category, flags, lookup, volumes), hint) << path;
}

TEST_F(DuplicateReviewPathClassifierTests, ProviderFolderWithoutStateGetsAHeuristicCloudState) {
    // The only evidence is the folder named "OneDrive" in the path; the file does not have to
    // exist for this.
    const std::string path = "/Users/u/OneDrive/report.docx";
    const auto state = PathClassifier::pathHeuristicProviderState(path, lookup);
    // A fatal check, because the lines below dereference the optional.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->providerKind, DuplicateCloudProviderKind::oneDrive);
    EXPECT_TRUE(state->isProviderManaged);
    // A folder name tells who manages the file but not whether its content is on disk, so the
    // locality stays unknown and the confidence is marked as heuristic.
    EXPECT_EQ(state->locality, DuplicateCloudLocality::unknown);
    EXPECT_EQ(state->detectionConfidence, DuplicateCloudDetectionConfidence::pathHeuristic);
    EXPECT_EQ(state->reasonCode, "review_path_heuristic_provider_state");
    EXPECT_EQ(state->recoveryHint, "Make the file available offline in OneDrive, then scan again.");

    // Nothing but the path points to a provider here, and memberFlags must arrive at the same
    // provider as the direct call above. The 0 means no aliases of the same file.
    const auto flags =
        PathClassifier::memberFlags(path, testing::duplicateFileRecord(path, 1), 0, lookup);
    EXPECT_TRUE(flags.isCloudLocation);
    EXPECT_EQ(flags.providerDisplayName, "OneDrive");
    // Called without a volume naming: the cloud flag already decides the category before volumes
    // matter.
    const Category category = PathClassifier::locationCategory(path, flags);
    EXPECT_EQ(category, Category::cloud);
    const auto classification = PathClassifier::classify(flags, category, lookup);
    EXPECT_EQ(classification.risk, ReviewRisk::caution);
    EXPECT_EQ(classification.eligibility.reasonID, "cloud_review");

    // Without a provider folder there is no state at all, rather than a state that says "not
    // managed".
    EXPECT_EQ(PathClassifier::pathHeuristicProviderState("/home/u/report.docx", lookup),
              std::nullopt);
}

TEST_F(DuplicateReviewPathClassifierTests, MemberFlagsReadLinksAliasesAndTheRecordsOwnState) {
    // The record is built with 3 hard links and no symlink, and gets its own provider state on the
    // next line.
    auto record = testing::duplicateFileRecord("/home/u/a.txt", 1, 3);
    record.cloudProviderState = DuplicateCloudProviderState::notProviderManaged();
    // The alias count of 2 is passed in separately, because a single record cannot know how many
    // other paths share its file identity.
    const auto flags = PathClassifier::memberFlags(record.path, record, 2, lookup);
    EXPECT_TRUE(flags.hasHardLinks);
    EXPECT_TRUE(flags.hasSameFileIdentityAliases);
    EXPECT_FALSE(flags.isSymlink);
    // A state that is not provider-managed still names its locality, but the location is not
    // a cloud one unless the path says so.
    EXPECT_FALSE(flags.isCloudLocation);
    // The locality is kept even when it says "not managed". A set locality is therefore no proof
    // of a cloud location; isCloudLocation has to be asked for that.
    EXPECT_EQ(flags.cloudLocality, DuplicateCloudLocality::notProviderManaged);
    // The same record under a Dropbox folder does become a cloud location: the path outweighs the
    // record's own "not managed" state.
    EXPECT_TRUE(
        PathClassifier::memberFlags("/home/u/Dropbox/a.txt", record, 0, lookup).isCloudLocation);
}

TEST_F(DuplicateReviewPathClassifierTests, PackagePathsAndCloudFoldersIgnoreCase) {
    // Any component with a package extension marks everything below it, and ".RTFD" shows that
    // case is ignored. The package itself counts too, as "installer.pkg" does. A folder named
    // ".app" or "app" has a name but no extension, so it does not count.
    const std::vector<std::pair<std::string, bool>> packages = {
        {"/Applications/Tool.app/Contents/MacOS/tool", true},
        {"/home/u/Notes.RTFD/TXT.rtf", true},
        {"/home/u/Downloads/installer.pkg", true},
        {"/home/u/Pictures/Photos.photoslibrary/a.jpg", true},
        {"/home/u/.app/a.txt", false},
        {"/home/u/app/a.txt", false},
        {"/", false},
    };
    for (const auto& [path, expected] : packages)
        EXPECT_EQ(PathClassifier::isPackagePath(path), expected) << path;

    // Folder case is ignored here, unlike in locationCategory, where "documents" is not Documents.
    EXPECT_TRUE(isCloudSyncedPath("/home/u/dropbox/a.txt"));
    EXPECT_TRUE(isCloudSyncedPath("/Users/u/Library/Mobile Documents/com~apple/a.txt"));
    // The whole component has to match; a prefix such as "Dropbox" in "Dropboxes" is not enough.
    EXPECT_FALSE(isCloudSyncedPath("/home/u/Dropboxes/a.txt"));
}

TEST_F(DuplicateReviewPathClassifierTests,
       GroupRecommendationPrefersUncertainThenCloudThenPackage) {
    DuplicateReviewGroupMemberPreview ordinary;
    DuplicateReviewGroupMemberPreview cloud;
    // Only a locality is set, and it even says "not managed". For the group text its mere presence
    // is enough to choose the provider wording.
    cloud.flags.cloudLocality = DuplicateCloudLocality::notProviderManaged;
    DuplicateReviewGroupMemberPreview package;
    package.flags.isPackagePath = true;
    DuplicateReviewGroupMemberPreview hardLinked;
    // This member is recognised by its risk, not by its link flags, which stay unset.
    hardLinked.risk = ReviewRisk::uncertainSavings;

    const auto recommendation = [&](std::vector<DuplicateReviewGroupMemberPreview> members) {
        return PathClassifier::groupRecommendation(members, lookup);
    };
    EXPECT_EQ(recommendation({ordinary, ordinary}),
              "Recommendation is advisory; proof only verifies equal size and equal SHA-256 "
              "content.");
    EXPECT_EQ(recommendation({ordinary, package}),
              "Package-contained files need manual context review before removal selection.");
    // The winning member stands second here and in the next check, so the rule order decides and
    // not the position in the group.
    EXPECT_EQ(recommendation({package, cloud}),
              "Recommendation is advisory: provider-managed copies are manual review only and "
              "physical savings are uncertain.");
    EXPECT_EQ(recommendation({cloud, hardLinked}),
              "Review hard-link or same-file-identity rows manually; they are not counted as "
              "normal duplicate savings.");
}

TEST(DuplicateReviewVocabularyTests, RisksOrderBySeverityNotByRawText) {
    std::vector<ReviewRisk> risks = allCases<ReviewRisk>();
    // Reversed first, so that the sort has work to do and cannot pass on input that was already
    // ordered.
    std::reverse(risks.begin(), risks.end());
    std::sort(risks.begin(), risks.end());
    EXPECT_EQ(risks, (std::vector<ReviewRisk>{ReviewRisk::review, ReviewRisk::caution,
                                              ReviewRisk::uncertainSavings, ReviewRisk::blocked}));
    // std::max over risks gives the more severe one, which code that reduces several members to
    // one risk can build on. Compared by enumerator name, blocked would come before caution.
    EXPECT_EQ(std::max(ReviewRisk::caution, ReviewRisk::uncertainSavings),
              ReviewRisk::uncertainSavings);
    EXPECT_GT(ReviewRisk::blocked, ReviewRisk::caution);
}

TEST(DuplicateReviewVocabularyTests, EqualityLooksAtTextsAndAbsentOptionals) {
    const DuplicateReviewMemberSelectionEligibility first{Eligibility::blocked, "symlink",
                                                          "One text."};
    DuplicateReviewMemberSelectionEligibility second = first;
    // Only the explanation changes. Kind and reason still match, so an equality that looked at
    // those two alone would miss it.
    second.explanation = "Another text.";
    EXPECT_NE(first, second);

    Flags withHint;
    withHint.providerRecoveryHint = "Make it available.";
    // An absent optional differs from a set one, so a hint that appears later makes the flags
    // unequal.
    EXPECT_NE(Flags{}, withHint);
}

TEST(DuplicateReviewVocabularyTests, SharedSelectableEligibilityKeepsItsFirstLanguage) {
    // The lookup's callback refers to this table by reference, so the table has to be declared
    // before the lookup and outlive it.
    const LocalizationTable russian = {
        {"duplicate_review.eligibility.selectable", "Другой текст."}};
    LocalizationLookup lookup("en_US", [&](std::string_view code) -> const LocalizationCatalogue& {
        return code == "ru" ? russian : testing::noLocalizationTable(code);
    });
    // The text is fixed by the first call that builds the shared value and is not looked up again.
    // That first call has to use an English lookup, or the comparison with the English sentence
    // below fails.
    const auto first = DuplicateReviewMemberSelectionEligibility::selectable(lookup);
    lookup.applyInterfaceLanguage("ru");
    EXPECT_EQ(DuplicateReviewMemberSelectionEligibility::selectable(lookup), first);
    EXPECT_EQ(first.explanation, "Selectable exact copy. At least one keeper is still required.");
    // Proves that the language switch took effect and that the table has the key. Without this
    // check the unchanged text above could simply mean that the switch did nothing.
    EXPECT_EQ(lookup.localizedString("duplicate_review.eligibility.selectable", ""),
              "Другой текст.");
}

} // namespace
} // namespace kelvane

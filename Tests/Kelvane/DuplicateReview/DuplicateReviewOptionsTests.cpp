/*
 * Covers the duplicate review options from the small enums up to the scan policy built out of
 * them. The cases share no fixture: each builds its own values, often by copying a
 * default-constructed options object and changing one field, so a failure points at that field.
 * Title and summary texts run without translations and therefore show the English defaults. The
 * last case joins options, scope and home directory, so a changed default tends to surface there
 * as well as in the equality case.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using FileTypePreset = DuplicateReviewFileTypePreset;
using Location = DuplicateReviewExcludedLocation;

TEST(DuplicateReviewOptionsTests, ExtensionsSummarySortsPlainlyAndAllStaysLiteral) {
    // The sort is plain character order, so digits come before letters and "7z" leads the
    // archives. Each preset also owns its whole list, which makes adding an extension a deliberate
    // edit here.
    const std::vector<std::pair<FileTypePreset, std::string>> cases = {
        {FileTypePreset::images, "gif, heic, heif, jpeg, jpg, png, raw, tif, tiff, webp"},
        {FileTypePreset::videos, "avi, hevc, m4v, mkv, mov, mp4"},
        {FileTypePreset::documents, "doc, docx, md, pdf, ppt, pptx, rtf, txt, xls, xlsx"},
        {FileTypePreset::archives, "7z, dmg, gz, pkg, rar, tar, tgz, xz, zip"},
        {FileTypePreset::all, "all"},
    };
    for (const auto& [preset, summary] : cases)
        EXPECT_EQ(extensionsSummary(preset), summary) << rawValue(preset);
    // No value means no extension filter at all, which differs from an empty set that would match
    // nothing. The summary still needs a word for it, hence "all".
    EXPECT_EQ(extensions(FileTypePreset::all), std::nullopt);
    EXPECT_EQ(extensions(FileTypePreset::images)->size(), 10u);
    EXPECT_EQ(extensions(FileTypePreset::archives)->size(), 9u);
}

TEST(DuplicateReviewOptionsTests, RawValuesMatchWholeCaseSensitiveNames) {
    EXPECT_EQ(fromRawValue<FileTypePreset>("images"), FileTypePreset::images);
    // One capital letter is enough to miss: the lookup returns no value and does not fall back to
    // a default case.
    EXPECT_EQ(fromRawValue<FileTypePreset>("Images"), std::nullopt);
    EXPECT_EQ(fromRawValue<Location>("Trash"), std::nullopt);
    EXPECT_EQ(fromRawValue<DuplicateReviewScope>("homeFolder"), DuplicateReviewScope::homeFolder);
    EXPECT_EQ(fromRawValue<DuplicateReviewCloudHandling>("includeCloudOnlyWithWarning"),
              DuplicateReviewCloudHandling::includeCloudOnlyWithWarning);
    // The order of allCases matters as well as its content; customFolder has to stay last.
    EXPECT_EQ(allCases<DuplicateReviewScope>().back(), DuplicateReviewScope::customFolder);
}

TEST(DuplicateReviewOptionsTests, EqualityComparesEveryFieldAndLocationsAsSets) {
    const DuplicateReviewOptions defaults;
    // The fields are given by position, so reordering them in the struct breaks this value. The
    // size is 1024 × 1024 = 1'048'576.
    const DuplicateReviewOptions spelledOut{1'048'576,
                                            FileTypePreset::all,
                                            {Location::appContainers},
                                            DuplicateReviewPackageHandling::excludePackages,
                                            DuplicateReviewCloudHandling::localMaterializedOnly};
    EXPECT_EQ(defaults, spelledOut);

    DuplicateReviewOptions insertedOneWay = defaults;
    // The same two locations go in in opposite orders. The options compare equal only while the
    // container ignores insertion order.
    insertedOneWay.excludedLocations = {Location::trash, Location::appContainers};
    DuplicateReviewOptions insertedOtherWay = defaults;
    insertedOtherWay.excludedLocations = {Location::appContainers, Location::trash};
    EXPECT_EQ(insertedOneWay, insertedOtherWay);

    // Each of these copies differs from the defaults in a single field, so an equality that
    // skipped that field would fail right here.
    DuplicateReviewOptions otherPackages = defaults;
    otherPackages.packageHandling = DuplicateReviewPackageHandling::scanInsidePackages;
    EXPECT_NE(defaults, otherPackages);
    DuplicateReviewOptions otherCloud = defaults;
    otherCloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    EXPECT_NE(defaults, otherCloud);
}

TEST(DuplicateReviewOptionsTests, ScopeTextsKeepTheirOwnKeysAndDefaults) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    EXPECT_EQ(title(DuplicateReviewScope::homeFolder, lookup), "Home Folder");
    EXPECT_EQ(summary(DuplicateReviewScope::homeFolder, lookup),
              "Review common files under Home while skipping app data and Trash.");
    EXPECT_EQ(title(DuplicateReviewScope::externalVolume, lookup), "External Volumes");
    EXPECT_EQ(summary(DuplicateReviewScope::externalVolume, lookup),
              "Choose one mounted external volume to scan.");
    EXPECT_EQ(title(FileTypePreset::archives, lookup), "Archives");
}

TEST(DuplicateReviewOptionsTests, ExternalVolumeNameFallsBackToTheMountPoint) {
    EXPECT_EQ(DuplicateReviewExternalVolume::make("/media/u/Backup", "Backup Disk").displayName,
              "Backup Disk");
    // Without a display name the last path component is used: "/media/u/Backup" gives "Backup".
    EXPECT_EQ(DuplicateReviewExternalVolume::make("/media/u/Backup", std::nullopt).displayName,
              "Backup");
    // The root has no last component to take, so the path itself becomes the name instead of an
    // empty string.
    EXPECT_EQ(DuplicateReviewExternalVolume::make("/", std::nullopt).displayName, "/");
}

TEST(DuplicateReviewOptionsTests, ScanPolicyFollowsTheOptionsAndTheHomeScope) {
    const HomeDirectory home("/home/u");
    const DuplicateReviewOptions defaults;
    const auto homePolicy = defaults.scanPolicy(DuplicateReviewScope::homeFolder, home);
    // A vector is compared, so order counts too: the two container folders come before
    // "/home/u/Library", the parent that contains them.
    EXPECT_EQ(
        homePolicy.excludedPathPrefixes,
        (std::vector<std::string>{"/home/u/Library/Containers", "/home/u/Library/Group Containers",
                                  "/home/u/Library", "/home/u/.Trash", "/home/u/.cache"}));
    EXPECT_EQ(homePolicy.excludedPackageExtensions,
              (std::set<std::string>{"app", "musiclibrary", "photoslibrary"}));
    EXPECT_TRUE(homePolicy.excludeFinderPackages && homePolicy.excludeAppContainers &&
                homePolicy.skipSymlinks);
    EXPECT_EQ(homePolicy.includedFileExtensions, std::nullopt);
    EXPECT_EQ(homePolicy.cloudHandling, DuplicateCloudScanHandling::localMaterializedOnly);

    // Outside the home scope, excluding only the trash adds no path prefix. The result therefore
    // matches excluding nothing, in both the prefixes and the container flag.
    DuplicateReviewOptions trashOnly = defaults;
    trashOnly.excludedLocations = {Location::trash};
    DuplicateReviewOptions none = defaults;
    none.excludedLocations = {};
    const auto fromTrashOnly = trashOnly.scanPolicy(DuplicateReviewScope::downloads, home);
    const auto fromNone = none.scanPolicy(DuplicateReviewScope::downloads, home);
    EXPECT_TRUE(fromTrashOnly.excludedPathPrefixes.empty());
    EXPECT_EQ(fromTrashOnly.excludedPathPrefixes, fromNone.excludedPathPrefixes);
    EXPECT_EQ(fromTrashOnly.excludeAppContainers, fromNone.excludeAppContainers);
    EXPECT_FALSE(fromNone.excludeAppContainers);

    // Three options are opened up at once; the policy fields checked below each follow their own
    // option.
    DuplicateReviewOptions permissive = defaults;
    permissive.packageHandling = DuplicateReviewPackageHandling::scanInsidePackages;
    permissive.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    permissive.fileTypePreset = FileTypePreset::videos;
    const auto openPolicy = permissive.scanPolicy(DuplicateReviewScope::movies, home);
    EXPECT_FALSE(openPolicy.excludeFinderPackages);
    // Scanning inside packages has to clear the extension list as well as the flag, since the
    // default policy carries both.
    EXPECT_TRUE(openPolicy.excludedPackageExtensions.empty());
    // Options and policy use separate enums. The "with warning" choice of the user interface maps
    // to explicit consent on the scan side.
    EXPECT_EQ(openPolicy.cloudHandling,
              DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent);
    EXPECT_EQ(openPolicy.includedFileExtensions, extensions(FileTypePreset::videos));
}

} // namespace
} // namespace kelvane

/*
 * Checks the settings, progress and summary types of a folder scan: which inputs their
 * constructors clamp or standardise, how exclusion rules match, and what equality, hashing and
 * JSON take into account. noisePolicy feeds folderConfigurationWithLimits, through which the
 * configuration tests vary limits and path prefixes while everything else stays fixed. Progress
 * and summary numbers are corrected on construction but survive decoding unchanged, so a negative
 * count in JSON stays negative.
 */
#include "DuplicateEngine/DuplicateFolderScanModel.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using FolderScanStage = DuplicateFolderScanStage;

// The two lists match differently: ".DS_Store" must be the whole name, while "._" need only be its
// beginning.
DuplicateFolderMetadataExclusionPolicy noisePolicy() {
    return {
        std::string(DuplicateFolderMetadataExclusionPolicy::currentVersion), {".DS_Store"}, {"._"}};
}

// partial and full are chunk sizes in bytes, and cap is the maximum of issue events per reason. An
// absent cap stays absent instead of turning into a number.
DuplicateFolderScanConfiguration
folderConfigurationWithLimits(std::int64_t partial, std::int64_t full, std::int64_t concurrency,
                              std::optional<std::int64_t> cap,
                              std::vector<std::string> prefixes = {}) {
    return DuplicateFolderScanConfiguration(
        partial, full, concurrency, DuplicateCloudScanHandling::localMaterializedOnly, nullptr,
        prefixes, cap, DuplicateFolderPackagePolicy::boundary, noisePolicy(),
        DuplicateScanLogger::disabled(), std::nullopt);
}

TEST(DuplicateFolderScanModelTests, ConfigurationClampsItsNumbers) {
    // Chunk sizes and concurrency have a floor of 1, the event cap a floor of 0: so -4 becomes 1,
    // but -3 becomes 0.
    const auto low = folderConfigurationWithLimits(0, -4, 0, -3);
    EXPECT_EQ(low.partialHashChunkSizeBytes, 1);
    EXPECT_EQ(low.fullHashChunkSizeBytes, 1);
    EXPECT_EQ(low.maxHashConcurrency, 1);
    EXPECT_EQ(low.maximumIssueEventsPerReason, 0);
    // Concurrency also has a ceiling, so 9 comes down to 4, while the chunk sizes pass through.
    const auto high = folderConfigurationWithLimits(4096, 8192, 9, std::nullopt);
    EXPECT_EQ(high.partialHashChunkSizeBytes, 4096);
    EXPECT_EQ(high.maxHashConcurrency, 4);
    EXPECT_EQ(high.maximumIssueEventsPerReason, std::nullopt);
}

TEST(DuplicateFolderScanModelTests, PrefixesAreStandardisedDeduplicatedAndSorted) {
    // "/b/x/../y" resolves to "/b/y", and "/a/" and "/a" become one entry, so four inputs leave
    // three.
    const auto config =
        folderConfigurationWithLimits(1, 1, 1, 2, {"/b/x/../y", "/a/", "/a", "/data/cache"});
    EXPECT_EQ(config.excludedPathPrefixes, (std::vector<std::string>{"/a", "/b/y", "/data/cache"}));
    // A prefix matches itself and what lies below it, but only at a path separator.
    // "/data/cache-old" begins with the same text and is still not excluded.
    EXPECT_TRUE(config.isExcludedFolder("/data/cache"));
    EXPECT_TRUE(config.isExcludedFolder("/data/cache/x"));
    EXPECT_FALSE(config.isExcludedFolder("/data/cache-old"));
    EXPECT_FALSE(config.isExcludedFolder("/data"));
    // The root already ends in a slash, so a check that simply appended another would look for
    // "//" and miss "/data".
    EXPECT_TRUE(folderConfigurationWithLimits(1, 1, 1, 2, {"/"}).isExcludedFolder("/data"));
}

TEST(DuplicateFolderScanModelTests, MetadataNoiseComparesExactly) {
    const auto policy = noisePolicy();
    const std::vector<std::pair<std::string, bool>> cases{
        {".DS_Store", true}, {"._photo.jpg", true}, {".ds_store", false}, {"photo._x", false}};
    for (const auto& [name, excluded] : cases)
        EXPECT_EQ(policy.isExcluded(name), excluded) << name;
    EXPECT_TRUE((DuplicateFolderMetadataExclusionPolicy{"v", {}, {""}}.isExcluded("any")));
}

TEST(DuplicateFolderScanModelTests, PolicyEqualityIgnoresNameOrderButNotPrefixOrder) {
    // Names behave as a set and prefixes as a sequence: swapping a and b keeps the policies equal,
    // swapping x and y does not. Equal policies must hash alike, so the hash may not depend on the
    // order of the names.
    const DuplicateFolderMetadataExclusionPolicy first{"v", {"b", "a"}, {"x", "y"}};
    const DuplicateFolderMetadataExclusionPolicy second{"v", {"a", "b"}, {"x", "y"}};
    const DuplicateFolderMetadataExclusionPolicy swapped{"v", {"a", "b"}, {"y", "x"}};
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<DuplicateFolderMetadataExclusionPolicy>{}(first),
              std::hash<DuplicateFolderMetadataExclusionPolicy>{}(second));
    EXPECT_NE(first, swapped);
    EXPECT_EQ(decodeJson<DuplicateFolderMetadataExclusionPolicy>(encodeJson(first)), first);
    // Absent lists are an error and do not default to empty ones.
    EXPECT_THROW(decodeJson<DuplicateFolderMetadataExclusionPolicy>(R"({"version":"v"})"),
                 JsonDecodingError);
}

TEST(DuplicateFolderScanModelTests, ProgressRaisesNegativeCounts) {
    const DuplicateFolderScanProgress progress(FolderScanStage::shapeBucketing, -1, 5, -2, 3);
    EXPECT_EQ(progress, (DuplicateFolderScanProgress(FolderScanStage::shapeBucketing, 0, 5, 0, 3)));
    EXPECT_EQ(encodeJson(progress),
              R"({"stage":"shapeBucketing","scannedCount":0,"candidateCount":5,)"
              R"("droppedCount":0,"completedCount":3})");
    EXPECT_EQ(decodeJson<DuplicateFolderScanProgress>(
                  R"({"stage":"suppression","scannedCount":-1,"candidateCount":0,)"
                  R"("droppedCount":0,"completedCount":0})")
                  .scannedCount,
              -1);
    // The count and the position of fingerprinting are both fixed here, so adding or moving a
    // stage has to be reflected in these lines.
    EXPECT_EQ(allCases<FolderScanStage>().size(), 7U);
    EXPECT_EQ(rawValue(allCases<FolderScanStage>()[4]), "fingerprinting");
}

TEST(DuplicateFolderScanModelTests, SummaryClampsStandardisesAndRoundTrips) {
    // Negative values sit between positive ones so that a clamp on the wrong field shows up: 11
    // must survive between two -10s that become 0.
    const DuplicateFolderScanSummary summary(
        "/data/./root/", Date(1), Date(2), -1, 2, 3, 4, 5, 6, 7, 8, 9, -10, 11, -10,
        {{FolderScanStage::suppression, 0.5}, {FolderScanStage::rootValidation, 3}},
        DuplicateCacheTelemetry{}, -1, -2, -3, std::nullopt);
    EXPECT_EQ(summary.rootPath, "/data/root");
    EXPECT_EQ(summary.metadataEntriesScanned, 0);
    EXPECT_EQ(summary.skippedCount, 0);
    EXPECT_EQ(summary.excludedMetadataCount, 11);
    EXPECT_EQ(summary.logicalReclaimableBytes, 0);
    EXPECT_EQ(summary.skippedCloudOnlyCount, 0);
    EXPECT_EQ(summary.providerManagedLocalFileCount, 0);

    const std::string text = encodeJson(summary, {.escapeSlashes = false});
    EXPECT_EQ(text.find("savingsEstimate"), std::string::npos);
    // The stage map is written as one flat array of alternating keys and values in stage order, so
    // rootValidation comes first although it was given second.
    EXPECT_NE(text.find(R"("stageTimingsMS":["rootValidation",3,"suppression",0.5])"),
              std::string::npos);
    EXPECT_EQ(decodeJson<DuplicateFolderScanSummary>(text), summary);

    std::string negative = text;
    // The replaced text "folderCount":2 is 15 characters long with its quotes. If the key were not
    // found, replace would throw, so the test cannot pass on unchanged text.
    negative.replace(negative.find(R"("folderCount":2)"), 15, R"("folderCount":-2)");
    EXPECT_EQ(decodeJson<DuplicateFolderScanSummary>(negative).folderCount, -2);

    // An empty estimate is not the same as none: it changes equality and the hash, and it survives
    // the round trip.
    auto withEstimate = summary;
    withEstimate.savingsEstimate = DuplicateSavingsEstimate::empty();
    EXPECT_NE(withEstimate, summary);
    EXPECT_EQ(decodeJson<DuplicateFolderScanSummary>(encodeJson(withEstimate)), withEstimate);
    EXPECT_NE(std::hash<DuplicateFolderScanSummary>{}(withEstimate),
              std::hash<DuplicateFolderScanSummary>{}(summary));
}

} // namespace
} // namespace kelvane

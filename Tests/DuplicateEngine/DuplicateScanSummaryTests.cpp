/*
 * Covers the value types a scan reports at its end: the summary, its cache counters and timings,
 * and the errors for a bad root. summaryWith builds a summary from fixed numbers, leaving open
 * only the counts, estimate and timings that a test varies. The tests then check what the
 * constructor changes, the exact JSON and its way back, equality and hashing, and the error texts.
 */
#include "DuplicateEngine/DuplicateScanEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvane {
namespace {

using ScanStage = DuplicateScanStage;

// The constructor takes its numbers by position, so the fixed ones mostly differ from one another:
// a count stored in the wrong field then shows up in the JSON text.
DuplicateScanSummary summaryWith(std::int64_t skipped, std::int64_t cloudOnly,
                                 std::int64_t cloudUnknown, std::int64_t providerLocal,
                                 std::optional<DuplicateSavingsEstimate> estimate = std::nullopt,
                                 StageTimings<ScanStage> timings = {}) {
    return DuplicateScanSummary("/r", Date(10), Date(12), 1, 2, 3, 3, 4, 5, 6, skipped, 7, 8,
                                cloudOnly, cloudUnknown, providerLocal, 9, std::move(estimate),
                                std::move(timings),
                                DuplicateCacheTelemetry{1, 2, 3, 4, 5, 6, 7, 8});
}

TEST(DuplicateScanSummaryTests, ConstructorRaisesOnlyTheCloudCounts) {
    // The three cloud counts are raised to 0, while the skipped count keeps its -3.
    const auto summary = summaryWith(-3, -2, -1, -7);
    EXPECT_EQ(summary.skippedCloudOnlyCount, 0);
    EXPECT_EQ(summary.skippedCloudProviderUnknownCount, 0);
    EXPECT_EQ(summary.providerManagedLocalFileCount, 0);
    EXPECT_EQ(summary.skippedCount, -3);
}

TEST(DuplicateScanSummaryTests, TelemetryMergeAddsEveryCounter) {
    DuplicateCacheTelemetry telemetry{3, 1, 2, 3, 4, 5, 6, 1024};
    // Each counter is added to its own partner: 3 + 2 = 5 partial hits and 1,024 + 4,096 = 5,120
    // bytes avoided.
    telemetry.merge({2, 10, 20, 30, 40, 50, 60, 4096});
    EXPECT_EQ(telemetry, (DuplicateCacheTelemetry{5, 11, 22, 33, 44, 55, 66, 5120}));
    EXPECT_EQ(encodeJson(telemetry),
              R"({"partialHits":5,"partialMisses":11,"partialStales":22,"fullHits":33,)"
              R"("fullMisses":44,"fullStales":55,"cacheWriteFailures":66,"bytesAvoided":5120})");
}

TEST(DuplicateScanSummaryTests, RoundTripsWithItsExactText) {
    // The timings are given out of order on purpose. They are written in stage order, as one flat
    // array in which each stage name is followed by its milliseconds. The absent estimate leaves
    // no key in the text.
    const auto summary = summaryWith(-3, 1, 2, 3, std::nullopt,
                                     {{ScanStage::grouping, 0.25},
                                      {ScanStage::rootValidation, 1.5},
                                      {ScanStage::metadataScan, 2}});
    const std::string text = encodeJson(summary, {.escapeSlashes = false});
    EXPECT_EQ(text, R"({"rootPath":"/r","startedAt":10,"finishedAt":12,"metadataEntriesScanned":1,)"
                    R"("eligibleFiles":2,"sizeCandidateFiles":3,"partialHashCandidateFiles":3,)"
                    R"("fullHashCandidateFiles":4,"confirmedGroups":5,"inaccessibleCount":6,)"
                    R"("skippedCount":-3,"hardLinkIdentityCount":7,"sameFileIdentityAliasCount":8,)"
                    R"("skippedCloudOnlyCount":1,"skippedCloudProviderUnknownCount":2,)"
                    R"("providerManagedLocalFileCount":3,"logicalReclaimableBytes":9,)"
                    R"("stageTimingsMS":["rootValidation",1.5,"metadataScan",2,"grouping",0.25],)"
                    R"("cacheTelemetry":{"partialHits":1,"partialMisses":2,"partialStales":3,)"
                    R"("fullHits":4,"fullMisses":5,"fullStales":6,"cacheWriteFailures":7,)"
                    R"("bytesAvoided":8}})");
    EXPECT_EQ(decodeJson<DuplicateScanSummary>(text), summary);

    // The cloud count of -5 is already 0 once the summary is built, so the decoded copy still
    // compares equal.
    const auto withEstimate = summaryWith(0, -5, 0, 0, DuplicateSavingsEstimate::empty());
    const std::string estimateText = encodeJson(withEstimate);
    EXPECT_NE(estimateText.find(R"("savingsEstimate":{"potentialLogicalSavingsBytes":0,)"),
              std::string::npos);
    EXPECT_EQ(decodeJson<DuplicateScanSummary>(estimateText), withEstimate);
    // An object that lacks the other fields is refused; they are not filled with zeros.
    EXPECT_THROW(decodeJson<DuplicateScanSummary>(R"({"rootPath":"/r"})"), JsonDecodingError);
}

TEST(DuplicateScanSummaryTests, TimingsCompareAsNumbers) {
    const auto withTiming = [](double milliseconds) {
        return summaryWith(0, 0, 0, 0, std::nullopt, {{ScanStage::fullHashing, milliseconds}});
    };
    EXPECT_EQ(withTiming(1), withTiming(1));
    EXPECT_EQ(std::hash<DuplicateScanSummary>{}(withTiming(1)),
              std::hash<DuplicateScanSummary>{}(withTiming(1)));
    EXPECT_NE(withTiming(1), withTiming(2));
    // NaN is unequal to itself as a number, so two summaries built alike differ when a timing is
    // NaN. Comparing the timings as bytes or as text would break this.
    EXPECT_NE(withTiming(std::nan("")), withTiming(std::nan("")));
    // An estimate that is empty is not the same as having none.
    EXPECT_NE(summaryWith(0, 0, 0, 0, DuplicateSavingsEstimate::empty()), summaryWith(0, 0, 0, 0));
}

TEST(DuplicateScanSummaryTests, ErrorTexts) {
    const std::vector<std::pair<DuplicateScanError, std::string>> cases{
        {DuplicateScanError::rootDoesNotExist("/tmp/none"),
         "Duplicate scan root does not exist: /tmp/none"},
        {DuplicateScanError::rootIsNotDirectory("/tmp/a.txt"),
         "Duplicate scan root is not a directory: /tmp/a.txt"},
        {DuplicateScanError::unableToEnumerateRoot("/x/y", "Permission denied"),
         "Unable to enumerate duplicate scan root /x/y: Permission denied"},
    };
    // The description and the localised description must be the same text.
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.errorDescription(), text);
        EXPECT_EQ(error.localizedDescription(), text);
        EXPECT_EQ(error.typeName(), "DuplicateScanError");
    }
    EXPECT_EQ(cases[2].first.kind(), DuplicateScanError::Kind::unableToEnumerateRoot);
    // The reason is kept apart from the message too, where it follows the last colon.
    EXPECT_EQ(cases[2].first.reason(), "Permission denied");
}

} // namespace
} // namespace kelvane

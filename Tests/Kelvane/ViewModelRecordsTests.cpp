/*
 * Checks the JSON form and the equality rules of small value records. Usage counters and list
 * filters are decoded and encoded, with the output compared as exact strings, so key order and
 * left-out keys count too. Display states and a review item are compared in memory. Each test
 * builds its own values and shares no state with the others.
 */
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Kelvane/Core/Records/LargestFilterSnapshot.h"
#include "Kelvane/Frame/TitlebarAccessoryContent.h"
#include "Kelvane/Onboarding/LocalUsageMetrics.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ViewModelRecordsTests, UsageMetricsRequireTheCountersOnly) {
    const auto metrics = decodeJson<LocalUsageMetrics>(
        R"({"scansStartedCount":3,"scansCompletedCount":2,"cleanupOperationsCount":1,)"
        R"("cleanupTargetsCount":4,"totalFreedBytes":5000000000,"dryRunCount":0,)"
        R"("lastScanCompletedAt":10})");
    // Five billion does not fit in 32 bits, so the byte count has to stay 64 bits wide through
    // decoding.
    EXPECT_EQ(metrics.totalFreedBytes, 5'000'000'000);
    EXPECT_EQ(metrics.lastCleanupAt, std::nullopt);
    EXPECT_EQ(metrics.lastScanCompletedAt, Date(10));
    // dryRunCount is the one counter left out, and it must throw rather than fall back to 0.
    EXPECT_THROW((void)decodeJson<LocalUsageMetrics>(
                     R"({"scansStartedCount":3,"scansCompletedCount":2,)"
                     R"("cleanupOperationsCount":1,"cleanupTargetsCount":4,"totalFreedBytes":5})"),
                 JsonDecodingError);
    // Unset dates are left out of the output, not written as null.
    EXPECT_EQ(encodeJson(LocalUsageMetrics{}),
              R"({"scansStartedCount":0,"scansCompletedCount":0,"cleanupOperationsCount":0,)"
              R"("cleanupTargetsCount":0,"totalFreedBytes":0,"dryRunCount":0})");
}

TEST(ViewModelRecordsTests, LargestFiltersRoundTripAndRejectUnknownSorts) {
    const LargestFilterSnapshot filters{"iso", 10, LargestNodeType::files,
                                        LargestSort::nameAscending, 60};
    const std::string json = encodeJson(filters);
    EXPECT_EQ(json, R"({"searchQuery":"iso","minimumSizeMB":10,"nodeType":"files",)"
                    R"("sort":"nameAscending","pageSize":60})");
    EXPECT_EQ(decodeJson<LargestFilterSnapshot>(json), filters);
    // All five keys are present, so the error has to come from a value, not from a missing key.
    EXPECT_THROW((void)decodeJson<LargestFilterSnapshot>(
                     R"({"searchQuery":"","minimumSizeMB":0,"nodeType":"all",)"
                     R"("sort":"sizeAscending","pageSize":120})"),
                 JsonDecodingError);
}

TEST(ViewModelRecordsTests, EqualityRules) {
    EXPECT_NE(TitlebarAccessoryContent(SystemDiskSpaceStatus{}),
              TitlebarAccessoryContent(DevCleanupReclaimableStatus{}));
    EXPECT_NE(ScanState{ScanState::Failed{"a"}}, ScanState{ScanState::Failed{"b"}});
    // A failure with an empty message is still a failure and must differ from the default state.
    EXPECT_NE(ScanState{}, ScanState{ScanState::Failed{""}});
    DevProfileGuidedReviewItem item;
    item.metadata = DevProfileGuidedReviewItem::Metadata{};
    DevProfileGuidedReviewItem other = item;
    other.metadata->stateCode = 0;
    EXPECT_NE(item, other);
    // std::hash allows unequal values to collide; this pair is expected not to, so a hash that
    // skips the nested metadata fails here.
    EXPECT_NE(std::hash<DevProfileGuidedReviewItem>()(item),
              std::hash<DevProfileGuidedReviewItem>()(other));
    EXPECT_EQ(fromRawValue<DevProfileGuidedReviewItem::Kind>("archiveBundle"),
              DevProfileGuidedReviewItem::Kind::archiveBundle);
}

} // namespace
} // namespace kelvane

/*
 * Checks the value types behind duplicate-scan progress: which scan states carry a snapshot, what
 * equality compares, and which titles, tones and symbols the lookup functions return. A state
 * wraps one alternative such as Scanning or Failed, and snapshot() gives a pointer or null, so
 * callers must test it first. No scan runs here; the values are built by hand and compared.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using ReviewScanState = DuplicateReviewScanState;

TEST(DuplicateReviewProgressTests, OnlyRunningAndEndedStatesCarryASnapshot) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.rootDisplayName = "Home";
    const ReviewScanState scanning{ReviewScanState::Scanning{snapshot}};
    const ReviewScanState completed{ReviewScanState::Completed{snapshot}};
    const ReviewScanState cancelled{ReviewScanState::Cancelled{snapshot}};
    const ReviewScanState failed{
        ReviewScanState::Failed{{"Scan failed", "Folder missing.", "Choose another."}}};

    // ASSERT stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(cancelled.snapshot(), nullptr);
    EXPECT_EQ(cancelled.snapshot()->rootDisplayName, "Home");
    EXPECT_EQ(failed.snapshot(), nullptr);
    EXPECT_EQ(ReviewScanState{}.snapshot(), nullptr);
    // Both hold the same snapshot, so equality must also look at which alternative is active.
    EXPECT_NE(scanning, completed);
    EXPECT_EQ(ReviewScanState{}, ReviewScanState{ReviewScanState::Idle{}});
    // Only the third text differs. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_NE(failed, (ReviewScanState{
                          ReviewScanState::Failed{{"Scan failed", "Folder missing.", "Other."}}}));
}

TEST(DuplicateReviewProgressTests, EqualityNoticesAbsentFractionsEstimatesAndUpdateTimes) {
    DuplicateReviewStagePresentation absent;
    DuplicateReviewStagePresentation zero;
    zero.progressFraction = 0.0;
    // An absent fraction is not 0.0: a stage without a measured fraction must compare unequal to
    // one measured at zero.
    EXPECT_NE(absent, zero);
    EXPECT_EQ(zero.id(), "metadataScan");

    DuplicateReviewSummaryMetrics metrics;
    DuplicateReviewSummaryMetrics otherEstimate = metrics;
    otherEstimate.savingsEstimate.confidence = DuplicateSavingsConfidence::low;
    EXPECT_NE(metrics, otherEstimate);

    DuplicateReviewProgressSnapshot earlier;
    DuplicateReviewProgressSnapshot later = earlier;
    later.updatedAt = Date(1);
    EXPECT_NE(earlier, later);
}

TEST(DuplicateReviewProgressTests, StageTitlesAndIssueRowsComeFromTheirTables) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    EXPECT_EQ(title(DuplicateReviewProgressStage::fullHashVerification, lookup),
              "Full hash verification");
    EXPECT_EQ(reviewIssueTitle(DuplicatePathIssueReason::appLibrary, lookup), "Packages skipped");
    EXPECT_EQ(reviewIssueTitle(DuplicatePathIssueReason::providerManagedExcluded, lookup),
              "Provider-managed files excluded");
    // Walks allCases, so a reason added there must map to info unless it is also listed in warns.
    for (const auto reason : allCases<DuplicatePathIssueReason>()) {
        const bool warns = reason == DuplicatePathIssueReason::inaccessible ||
                           reason == DuplicatePathIssueReason::hashFailed;
        EXPECT_EQ(reviewIssueTone(reason),
                  warns ? DuplicateReviewIssueTone::warning : DuplicateReviewIssueTone::info)
            << rawValue(reason);
    }
    EXPECT_EQ(reviewIssueSymbolName(DuplicatePathIssueReason::cloudOnlyPlaceholder),
              "icloud.slash");
    EXPECT_EQ(reviewIssueSymbolName(DuplicatePathIssueReason::cloudProviderStateUnknown),
              "icloud.and.arrow.down");
}

} // namespace
} // namespace kelvane

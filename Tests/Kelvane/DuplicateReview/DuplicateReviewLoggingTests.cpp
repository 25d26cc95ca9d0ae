/*
 * Covers logging for the duplicate review: how the minimum level is read from the environment, how
 * lines are filtered and formatted, and how sizes, counts and reasons become coarse labels. The
 * logger tests replace both ends, with a map for the environment and a list of strings for the
 * output. The metadata tests call the bucket functions at their bounds and then check a whole
 * estimate built from them.
 */
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewLogMetadata.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Level = DuplicateReviewLogger::Level;
using Variables = std::map<std::string, std::string, std::less<>>;

struct CapturedLines {
    std::vector<std::string> lines;

    // The sink holds a pointer to this object, so the object must outlive the logger and stay
    // where it is. The text is copied, since a string_view may not be valid after the call.
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

DuplicateReviewLogger loggerFrom(const Variables& variables, CapturedLines& captured) {
    // The map is captured by value, so the lookup does not depend on the caller's temporary. An
    // absent variable gives nullopt, which differs from one set to empty text.
    const EnvironmentLookup environment =
        [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
    return DuplicateReviewLogger::fromEnvironment(environment, captured.sink());
}

TEST(DuplicateReviewLoggerTests, MinimumLevelComesFromItsOwnVariableBeforeLogLevel) {
    struct Case {
        Variables variables;
        std::optional<Level> expected;
    };
    // Case and surrounding blanks are ignored, so " Warning\n" means warn. Once the review
    // variable exists it decides alone: "verbose" or an empty value turns logging off and
    // LOG_LEVEL is not tried. The similarly named KELVANE_DUPLICATE_LOG_LEVEL has no effect.
    const std::vector<Case> cases = {
        {{{"KELVANE_DUPLICATE_REVIEW_LOG_LEVEL", " Warning\n"}}, Level::warn},
        {{{"KELVANE_DUPLICATE_REVIEW_LOG_LEVEL", "verbose"}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{"KELVANE_DUPLICATE_REVIEW_LOG_LEVEL", ""}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{"LOG_LEVEL", "INFO"}}, Level::info},
        {{{"KELVANE_DUPLICATE_LOG_LEVEL", "debug"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        CapturedLines captured;
        const auto logger = loggerFrom(testCase.variables, captured);
        // An empty map has no first element to read, hence the check before begin() is used for
        // the message.
        EXPECT_EQ(logger.minimumLevel(), testCase.expected)
            << (testCase.variables.empty() ? "" : testCase.variables.begin()->second);
    }
}

TEST(DuplicateReviewLoggerTests, WritesOnlyEntriesAtOrAboveTheLevelInTheReviewLineFormat) {
    CapturedLines captured;
    const auto logger = loggerFrom({{"LOG_LEVEL", "info"}}, captured);
    logger.debug("dropped");
    logger.info("savings estimate mapped to review summary",
                {{"reasons", "none"}, {"confidence", "high"}});
    logger.error("prepare workspace");
    // Keys are sorted by character code, so the capital B precedes a and b. The order in which
    // they are passed does not matter.
    logger.warn("keys", {{"b", "1"}, {"a", "2"}, {"B", "3"}});
    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{
                  "[DuplicateReview] info savings estimate mapped to review summary "
                  "confidence=high reasons=none\n",
                  "[DuplicateReview] error prepare workspace\n",
                  "[DuplicateReview] warn keys B=3 a=2 b=1\n"}));
}

TEST(DuplicateReviewLoggerTests, LevelsFromRawValuesAcceptZeroToThreeOnly) {
    // Values outside 0 to 3 give nullopt and are not moved to the nearest level.
    EXPECT_EQ(DuplicateReviewLogger::levelFromRawValue(0), Level::debug);
    EXPECT_EQ(DuplicateReviewLogger::levelFromRawValue(3), Level::error);
    EXPECT_EQ(DuplicateReviewLogger::levelFromRawValue(-1), std::nullopt);
    EXPECT_EQ(DuplicateReviewLogger::levelFromRawValue(4), std::nullopt);
    EXPECT_FALSE(DuplicateReviewLogger::disabled().isEnabled(Level::error));
}

TEST(DuplicateReviewLogMetadataTests, ReviewBytesBucketAtEachBound) {
    // Each limit belongs to the next larger bucket: 1,048,575 is still "lt_1mb" and 1,048,576,
    // which is 1024 * 1024, is "lt_100mb". Negative sizes count as zero.
    const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
        {-5, "zero"},
        {0, "zero"},
        {1, "lt_1mb"},
        {1'048'575, "lt_1mb"},
        {1'048'576, "lt_100mb"},
        {104'857'599, "lt_100mb"},
        {104'857'600, "lt_1gb"},
        {1'073'741'823, "lt_1gb"},
        {1'073'741'824, "lt_10gb"},
        {10'737'418'239, "lt_10gb"},
        {10'737'418'240, "gte_10gb"},
    };
    for (const auto& [bytes, label] : cases)
        EXPECT_EQ(reviewBytesBucket(bytes), label) << bytes;
    // A missing size is "unknown" and must not be mixed up with "zero".
    EXPECT_EQ(reviewBytesBucket(std::optional<std::int64_t>()), "unknown");
}

TEST(DuplicateReviewLogMetadataTests, ReviewVolumeCountBucketAtEachBound) {
    // Here the upper bounds are included: 10 is still "few" and 100 still "many".
    const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
        {0, "zero"},  {1, "one"},    {2, "few"},    {10, "few"},
        {11, "many"}, {100, "many"}, {101, "huge"},
    };
    for (const auto& [count, label] : cases)
        EXPECT_EQ(reviewVolumeCountBucket(count), label) << count;
}

TEST(DuplicateReviewLogMetadataTests, EstimateMetadataUsesTheReviewScales) {
    using Reason = DuplicateSavingsUncertaintyReason;
    EXPECT_EQ(reviewReasonsLogValue({}), "none");
    // The reasons are joined in a fixed order, not the one written here, so equal sets give equal
    // log text.
    EXPECT_EQ(reviewReasonsLogValue({Reason::hardLink, Reason::cloudManagedFile}),
              "cloudManagedFile|hardLink");

    std::vector<DuplicateVolumeSavingsBreakdown> volumes;
    // Ten volumes sit on the upper edge of "few"; an eleventh would make it "many".
    for (int index = 0; index < 10; ++index)
        volumes.emplace_back("dev:" + std::to_string(index), std::nullopt, 1, 1,
                             DuplicateSavingsConfidence::high, DuplicateSavingsUncertaintyReasons{},
                             1);
    // The 2,000,000 logical bytes lie above 1,048,576 and give "lt_100mb". The physical estimate
    // is absent and becomes "unknown".
    const DuplicateSavingsEstimate estimate(2'000'000, std::nullopt,
                                            DuplicateSavingsConfidence::low,
                                            {Reason::multipleVolumes}, volumes);
    EXPECT_EQ(reviewLogMetadata(estimate), (LogMetadata{{"logicalBytesBucket", "lt_100mb"},
                                                        {"physicalEstimateBucket", "unknown"},
                                                        {"confidence", "low"},
                                                        {"volumeCountBucket", "few"},
                                                        {"reasons", "multipleVolumes"}}));
    EXPECT_EQ(reviewLogMetadata(DuplicateSavingsEstimate::empty()).at("volumeCountBucket"), "zero");
}

} // namespace
} // namespace kelvane

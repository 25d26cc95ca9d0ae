/*
 * Pins the text forms of scan stages, path issues and progress: the raw values of the enums, the
 * exact JSON, and the messages shown for cloud files. Raw values double as the JSON text, so
 * renaming one changes what encoded data says and whether older text can still be read. The tests
 * need no files or scan; they encode and decode values built in place.
 */
#include "DuplicateEngine/DuplicateScanProgress.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DuplicateScanProgressTests, StagesAndReasonsKeepTheirOrderAndRawValues) {
    // Only the count, both ends and one raw value are checked here, so swapping two middle stages
    // would not fail this test.
    const auto stages = allCases<DuplicateScanStage>();
    ASSERT_EQ(stages.size(), 7U);
    EXPECT_EQ(stages.front(), DuplicateScanStage::rootValidation);
    EXPECT_EQ(stages.back(), DuplicateScanStage::finished);
    EXPECT_EQ(rawValue(DuplicateScanStage::sizeBucketing), "sizeBucketing");

    std::vector<std::string_view> reasons;
    for (const auto reason : allCases<DuplicatePathIssueReason>())
        reasons.push_back(rawValue(reason));
    // Comparing the whole list catches a reason that is added, dropped, renamed or moved, so a new
    // reason must be entered here at its place in the enum.
    EXPECT_EQ(reasons,
              (std::vector<std::string_view>{
                  "symlink", "packageDirectory", "appLibrary", "appContainer",
                  "belowMinimumFileSize", "excludedFileType", "nonRegularFile", "inaccessible",
                  "hashFailed", "cloudOnlyPlaceholder", "cloudProviderStateUnknown",
                  "providerManagedExcluded", "trash", "cacheFolder", "excludedFolder"}));

    EXPECT_EQ(decodeJson<DuplicatePathIssueReason>(R"("providerManagedExcluded")"),
              DuplicatePathIssueReason::providerManagedExcluded);
    // Text that matches no case is an error; it is not mapped to a default reason or stage.
    EXPECT_THROW(decodeJson<DuplicatePathIssueReason>(R"("unknown")"), JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateScanStage>(R"("unknown")"), JsonDecodingError);
}

TEST(DuplicateScanProgressTests, IssuesAndProgressRoundTripWithTheirExactText) {
    const DuplicatePathIssue plain{"/a/b", DuplicatePathIssueReason::symlink,
                                   std::string(DuplicatePathIssueMessage::symlink), std::nullopt};
    // With slash escaping off, the expected text can hold /a/b as it stands. The missing
    // underlying description leaves no key behind, not even a null.
    const std::string plainText = encodeJson(plain, {.escapeSlashes = false});
    EXPECT_EQ(plainText, R"({"path":"/a/b","reason":"symlink",)"
                         R"("message":"Symlinks are not hashed as regular files."})");
    EXPECT_EQ(decodeJson<DuplicatePathIssue>(plainText), plain);

    const DuplicatePathIssue failed{"/a", DuplicatePathIssueReason::inaccessible,
                                    std::string(DuplicatePathIssueMessage::unreadableMetadata),
                                    "Permission denied"};
    EXPECT_EQ(decodeJson<DuplicatePathIssue>(encodeJson(failed)), failed);
    // The underlying description counts in equality: an empty one differs from "Permission denied"
    // when the other three fields match.
    EXPECT_NE(failed, (DuplicatePathIssue{failed.path, failed.reason, failed.message, ""}));

    const DuplicateScanProgress progress{DuplicateScanStage::metadataScan, 250, 10, 3, 250};
    // The fields are written in the order they are declared, and the stage as its raw value.
    const std::string progressText = encodeJson(progress);
    EXPECT_EQ(progressText, R"({"stage":"metadataScan","scannedCount":250,"candidateCount":10,)"
                            R"("droppedCount":3,"completedCount":250})");
    EXPECT_EQ(decodeJson<DuplicateScanProgress>(progressText), progress);
}

TEST(DuplicateScanProgressTests, CloudMessagesNameTheProviderOrAGenericOne) {
    // Without a provider the sentence starts with "Cloud provider"; with one, the given name takes
    // that place and the rest is unchanged.
    EXPECT_EQ(DuplicatePathIssueMessage::cloudOnlyPlaceholder(std::nullopt),
              "Cloud provider placeholder skipped before hashing.");
    EXPECT_EQ(DuplicatePathIssueMessage::cloudOnlyPlaceholder("Dropbox"),
              "Dropbox placeholder skipped before hashing.");
    EXPECT_EQ(DuplicatePathIssueMessage::cloudProviderStateUnknown("OneDrive"),
              "OneDrive state is unknown, so the file was not opened for hashing.");
}

} // namespace
} // namespace kelvane

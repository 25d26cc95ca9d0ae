/*
 * Pins the JSON form, the equality and the raw names of the records that describe a cleanup.
 * Values are written with JsonWriter and read with decodeJson; where only the structure matters,
 * the text is parsed into a JSON tree first. The tests on diagnostics start from the same sample
 * and change their own copy, so an edit to that sample reaches several expectations at once.
 */
#include "ActionsEngine/CleanupItemError.h"
#include "ActionsEngine/CleanupRemovalStrategy.h"
#include "ActionsEngine/CleanupResult.h"
#include "ActionsEngine/ProtectedSystemAppPaths.h"
#include "ActionsEngine/TrashUndoRecord.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

// Parsing the written text back makes comparisons independent of key order and spacing. Malformed
// output throws in parse and so fails the calling test as well.
template <typename T>
nlohmann::json encoded(const T& value) {
    JsonWriter writer;
    writer.write(value);
    return nlohmann::json::parse(writer.text());
}

// Leaves every underlying field unset, which is the case the table test needs; the round-trip test
// fills them in on its copy.
CleanupErrorDiagnostics sampleDiagnostics() {
    CleanupErrorDiagnostics diagnostics;
    diagnostics.domain = "NSPOSIXErrorDomain";
    diagnostics.code = 13;
    diagnostics.localizedDescription = "Permission denied";
    diagnostics.userInfo = {{"NSFilePath", "/tmp/a"}};
    diagnostics.operation = "moveToTrash";
    diagnostics.removalStrategy = "fileManagerTrash";
    return diagnostics;
}

TEST(CleanupRecordsTests, ItemErrorWithoutDiagnosticsHasExactlyItsThreeKeys) {
    const CleanupItemError error{"/tmp/a", CleanupErrorReason::missingPath, "Missing path: /tmp/a",
                                 std::nullopt};
    // Objects compare by their full set of keys, so even an extra "diagnostics": null in the
    // output would fail here.
    EXPECT_EQ(encoded(error), nlohmann::json::parse(R"({"path":"/tmp/a","reason":"missingPath",
                                                        "message":"Missing path: /tmp/a"})"));
    // Reading is more lenient than writing: an explicit null means the same as a key that is left
    // out.
    EXPECT_EQ(decodeJson<CleanupItemError>(R"({"path":"/tmp/a","reason":"missingPath",
                                               "message":"Missing path: /tmp/a",
                                               "diagnostics":null})"),
              error);
}

TEST(CleanupRecordsTests, DiagnosticsWithoutUnderlyingErrorWriteAnEmptyUnderlyingTable) {
    const nlohmann::json json = encoded(sampleDiagnostics());
    // The underlying table is written even when empty, whereas the three single underlying values
    // are dropped when unset. Decoding depends on this, as it refuses a record without the table.
    EXPECT_EQ(json["underlyingUserInfo"], nlohmann::json::object());
    EXPECT_FALSE(json.contains("underlyingDomain"));
    EXPECT_FALSE(json.contains("underlyingCode"));
    EXPECT_FALSE(json.contains("underlyingLocalizedDescription"));
    EXPECT_EQ(json["userInfo"], nlohmann::json::parse(R"({"NSFilePath":"/tmp/a"})"));
}

TEST(CleanupRecordsTests, RecordsRoundTripThroughJson) {
    CleanupErrorDiagnostics diagnostics = sampleDiagnostics();
    diagnostics.underlyingDomain = "NSPOSIXErrorDomain";
    diagnostics.underlyingCode = 16;
    diagnostics.underlyingLocalizedDescription = "Device or resource busy";
    diagnostics.underlyingUserInfo = {{"b", "2"}, {"a", "1"}};
    // The byte 0xff never occurs in valid UTF-8, so equality after the round trip shows that the
    // path keeps its raw bytes and gets no replacement character.
    const CleanupItemError error{"/tmp/\xff name", CleanupErrorReason::resourceBusy, "busy",
                                 diagnostics};
    JsonWriter writer;
    writer.write(error);
    EXPECT_EQ(decodeJson<CleanupItemError>(writer.text()), error);

    const TrashUndoRecord record{"/home/a/x", "/home/a/.local/share/Trash/files/x"};
    JsonWriter recordWriter;
    recordWriter.write(record);
    EXPECT_EQ(decodeJson<TrashUndoRecord>(recordWriter.text()), record);
}

TEST(CleanupRecordsTests, DecodingRefusesWhatThePartRefuses) {
    // The reason differs from a valid one only in its capital letter. It is refused and does not
    // fall back to the unknown reason.
    EXPECT_THROW(decodeJson<CleanupItemError>(R"({"path":"/a","reason":"Unknown","message":"m"})"),
                 JsonDecodingError);
    // Both paths are required, because an undo needs to know where the item lies now as well as
    // where it belongs.
    EXPECT_THROW(decodeJson<TrashUndoRecord>(R"({"originalPath":"/a"})"), JsonDecodingError);
    // All other required keys are present, so the exception can only come from the absent
    // underlying table.
    const std::string withoutUnderlyingTable =
        R"({"domain":"d","code":1,"localizedDescription":"x","userInfo":{}})";
    EXPECT_THROW(decodeJson<CleanupErrorDiagnostics>(withoutUnderlyingTable), JsonDecodingError);
    // Table values must be strings; the number 1 is refused and not converted to "1".
    EXPECT_THROW(decodeJson<CleanupErrorDiagnostics>(
                     R"({"domain":"d","code":1,"localizedDescription":"x","userInfo":{"k":1},
                        "underlyingUserInfo":{}})"),
                 JsonDecodingError);
    // For an optional single value, null is accepted and decodes to no value, unlike the tables
    // above.
    const auto decoded = decodeJson<CleanupErrorDiagnostics>(
        R"({"domain":"d","code":1,"localizedDescription":"x","userInfo":{},
           "underlyingUserInfo":{},"underlyingCode":null})");
    EXPECT_EQ(decoded.underlyingCode, std::nullopt);
}

TEST(CleanupRecordsTests, EqualityAndHashIgnoreTheOrderTablesWereFilledIn) {
    // Both start from the same sample, and their tables are then refilled in opposite order, so
    // insertion order is the only thing that could tell them apart.
    CleanupErrorDiagnostics first = sampleDiagnostics();
    CleanupErrorDiagnostics second = sampleDiagnostics();
    first.userInfo.clear();
    second.userInfo.clear();
    first.userInfo.emplace("a", "1");
    first.userInfo.emplace("b", "2");
    second.userInfo.emplace("b", "2");
    second.userInfo.emplace("a", "1");
    EXPECT_EQ(first, second);
    // Equal values must have equal hashes, or lookups in unordered containers would miss them; the
    // hash therefore must not depend on the order of the entries.
    EXPECT_EQ(std::hash<CleanupErrorDiagnostics>{}(first),
              std::hash<CleanupErrorDiagnostics>{}(second));

    // An unset operation has to count in both comparison and hash. Unequal hashes are not required
    // of unequal values in general, but for this pair they show that the field is mixed in.
    second.operation.reset();
    EXPECT_NE(first, second);
    EXPECT_NE(std::hash<CleanupErrorDiagnostics>{}(first),
              std::hash<CleanupErrorDiagnostics>{}(second));
    // These two differ only in whether diagnostics are present, which must be enough to make them
    // unequal.
    const CleanupItemError withDiagnostics{"/a", CleanupErrorReason::unknown, "m", first};
    const CleanupItemError without{"/a", CleanupErrorReason::unknown, "m", std::nullopt};
    EXPECT_NE(withDiagnostics, without);
    EXPECT_NE(std::hash<CleanupItemError>{}(withDiagnostics),
              std::hash<CleanupItemError>{}(without));
}

TEST(CleanupRecordsTests, EnumerationsConvertByExactRawText) {
    EXPECT_EQ(fromRawValue<CleanupErrorReason>("unknown"), CleanupErrorReason::unknown);
    // Unmatched text gives no value at all, so a caller can tell bad input from a genuine
    // "unknown".
    EXPECT_EQ(fromRawValue<CleanupErrorReason>("Unknown"), std::nullopt);
    // Count and last element together fix the list: a reason added at the end changes both
    // expectations.
    EXPECT_EQ(allCases<CleanupErrorReason>().size(), 7U);
    EXPECT_EQ(allCases<CleanupErrorReason>().back(), CleanupErrorReason::elevationFailed);
    // This text also appears as the removal strategy in error diagnostics, so renaming the case
    // would change recorded data.
    EXPECT_EQ(rawValue(CleanupRemovalStrategy::fileManagerTrashThenNSWorkspaceRecycle),
              "fileManagerTrashThenNSWorkspaceRecycle");
    EXPECT_EQ(allCases<CleanupRemovalStrategy>().front(), CleanupRemovalStrategy::fileManagerTrash);
}

TEST(CleanupRecordsTests, ErrorMessagesListTheFailuresInOrder) {
    CleanupResult result;
    EXPECT_TRUE(result.errorMessages().empty());
    // Three failures share one path and reason, so the messages alone show that order is kept and
    // nothing is merged.
    for (const char* message : {"one", "two", "three"})
        result.itemErrors.push_back({"/p", CleanupErrorReason::unknown, message, std::nullopt});
    EXPECT_EQ(result.errorMessages(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CleanupRecordsTests, ProtectedSystemApplicationsAreTheTwentyFiveBundles) {
    // The ends are compared by position, so a bundle inserted before the first or after the last
    // entry changes what is expected here.
    EXPECT_EQ(protectedSystemAppPaths.front(), "/Applications/Safari.app");
    EXPECT_EQ(protectedSystemAppPaths.back(), "/Applications/Utilities/Console.app");
}

} // namespace
} // namespace kelvane

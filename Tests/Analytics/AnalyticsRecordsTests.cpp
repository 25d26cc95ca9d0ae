/*
 * Pins the names and JSON forms that stored and exported analytics depend on. Enum names are
 * looked up by exact text, property values are decoded by trying types in a fixed order, and
 * records and snapshots are compared with literal JSON or sent through an encode and decode round
 * trip. The date form is an option of each call, so both directions of a round trip have to use
 * the same one.
 */
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AnalyticsVocabularyTests, NamesMatchExactly) {
    EXPECT_EQ(fromRawValue<AnalyticsEvent>("scan_completed"), AnalyticsEvent::scanCompleted);
    EXPECT_EQ(fromRawValue<AnalyticsEvent>("Scan_Completed"), std::nullopt);
    EXPECT_EQ(fromRawValue<AnalyticsEvent>(""), std::nullopt);
    EXPECT_EQ(rawValue(AnalyticsEvent::appStoreReviewFeedbackMailtoOpened),
              "app_store_review_feedback_mailto_opened");
    EXPECT_EQ(rawValue(AnalyticsPropertyKey::profileID), "profile_id");
    // The fixed counts make this test fail when a name is added or removed, so they have to change
    // together with the enums.
    EXPECT_EQ(allCases<AnalyticsEvent>().size(), 29u);
    EXPECT_EQ(allCases<AnalyticsPropertyKey>().size(), 37u);
}

TEST(AnalyticsVocabularyTests, PropertyValueDecodesInItsOrder) {
    struct Case {
        std::string json;
        AnalyticsPropertyValue expected;
    };
    // Whole numbers become integers even when written as 3.0, and fractions become doubles.
    // 18446744073709551615 is 2^64 - 1, beyond the signed 64-bit range, so it falls through to
    // double. Quoted text stays text, even when it looks like a number or a boolean.
    const std::vector<Case> cases{
        {"true", true},
        {"1", std::int64_t{1}},
        {"-7", std::int64_t{-7}},
        {"3.0", std::int64_t{3}},
        {"1.5", 1.5},
        {"1e300", 1e300},
        {"18446744073709551615", 18446744073709551615.0},
        {"\"1\"", "1"},
        {"\"true\"", "true"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(decodeJson<AnalyticsPropertyValue>(item.json), item.expected) << item.json;

    for (const std::string json : {"null", "[1]", "{}"})
        EXPECT_THROW(decodeJson<AnalyticsPropertyValue>(json), JsonDecodingError) << json;

    // The type is part of equality, so the integer decoded from 3.0 differs from a double 3.0.
    EXPECT_NE(AnalyticsPropertyValue(std::int64_t{3}), AnalyticsPropertyValue(3.0));
    EXPECT_EQ(encodeJson(AnalyticsPropertyValue("a_b")), "\"a_b\"");
    EXPECT_EQ(encodeJson(AnalyticsPropertyValue(false)), "false");
}

TEST(AnalyticsVocabularyTests, RecordNeedsEveryKey) {
    const AnalyticsRecord record{"app_opened",
                                 Date::fromSecondsSince1970(1'767'225'600),
                                 {{"platform", "linux"}, {"count", std::int64_t{2}}}};
    const JsonEncoderOptions iso{.dateForm = JsonDateForm::iso8601};
    const std::string encoded = encodeJson(record, iso);
    // Properties are written in key order, so count comes before platform although the record was
    // built the other way round.
    EXPECT_EQ(encoded, R"({"event":"app_opened","occurredAt":"2026-01-01T00:00:00Z",)"
                       R"("properties":{"count":2,"platform":"linux"}})");
    EXPECT_EQ(decodeJson<AnalyticsRecord>(encoded, {.dateForm = JsonDateForm::iso8601}), record);

    // Each text breaks one thing: event, occurredAt or properties is absent, properties is an
    // array, or a property value is null. None of them may be filled in with a default.
    for (const std::string json :
         {R"({"occurredAt":0,"properties":{}})", R"({"event":"x","properties":{}})",
          R"({"event":"x","occurredAt":0})", R"({"event":"x","occurredAt":0,"properties":[]})",
          R"({"event":"x","occurredAt":0,"properties":{"a":null}})"})
        EXPECT_THROW(decodeJson<AnalyticsRecord>(json), JsonDecodingError) << json;
}

TEST(AnalyticsVocabularyTests, SnapshotLeavesOutAbsentLastEventAndSaveFailure) {
    // Absent optionals are left out instead of being written as null, while the empty events list
    // is still written.
    AnalyticsDiagnosticsSnapshot snapshot{Date(0), true, false, "fallback_only", 0, {}, {}, {}, {}};
    EXPECT_EQ(encodeJson(snapshot), R"({"generatedAt":0,"telemetryEnabled":true,)"
                                    R"("remoteEnabled":false,"backendName":"fallback_only",)"
                                    R"("storedEventCount":0,"events":[]})");
    snapshot.lastTrackedEvent = "app_opened";
    snapshot.lastTrackedAt = Date(5);
    snapshot.storeSaveFailure = "No space left on device";
    snapshot.events.push_back({"app_opened", Date(5), {}});
    // With the optional fields filled, equality after the round trip shows that they are both
    // written and read back.
    EXPECT_EQ(decodeJson<AnalyticsDiagnosticsSnapshot>(encodeJson(snapshot)), snapshot);
    EXPECT_THROW(decodeJson<AnalyticsDiagnosticsSnapshot>(R"({"generatedAt":0})"),
                 JsonDecodingError);
}

} // namespace
} // namespace kelvane

#pragma once

#include "Support/BackgroundSaveFailures.h"
#include "Support/Date.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

/// One property value of an event, already reduced to a token, a clamped number or a flag.
///
/// JSON form: the bare payload ("move_to_trash", 3, 2.5, true). Reading tries a boolean, an
/// integer, a double and a text in this order, so a whole number (also one written as 3.0) reads
/// back as an integer. An integer 3 and a double 3.0 are different values.
struct AnalyticsPropertyValue {
    std::variant<std::string, std::int64_t, double, bool> payload;

    AnalyticsPropertyValue(std::string text) : payload(std::move(text)) {}
    AnalyticsPropertyValue(const char* text) : payload(std::string(text)) {}
    AnalyticsPropertyValue(std::int64_t number) : payload(number) {}
    AnalyticsPropertyValue(int number) : payload(static_cast<std::int64_t>(number)) {}
    AnalyticsPropertyValue(double number) : payload(number) {}
    AnalyticsPropertyValue(bool flag) : payload(flag) {}

    friend bool operator==(const AnalyticsPropertyValue&, const AnalyticsPropertyValue&) = default;
};

/// Sanitised properties keyed by the property keys' raw values.
using AnalyticsProperties = std::map<std::string, AnalyticsPropertyValue>;

/// One tracked event as the local log keeps it.
///
/// JSON form: {"event":"app_opened","occurredAt":<date>,"properties":{"platform":"linux"}}; the
/// date form is the writer's (the log writes ISO 8601 in whole seconds). All three keys are
/// required when reading.
struct AnalyticsRecord {
    std::string event;
    Date occurredAt;
    AnalyticsProperties properties;

    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

/// What the Settings screen shows and exports of analytics.
///
/// JSON keys: "generatedAt", "telemetryEnabled", "remoteEnabled", "backendName" ("disabled",
/// "aptabase" or "fallback_only"), "storedEventCount", "lastTrackedEvent" and "lastTrackedAt"
/// (left out when absent), "events" (oldest first).
struct AnalyticsDiagnosticsSnapshot {
    Date generatedAt;
    bool telemetryEnabled = false;
    bool remoteEnabled = false;
    std::string backendName;
    std::int64_t storedEventCount = 0;
    std::optional<std::string> lastTrackedEvent;
    std::optional<Date> lastTrackedAt;
    /// Why the latest event could not be written to the local log.
    std::optional<std::string> storeSaveFailure;
    std::vector<AnalyticsRecord> events;
    /// The stores whose latest write in the background failed; written only when one did.
    std::vector<BackgroundSaveFailures::Entry> backgroundSaveFailures{};

    friend bool operator==(const AnalyticsDiagnosticsSnapshot&,
                           const AnalyticsDiagnosticsSnapshot&) = default;
};

template <>
struct JsonCoding<AnalyticsPropertyValue> {
    static void encode(JsonWriter& writer, const AnalyticsPropertyValue& value);
    static AnalyticsPropertyValue decode(const JsonValue& value);
};

template <>
struct JsonCoding<AnalyticsRecord> {
    static void encode(JsonWriter& writer, const AnalyticsRecord& record);
    static AnalyticsRecord decode(const JsonValue& value);
};

template <>
struct JsonCoding<BackgroundSaveFailures::Entry> {
    static void encode(JsonWriter& writer, const BackgroundSaveFailures::Entry& entry);
    static BackgroundSaveFailures::Entry decode(const JsonValue& value);
};

template <>
struct JsonCoding<AnalyticsDiagnosticsSnapshot> {
    static void encode(JsonWriter& writer, const AnalyticsDiagnosticsSnapshot& snapshot);
    static AnalyticsDiagnosticsSnapshot decode(const JsonValue& value);
};

} // namespace kelvane

/*
 * Translates analytics records, save failures and diagnostics snapshots to and from JSON. Property
 * values are written without a type tag, so reading picks the type from the JSON value itself:
 * boolean, whole number, double or string. Encoder and decoder of a type name the same keys
 * separately and must be changed together. Errors in properties carry the dotted path of the value
 * that could not be read.
 */
#include "Analytics/AnalyticsRecords.h"

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// 2^63: the first double past the range of a signed 64-bit integer.
constexpr double int64Limit = 9'223'372'036'854'775'808.0;

// The value as a signed 64-bit integer, or none when it has a fraction or does not fit;
// decodedProperty then keeps such a number as a double.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& json) {
    // Tested before the general integer case, which is also true for unsigned values:
    // 9223372036854775808 would not fit the signed type there, and here gives none.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (json.is_number_integer())
        return json.get<std::int64_t>();
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // The lower bound is included because -2^63 fits, the upper is not because 2^63 is one too
        // many, and converting a double out of range is undefined. So 3.0 becomes the integer 3,
        // while 3.5 and 1e19 give none.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -int64Limit &&
            number < int64Limit)
            return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

AnalyticsPropertyValue decodedProperty(const nlohmann::json& json, const std::string& path) {
    if (json.is_boolean())
        return json.get<bool>();
    // Must come before the is_number test, which holds for integers too and would turn them into
    // doubles. A stored 2.0 therefore comes back as the integer 2.
    if (auto whole = wholeNumber(json))
        return *whole;
    if (json.is_number())
        return json.get<double>();
    if (json.is_string())
        return json.get<std::string>();
    // Null, arrays and objects end here, and the exception fails the whole record, not just the
    // property.
    throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, path,
                            "expected a string, found " + std::string(json.type_name()));
}

} // namespace

void JsonCoding<AnalyticsPropertyValue>::encode(JsonWriter& writer,
                                                const AnalyticsPropertyValue& value) {
    std::visit([&writer](const auto& payload) { writer.write(payload); }, value.payload);
}

AnalyticsPropertyValue JsonCoding<AnalyticsPropertyValue>::decode(const JsonValue& value) {
    return decodedProperty(value.raw(), value.codingPath());
}

void JsonCoding<AnalyticsRecord>::encode(JsonWriter& writer, const AnalyticsRecord& record) {
    writer.beginObject();
    writer.member("event", record.event);
    writer.member("occurredAt", record.occurredAt);
    writer.key("properties");
    writer.beginObject();
    for (const auto& [key, value] : record.properties)
        writer.member(key, value);
    writer.endObject();
    writer.endObject();
}

AnalyticsRecord JsonCoding<AnalyticsRecord>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    AnalyticsRecord record;
    record.event = object.required<std::string>("event");
    record.occurredAt = object.required<Date>("occurredAt");
    // Checked before `at` below, whose own exception for a missing key is not a JsonDecodingError,
    // the type the log's load catches.
    if (!object.contains("properties"))
        value.fail(JsonDecodingError::Kind::keyNotFound, "no value for the key \"properties\"");
    const nlohmann::json& properties = value.raw().at("properties");
    // Avoids a leading dot at the top level: a key "count" is reported as "properties.count" there
    // and as "a.properties.count" inside a value at "a".
    const std::string path =
        value.codingPath().empty() ? "properties" : value.codingPath() + ".properties";
    if (!properties.is_object())
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, path, "expected an object");
    for (const auto& [key, item] : properties.items())
        record.properties.emplace(key, decodedProperty(item, path + "." + key));
    return record;
}

void JsonCoding<BackgroundSaveFailures::Entry>::encode(JsonWriter& writer,
                                                       const BackgroundSaveFailures::Entry& entry) {
    writer.beginObject();
    writer.member("store", entry.store);
    writer.member("reason", entry.reason);
    writer.member("failedAt", entry.failedAt);
    writer.endObject();
}

BackgroundSaveFailures::Entry
JsonCoding<BackgroundSaveFailures::Entry>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // The values fill the entry by position, and the first two are both strings, so swapping them
    // would still compile.
    return {object.required<std::string>("store"), object.required<std::string>("reason"),
            object.required<Date>("failedAt")};
}

void JsonCoding<AnalyticsDiagnosticsSnapshot>::encode(
    JsonWriter& writer, const AnalyticsDiagnosticsSnapshot& snapshot) {
    writer.beginObject();
    writer.member("generatedAt", snapshot.generatedAt);
    writer.member("telemetryEnabled", snapshot.telemetryEnabled);
    writer.member("remoteEnabled", snapshot.remoteEnabled);
    writer.member("backendName", snapshot.backendName);
    writer.member("storedEventCount", snapshot.storedEventCount);
    writer.optionalMember("lastTrackedEvent", snapshot.lastTrackedEvent);
    writer.optionalMember("lastTrackedAt", snapshot.lastTrackedAt);
    writer.optionalMember("storeSaveFailure", snapshot.storeSaveFailure);
    // The key is left out when there are no failures; decode reads a missing key as an empty list,
    // so the snapshot survives the round trip.
    if (!snapshot.backgroundSaveFailures.empty())
        writer.member("backgroundSaveFailures", snapshot.backgroundSaveFailures);
    writer.member("events", snapshot.events);
    writer.endObject();
}

AnalyticsDiagnosticsSnapshot
JsonCoding<AnalyticsDiagnosticsSnapshot>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    AnalyticsDiagnosticsSnapshot snapshot;
    snapshot.generatedAt = object.required<Date>("generatedAt");
    snapshot.telemetryEnabled = object.required<bool>("telemetryEnabled");
    snapshot.remoteEnabled = object.required<bool>("remoteEnabled");
    snapshot.backendName = object.required<std::string>("backendName");
    snapshot.storedEventCount = object.required<std::int64_t>("storedEventCount");
    snapshot.lastTrackedEvent = object.optional<std::string>("lastTrackedEvent");
    snapshot.lastTrackedAt = object.optional<Date>("lastTrackedAt");
    snapshot.storeSaveFailure = object.optional<std::string>("storeSaveFailure");
    snapshot.backgroundSaveFailures =
        object.optional<std::vector<BackgroundSaveFailures::Entry>>("backgroundSaveFailures")
            .value_or(std::vector<BackgroundSaveFailures::Entry>{});
    snapshot.events = object.required<std::vector<AnalyticsRecord>>("events");
    return snapshot;
}

} // namespace kelvane

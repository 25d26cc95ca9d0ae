#pragma once

namespace kelvane {

/// The JSON form of a record type: specialise with
///   static void encode(JsonWriter&, const T&);
///   static T decode(const JsonValue&);
/// JsonWriter::write and JsonValue::decode dispatch through it, so lists and optionals of a
/// record need nothing more.
template <typename T>
struct JsonCoding;

/// How a store writes and reads dates; each store names its own form.
enum class JsonDateForm {
    /// A JSON number: seconds since 2001-01-01 00:00:00 UTC.
    secondsSinceReferenceDate,
    /// "2024-01-02T03:04:05Z": UTC, whole seconds.
    iso8601,
    /// "2024-01-02T03:04:05.678Z": UTC, milliseconds (floored), for records whose spans of
    /// under a second are shown; reads back with fractional seconds accepted.
    iso8601WithMilliseconds,
};

} // namespace kelvane

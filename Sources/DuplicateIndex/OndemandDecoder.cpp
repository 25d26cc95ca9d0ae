/*
 * Reads strings, integers and dates from simdjson values, turning simdjson's errors and refused
 * values alike into JsonDecodingError through fail(). For strings simdjson only locates the raw
 * text; the unescaping and control character check happen in one pass of this library's own. Dates
 * go through a scratch text held by the decoder, so one decoder must not read dates on two threads
 * at once.
 */
#include "DuplicateIndex/OndemandDecoder.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonStringUnescape.h"

#include <cmath>

namespace kelvane::duplicateindex {

namespace {

namespace ondemand = simdjson::ondemand;

// Exactly representable as a double, unlike the largest signed 64-bit integer, so the upper bound
// is tested with `>=`.
constexpr double twoToThe63 = 9'223'372'036'854'775'808.0;

/// Whether the string whose text starts at `text` holds a control character outside its escapes:
/// which of its faults a failed string is reported with.
bool hasControlCharacter(const char* text) {
    // An escape is stepped over as two characters, so that an escaped quote does not end the scan.
    for (; *text != '"'; text += *text == '\\' ? 2 : 1) {
        if (static_cast<unsigned char>(*text) < 0x20)
            return true;
    }
    return false;
}

} // namespace

void OndemandDecoder::fail(const std::string& detail) const {
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, context_, detail);
}

void OndemandDecoder::check(simdjson::error_code error) const {
    if (error != simdjson::SUCCESS)
        fail(simdjson::error_message(error));
}

bool OndemandDecoder::isNull(Value value) const {
    bool null = false;
    check(value.is_null().get(null));
    return null;
}

const char* OndemandDecoder::rawString(Value value) const {
    ondemand::json_type type{};
    check(value.type().get(type));
    if (type != ondemand::json_type::string)
        fail("not a string");
    ondemand::raw_json_string raw;
    check(value.get_raw_json_string().get(raw));
    return raw.raw();
}

void OndemandDecoder::unescape(Value value, std::string& out) {
    const char* start = rawString(value);
    // The text is scanned a second time only after a failure, to choose the message.
    if (!unescapeCleanJsonString(start, out))
        fail(hasControlCharacter(start) ? "a control character in a string" : "an invalid escape");
}

std::string OndemandDecoder::readString(Value value) {
    std::string out;
    unescape(value, out);
    return out;
}

std::int64_t OndemandDecoder::readInt64(Value value) const {
    ondemand::number number;
    check(value.get_number().get(number));
    switch (number.get_number_type()) {
    case ondemand::number_type::signed_integer:
        return number.get_int64();
    case ondemand::number_type::unsigned_integer:
        fail("does not fit in a signed 64-bit integer");
    case ondemand::number_type::floating_point_number: {
        const double floating = number.get_double();
        // Whole values written as fractions or exponents pass: 1e3 reads as 1000, while 1.5 fails.
        // The range is tested before the cast, which is undefined for a double outside it.
        if (floating != std::trunc(floating) || floating < -twoToThe63 || floating >= twoToThe63)
            fail("not a signed 64-bit integer");
        return static_cast<std::int64_t>(floating);
    }
    default:
        fail("a number out of range");
    }
}

std::uint64_t OndemandDecoder::readUInt64(Value value) const {
    ondemand::number number;
    check(value.get_number().get(number));
    switch (number.get_number_type()) {
    case ondemand::number_type::signed_integer:
        // simdjson reports integers that fit the signed type as signed, so 5 arrives here and only
        // larger ones below. Unlike readInt64, 1e3 is refused.
        if (number.get_int64() < 0)
            fail("negative");
        return static_cast<std::uint64_t>(number.get_int64());
    case ondemand::number_type::unsigned_integer:
        return number.get_uint64();
    default:
        fail("not an unsigned integer");
    }
}

Date OndemandDecoder::readDate(Value value) {
    // Reusing the scratch text spares an allocation for each date.
    unescape(value, scratch_);
    const std::optional<Date> date = dates_.parse(scratch_);
    if (!date)
        fail("not an ISO 8601 date of the years 0000 to 9999");
    return *date;
}

} // namespace kelvane::duplicateindex

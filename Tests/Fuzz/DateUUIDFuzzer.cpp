// The input as an ISO 8601 date and as a UUID. A date that parses must format and parse back to
// the same instant (its whole second, where fractions were read); a UUID that parses must give
// the input's upper-case text back.

#include "FuzzSupport.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

// `finding` never returns, so a throwing formatter ends the run here and callers can count on
// getting a string.
std::string formatted(Date date, std::string_view what) {
    try {
        return date.iso8601String();
    } catch (...) {
        finding(std::string(what) + ": iso8601String threw " + describeCurrentException());
    }
}

// Text that does not parse is no finding; the rules below bind only dates that were accepted.
void checkDate(std::string_view text, Date::FractionalSeconds fractional) {
    const std::optional<Date> date = Date::fromISO8601(text, fractional);
    if (!date)
        return;
    const std::string what = "the date " + std::string(text) + " (" +
                             std::to_string(date->secondsSinceReferenceDate()) + " s)";
    // Checked before formatting, so that an infinite or NaN date is reported as such and not as a
    // failed round trip.
    require(std::isfinite(date->secondsSinceReferenceDate()), what + " is not finite");
    const std::string written = formatted(*date, what);
    const std::optional<Date> again = Date::fromISO8601(written);
    if (!again)
        finding(what + " formats as " + written + ", which does not parse");
    // Floor and not truncation, because seconds before the reference date are negative: -0.25 has
    // to become -1, where truncation would give 0.
    const Date wholeSecond(std::floor(date->secondsSinceReferenceDate()));
    require(*again == wholeSecond, what + " formats as " + written + ", which parses as " +
                                       std::to_string(again->secondsSinceReferenceDate()) + " s");
    // The first text may come from a date with a fraction and this one from its whole second, so
    // 7.75 s and 7 s must be written alike.
    require(formatted(*again, what) == written, what + " formats differently once read back");
}

void checkUUID(std::string_view text) {
    const std::optional<UUID> uuid = UUID::fromString(text);
    if (!uuid)
        return;
    std::string upper(text);
    // The cast to unsigned char is needed because `std::toupper` is undefined for negative values,
    // which bytes from 0x80 up give where char is signed.
    for (char& character : upper)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    const std::string written = uuid->uuidString();
    require(written == upper, "the UUID " + std::string(text) + " is written as " + written);
    // Compares two optionals, so a written UUID that fails to parse is reported here as well.
    require(UUID::fromString(written) == uuid, "the UUID " + written + " reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
    // The same text goes through each check in turn, so one corpus serves both date modes and the
    // UUID parser.
    checkDate(text, Date::FractionalSeconds::rejected);
    checkDate(text, Date::FractionalSeconds::accepted);
    checkUUID(text);
    return 0;
}

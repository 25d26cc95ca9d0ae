#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// A point in time, kept as seconds since 2001-01-01 00:00:00 UTC in a double, so it keeps
/// sub-second precision and two dates are equal only when they denote the same instant.
class Date {
public:
    /// Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double referenceDateOffsetFrom1970 = 978'307'200.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate)
        : seconds_(secondsSinceReferenceDate) {}

    static Date now();
    static constexpr Date fromSecondsSince1970(double seconds) {
        return Date(seconds - referenceDateOffsetFrom1970);
    }

    constexpr double secondsSinceReferenceDate() const { return seconds_; }
    constexpr double secondsSince1970() const { return seconds_ + referenceDateOffsetFrom1970; }
    constexpr Date addingSeconds(double seconds) const { return Date(seconds_ + seconds); }
    /// The seconds from `earlier` to this date; negative when `earlier` is later.
    constexpr double secondsSince(Date earlier) const { return seconds_ - earlier.seconds_; }

    /// 0000-01-01T00:00:00Z and 10000-01-01T00:00:00Z, in seconds since the reference date.
    static constexpr double earliestISO8601Seconds = -63'145'526'400.0;
    static constexpr double endOfISO8601Seconds = 252'423'993'600.0;
    /// Whether the date lies in the years 0000 to 9999 (UTC): the dates whose ISO 8601 text has
    /// four year digits and reads back. False for a date that is not finite.
    constexpr bool hasISO8601Form() const {
        return seconds_ >= earliestISO8601Seconds && seconds_ < endOfISO8601Seconds;
    }

    /// "2024-01-02T03:04:05Z": UTC, whole seconds, sub-seconds floored (also before 1970).
    /// Throws std::domain_error for a date without an ISO 8601 form (see hasISO8601Form).
    std::string iso8601String() const;
    using ISO8601Text = std::array<char, 32>;
    /// The same text into `text` without allocating; answers its length.
    std::size_t formatISO8601(ISO8601Text& text) const;

    enum class FractionalSeconds { rejected, accepted };
    /// Reads an ISO 8601 internet date-time ("2024-01-02T03:04:05Z" or with a "+02:00" offset).
    /// Fractional seconds are read only when `fractional` accepts them; any other form is none,
    /// and so is a date whose UTC form falls outside the years 0000 to 9999, which could not be
    /// written back ("9999-12-31T23:59:59-01:00").
    static std::optional<Date>
    fromISO8601(std::string_view text, FractionalSeconds fractional = FractionalSeconds::rejected);

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date, Date) = default;

private:
    double seconds_ = 0;
};

} // namespace kelvane

template <>
struct std::hash<kelvane::Date> {
    std::size_t operator()(kelvane::Date date) const noexcept {
        // +0.0 and -0.0 are the same instant, so they must hash alike.
        const double seconds = date.secondsSinceReferenceDate();
        return std::hash<double>{}(seconds == 0 ? 0.0 : seconds);
    }
};

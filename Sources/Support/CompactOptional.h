#pragma once

#include "Support/Date.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace kelvane {

/// The value that stands for "none" in a CompactOptional<T>: one that no source of a T the
/// program keeps ever produces.
template <typename T>
struct CompactOptionalAbsence;

/// A file's sizes and times in nanoseconds since 1970: the lowest 64-bit value, which no file
/// system reports (as a time it lies before 1678, as a size it is negative).
template <>
struct CompactOptionalAbsence<std::int64_t> {
    static constexpr std::int64_t value() { return std::numeric_limits<std::int64_t>::min(); }
    static constexpr bool is(std::int64_t value) {
        return value == CompactOptionalAbsence::value();
    }
};

/// A date: a NaN with a payload of its own, which neither a clock, a file's status nor a date's
/// text ever gives.
template <>
struct CompactOptionalAbsence<Date> {
    static constexpr std::uint64_t bits = 0x7ff8'4b45'4c56'0000;
    static constexpr Date value() { return Date(std::bit_cast<double>(bits)); }
    static constexpr bool is(Date value) {
        return std::bit_cast<std::uint64_t>(value.secondsSinceReferenceDate()) == bits;
    }
};

/// An optional scalar in the space of the scalar itself (8 bytes where std::optional takes 16),
/// for the fields of a record that a scan holds hundreds of thousands of times. Reads, compares
/// and is assigned as std::optional<T> is; the absence value of CompactOptionalAbsence<T> reads
/// as none.
template <typename T>
class CompactOptional {
public:
    constexpr CompactOptional() noexcept = default;
    constexpr CompactOptional(std::nullopt_t) noexcept {}
    constexpr CompactOptional(T value) noexcept : value_(value) {}
    constexpr CompactOptional(const std::optional<T>& value) noexcept
        : value_(value ? *value : Absence::value()) {}

    constexpr bool has_value() const noexcept { return !Absence::is(value_); }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr const T& operator*() const noexcept { return value_; }
    constexpr const T* operator->() const noexcept { return &value_; }
    constexpr const T& value() const {
        if (!has_value())
            throw std::bad_optional_access();
        return value_;
    }
    template <typename U>
    constexpr T value_or(U&& fallback) const {
        return has_value() ? value_ : static_cast<T>(std::forward<U>(fallback));
    }
    constexpr std::optional<T> optional() const {
        return has_value() ? std::optional<T>(value_) : std::nullopt;
    }
    constexpr operator std::optional<T>() const { return optional(); }
    constexpr void reset() noexcept { value_ = Absence::value(); }

    friend constexpr bool operator==(const CompactOptional& lhs, const CompactOptional& rhs) {
        return lhs.optional() == rhs.optional();
    }
    friend constexpr bool operator==(const CompactOptional& lhs, std::nullopt_t) noexcept {
        return !lhs.has_value();
    }
    friend constexpr bool operator==(const CompactOptional& lhs, const T& rhs) {
        return lhs.has_value() && lhs.value_ == rhs;
    }
    friend constexpr bool operator==(const CompactOptional& lhs, const std::optional<T>& rhs) {
        return lhs.optional() == rhs;
    }

private:
    using Absence = CompactOptionalAbsence<T>;
    T value_ = Absence::value();
};

} // namespace kelvane

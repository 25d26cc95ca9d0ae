#pragma once

#include "Support/InterfaceLocale.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kelvane {

/// The integer in plain decimal digits, with a leading "-" when negative, whatever the locale:
/// the form that logs and exported files use.
template <std::integral Integer>
requires(!std::same_as<Integer, bool>) std::string decimal(Integer value) {
    return std::to_string(value);
}

/// One value filled into a format: a text, a signed or unsigned 64-bit integer, or a double.
/// The constructors are implicit so that callers pass plain values.
class FormatArgument {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double>;

    FormatArgument(std::string text) : value_(std::move(text)) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    FormatArgument(const char* text) : value_(std::string(text)) {}
    template <std::signed_integral Integer>
    FormatArgument(Integer number) : value_(static_cast<std::int64_t>(number)) {}
    template <std::unsigned_integral Integer>
    FormatArgument(Integer number) : value_(static_cast<std::uint64_t>(number)) {}
    FormatArgument(double number) : value_(number) {}
    // Neither is a number or a text a format expects; say which one was meant.
    FormatArgument(bool) = delete;
    FormatArgument(char) = delete;

    const Value& value() const { return value_; }

private:
    Value value_;
};

/// Fills a format as Foundation's String(format:locale:) does, for the specifiers %@ (text),
/// %d %ld %lld (signed), %u %lu %llu (unsigned), %f %lf (6 decimals), %.Nf (N decimals), %% and
/// their positional forms (%2$@, %1$.1f). A specifier without a position takes the argument after
/// the one the previous unpositioned specifier took, whatever positional ones stand between.
/// Numbers are never grouped; %f writes the locale's decimal separator and rounds the exact
/// binary value half to even, as printf does.
///
/// Never fails:
/// - a specifier whose argument is missing, and anything after "%" that is not a supported
///   specifier (a width, a flag, another conversion), stays in the result as written;
/// - a text given to a number specifier is written as it is;
/// - a number given to %@ is written in its shortest exact form ("42", "1.5", in the locale
///   "1,5");
/// - an integer specifier writes an integer argument's own value (no reinterpretation of the
///   sign) and a double truncated toward zero; %f writes an integer exactly.
std::string formatString(std::string_view format, std::span<const FormatArgument> arguments,
                         const InterfaceLocale& locale);

/// `formatString("%1$@ of %2$lld", locale, name, count)`.
template <typename... Arguments>
std::string formatString(std::string_view format, const InterfaceLocale& locale,
                         Arguments&&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> filled{
        FormatArgument(std::forward<Arguments>(arguments))...};
    return formatString(format, std::span<const FormatArgument>(filled), locale);
}

} // namespace kelvane

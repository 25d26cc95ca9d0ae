#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The uninstaller screen's one way to a text: the interface language's text for a key and its
/// English default, looked up when the text is shown.
class AppUninstallerText {
public:
    explicit AppUninstallerText(LocalizationLookup& lookup) : lookup_(lookup) {}

    std::string keyed(std::string_view key, std::string_view english) const;
    /// `pattern`'s "%@" filled with `argument`.
    std::string format(std::string_view pattern, std::string_view argument) const;
    std::string format(std::string_view pattern, std::string_view first,
                       std::string_view second) const;
    /// The keyed plural pattern "{count, plural, …}" for `count`.
    std::string plural(std::string_view key, std::string_view englishPattern,
                       std::int64_t count) const;
    std::string bytes(std::int64_t byteCount) const;
    std::string count(std::int64_t value) const;
    LocalizationLookup& lookup() const { return lookup_; }

private:
    LocalizationLookup& lookup_;
};

/// `parts` joined with " • " for a line that may wrap: the words of a part are held together by
/// no-break spaces, and so is the bullet to the part before it, so a line breaks only after a
/// bullet.
std::string partsKeptWhole(const std::vector<std::string>& parts);

} // namespace kelvane

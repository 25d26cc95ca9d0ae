#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The uninstaller screen's one way to a text: the key's text, or, for a compiled-in pair of
/// literals without a key, the Russian one when the interface language is Russian.
class AppUninstallerText {
public:
    explicit AppUninstallerText(LocalizationLookup& lookup) : lookup_(lookup) {}

    std::string keyed(std::string_view key, std::string_view english) const;
    std::string literal(std::string_view english, std::string_view russian) const;
    /// A key whose defaults differ by call site on purpose: no table holds it, so this site's
    /// own default shows, the Russian one in a Russian interface.
    std::string keyedAtSite(std::string_view key, std::string_view english,
                            std::string_view russian) const;
    /// `pattern`'s "%@" filled with `argument`.
    std::string format(std::string_view pattern, std::string_view argument) const;
    std::string format(std::string_view pattern, std::string_view first,
                       std::string_view second) const;
    /// A plural pattern "{count, plural, …}" compiled in with its Russian one, without a key.
    std::string pluralLiteral(std::string_view englishPattern, std::string_view russianPattern,
                              std::int64_t count) const;
    /// The keyed plural pattern "{count, plural, …}" for `count`.
    std::string plural(std::string_view key, std::string_view englishPattern,
                       std::int64_t count) const;
    std::string bytes(std::int64_t byteCount) const;
    std::string count(std::int64_t value) const;
    bool isRussian() const;
    LocalizationLookup& lookup() const { return lookup_; }

private:
    LocalizationLookup& lookup_;
};

} // namespace kelvane

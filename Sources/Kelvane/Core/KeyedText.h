#pragma once

#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// A text by its localisation key and English default, its translations in the catalogues. Kept
/// where words would be stored, so that they are worded where they are shown, in the interface
/// language in force.
struct KeyedText {
    std::string_view key;
    std::string_view english;

    /// The text in the interface language of `lookup`.
    std::string in(LocalizationLookup& lookup) const;

    friend bool operator==(const KeyedText&, const KeyedText&) = default;
};

} // namespace kelvane

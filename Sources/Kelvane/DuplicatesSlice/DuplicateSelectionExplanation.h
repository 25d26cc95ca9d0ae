#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The explanation of a selection change of a duplicate group, by the reason id the change
/// records: its localisation key and English text. Both review modes keep a table of these, so a
/// stored reason is worded again in the interface language in force.
struct DuplicateSelectionExplanation {
    std::string_view reasonID;
    std::string_view key;
    std::string_view english;
};

/// The explanation in `table` for `reasonID`, worded through `lookup`; none for an unknown id.
std::optional<std::string>
duplicateSelectionExplanationIn(std::span<const DuplicateSelectionExplanation> table,
                                std::string_view reasonID, LocalizationLookup& lookup);

} // namespace kelvane

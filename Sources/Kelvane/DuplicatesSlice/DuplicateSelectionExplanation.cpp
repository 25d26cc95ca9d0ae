/*
 * Looks up a reason id in a caller's table by linear search and words the first match through the
 * lookup.
 */
#include "Kelvane/DuplicatesSlice/DuplicateSelectionExplanation.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

std::optional<std::string>
duplicateSelectionExplanationIn(std::span<const DuplicateSelectionExplanation> table,
                                std::string_view reasonID, LocalizationLookup& lookup) {
    for (const DuplicateSelectionExplanation& explanation : table)
        if (explanation.reasonID == reasonID)
            return lookup.localizedString(explanation.key, explanation.english);
    // None, not empty text, lets the caller choose its fallback.
    return std::nullopt;
}

} // namespace kelvane

#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

const std::array<DevProfileLocalizedCopy, 5>& explanationHeadingCopies() {
    static const std::array<DevProfileLocalizedCopy, 5> copies{{
        {"dev_cleanup.explanation.heading.what_is_it", "What it is"},
        {"dev_cleanup.explanation.heading.why_flagged", "Why it was flagged"},
        {"dev_cleanup.explanation.heading.if_removed", "If removed"},
        {"dev_cleanup.explanation.heading.recreated_later", "Recreated later?"},
        {"dev_cleanup.explanation.heading.recommendation", "Recommendation"},
    }};
    return copies;
}

std::string localizedCopy(LocalizationLookup& lookup, const DevProfileLocalizedCopy& copy) {
    return lookup.localizedString(copy.key, copy.english);
}

} // namespace kelvane

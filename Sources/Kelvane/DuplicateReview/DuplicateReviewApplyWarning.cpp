/*
 * Turns the kinds and counts of removal warnings into localized messages and a list ready to show.
 * DuplicateReviewApplyWarningCounts takes in counts by kind, and its warnings method builds the
 * list from them, with the text coming from a callback so that a caller can supply its own
 * wording. For files, localizedMessage picks the text of the kind and fills in the count.
 * hasErrorWarnings then tells whether such a list holds an error.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewApplyWarning.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

// The selected text is a plural pattern that prints the count through #, while the others hold a
// %@ placeholder; localized handles both forms.
DuplicateReviewApplyWarningText fileWarningText(DuplicateReviewApplyWarningKind kind) {
    using K = DuplicateReviewApplyWarningKind;
    switch (kind) {
    case K::selected:
        return {"duplicate_review.apply.warning.selected",
                "{count, plural, =1 {# selected copy is ready for Preview Removal.} other {# "
                "selected copies are ready for Preview Removal.}}"};
    case K::blocked:
        return {"duplicate_review.apply.warning.blocked",
                "%@ selected item(s) are blocked. Adjust selection before moving files."};
    case K::highRisk:
        return {"duplicate_review.apply.warning.high_risk",
                "%@ caution item(s) need final review before Move to Trash."};
    case K::uncertainSavings:
        return {"duplicate_review.apply.warning.uncertain_savings",
                "%@ hard-link or same-file-identity item(s) are blocked because savings are "
                "uncertain."};
    case K::stale:
        return {"duplicate_review.apply.warning.stale",
                "%@ selected item(s) changed since the scan. Run the scan or Preview Removal "
                "again."};
    case K::missing:
        return {"duplicate_review.apply.warning.missing",
                "%@ selected item(s) are missing at apply time."};
    case K::hashMismatch:
        return {"duplicate_review.apply.warning.hash_mismatch",
                "%@ selected item(s) no longer match the full SHA-256 proof."};
    case K::keeperInvariantViolation:
        return {"duplicate_review.apply.warning.keeper",
                "%@ selected item(s) would remove every copy from a group. Keep at least one "
                "copy."};
    case K::dryRunError:
        return {"duplicate_review.apply.warning.dry_run_error",
                "Preview Removal reported %@ item error(s). Resolve them before Move to Trash."};
    }
    return {};
}

} // namespace

std::string DuplicateReviewApplyWarningText::localized(std::int64_t count,
                                                       LocalizationLookup& lookup) const {
    // The plural form is resolved first, then %@ is filled with the count grouped for the locale:
    // blocked with 3 begins "3 selected item(s) are blocked."
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(pluralText(lookup, key, englishDefault, count), locale,
                        groupedIntegerText(count, locale));
}

std::string DuplicateReviewApplyWarning::localizedMessage(DuplicateReviewApplyWarningKind kind,
                                                          std::int64_t count,
                                                          LocalizationLookup& lookup) {
    return fileWarningText(kind).localized(count, lookup);
}

// The kind is part of the id, so one path blocked for two reasons in the same group gives two
// distinct ids.
std::string DuplicateReviewApplyBlockedItem::id() const {
    return groupID + "#" + path + "#" + std::string(rawValue(kind));
}

DuplicateReviewApplyWarningCounts::DuplicateReviewApplyWarningCounts(
    const std::vector<DuplicateReviewApplyWarning>& warnings) {
    for (const auto& warning : warnings)
        add(warning.kind, warning.count);
}

std::vector<DuplicateReviewApplyWarning> DuplicateReviewApplyWarningCounts::warnings(
    const std::function<std::string(DuplicateReviewApplyWarningKind, std::int64_t)>& message)
    const {
    std::vector<DuplicateReviewApplyWarning> result;
    // Walking the enum gives the list the order of allCases, whatever order the counts were added
    // in.
    for (const auto kind : allCases<DuplicateReviewApplyWarningKind>()) {
        const std::int64_t count = (*this)[kind];
        // A kind with a zero count gets no entry, and message is not called for it.
        if (count >= 1)
            result.push_back({kind, severity(kind), count, message(kind, count)});
    }
    return result;
}

// An empty list gives false.
bool hasErrorWarnings(const std::vector<DuplicateReviewApplyWarning>& warnings) {
    return std::ranges::any_of(warnings, [](const DuplicateReviewApplyWarning& warning) {
        return warning.severity == DuplicateReviewApplyWarningSeverity::error;
    });
}

} // namespace kelvane

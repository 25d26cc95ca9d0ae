/*
 * Words, counts and lists the warnings that a plan carries. A kind picks a key and an English
 * plural pattern, and the lookup turns these and a count into a sentence.
 * `DuplicateReviewApplyWarningCounts` converts both ways: it can be filled from an existing list,
 * added to, and written out as a fresh list, which is how later checks extend a finished plan.
 * `wordedApplyWarnings` redoes only the sentences, leaving kinds, severities and counts as they
 * were.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <algorithm>

namespace kelvane {

namespace {

// The patterns pick a branch by count and put the number in place of `#`; text outside the braces
// is shared by both branches. For `blocked`, 1 reads "1 selected item is blocked. Adjust selection
// before moving files." and 4 reads "4 selected items are blocked." with the same ending. The
// views point at string literals, so they stay valid after the return.
DuplicateReviewApplyWarningText fileWarningText(DuplicateReviewApplyWarningKind kind) {
    using K = DuplicateReviewApplyWarningKind;
    switch (kind) {
    case K::selected:
        return {"duplicate_review.apply.warning.selected",
                "{count, plural, =1 {# selected copy is ready for Preview Removal.} other {# "
                "selected copies are ready for Preview Removal.}}"};
    case K::blocked:
        return {"duplicate_review.apply.warning.blocked",
                "{count, plural, =1 {# selected item is blocked.} other {# selected items are "
                "blocked.}} Adjust selection before moving files."};
    case K::highRisk:
        return {"duplicate_review.apply.warning.high_risk",
                "{count, plural, =1 {# caution item needs final review before Move to Trash.} "
                "other {# caution items need final review before Move to Trash.}}"};
    case K::uncertainSavings:
        return {"duplicate_review.apply.warning.uncertain_savings",
                "{count, plural, =1 {# hard-link or same-file-identity item is blocked because "
                "savings are uncertain.} other {# hard-link or same-file-identity items are "
                "blocked because savings are uncertain.}}"};
    case K::stale:
        return {"duplicate_review.apply.warning.stale",
                "{count, plural, =1 {# selected item changed since the scan.} other {# selected "
                "items changed since the scan.}} Run the scan or Preview Removal again."};
    case K::missing:
        return {"duplicate_review.apply.warning.missing",
                "{count, plural, =1 {# selected item is missing at apply time.} other {# "
                "selected items are missing at apply time.}}"};
    case K::hashMismatch:
        return {"duplicate_review.apply.warning.hash_mismatch",
                "{count, plural, =1 {# selected item no longer matches the full SHA-256 proof.} "
                "other {# selected items no longer match the full SHA-256 proof.}}"};
    case K::keeperInvariantViolation:
        return {"duplicate_review.apply.warning.keeper",
                "{count, plural, =1 {# selected item would remove every copy from a group.} "
                "other {# selected items would remove every copy from a group.}} Keep at least "
                "one copy."};
    case K::dryRunError:
        return {"duplicate_review.apply.warning.dry_run_error",
                "{count, plural, =1 {Preview Removal reported # item error. Resolve it before "
                "Move to Trash.} other {Preview Removal reported # item errors. Resolve them "
                "before Move to Trash.}}"};
    }
    // Reached only by a value that is none of the enumerators. Leaving out a `default` lets
    // compilers warn when a new kind has no text here.
    return {};
}

} // namespace

std::string DuplicateReviewApplyWarningText::localized(std::int64_t count,
                                                       LocalizationLookup& lookup) const {
    return pluralText(lookup, key, englishDefault, count);
}

std::string DuplicateReviewApplyWarning::localizedMessage(DuplicateReviewApplyWarningKind kind,
                                                          std::int64_t count,
                                                          LocalizationLookup& lookup) {
    return fileWarningText(kind).localized(count, lookup);
}

// Only `selected` reads differently after a preview; the other kinds fall through to the usual
// text. The signature matches `localizedMessage`, so either can serve as a
// `DuplicateReviewApplyWarningWording`.
std::string DuplicateReviewApplyWarning::localizedMessageAfterCleanPreview(
    DuplicateReviewApplyWarningKind kind, std::int64_t count, LocalizationLookup& lookup) {
    if (kind != DuplicateReviewApplyWarningKind::selected)
        return localizedMessage(kind, count, lookup);
    return DuplicateReviewApplyWarningText{
        "duplicate_review.apply.warning.selected_previewed",
        "{count, plural, =1 {# selected copy is ready for Move to Trash.} other {# selected "
        "copies are ready for Move to Trash.}}"}
        .localized(count, lookup);
}

// For group "g1", path "/a/b.txt" and kind `blocked` this gives "g1#/a/b.txt#blocked". The group
// id keeps rows apart when one path is blocked in two groups.
std::string DuplicateReviewApplyBlockedItem::id() const {
    return groupID + "#" + path + "#" + std::string(rawValue(kind));
}

// Takes over kinds and counts only; severities and messages are produced again when the list is
// written out. Two `stale` entries of 2 and 3 become a count of 5.
DuplicateReviewApplyWarningCounts::DuplicateReviewApplyWarningCounts(
    const std::vector<DuplicateReviewApplyWarning>& warnings) {
    for (const auto& warning : warnings)
        add(warning.kind, warning.count);
}

std::vector<DuplicateReviewApplyWarning> DuplicateReviewApplyWarningCounts::warnings(
    const std::function<std::string(DuplicateReviewApplyWarningKind, std::int64_t)>& message)
    const {
    std::vector<DuplicateReviewApplyWarning> result;
    for (const auto kind : allCases<DuplicateReviewApplyWarningKind>()) {
        const std::int64_t count = (*this)[kind];
        // Kinds with a count of zero get no entry, and `message` is not called for them. The calls
        // happen before this method returns, so the callback may capture locals by reference.
        if (count >= 1)
            result.push_back({kind, severity(kind), count, message(kind, count)});
    }
    return result;
}

TextRecipe<std::vector<DuplicateReviewApplyWarning>>
wordedApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                    DuplicateReviewApplyWarningWording wording, LocalizationLookup& lookup) {
    // The recipe owns its list but holds the lookup by reference, so the lookup must outlive it.
    // Each run words a copy, which lets the recipe be run repeatedly from the same counts.
    return [warnings = std::move(warnings), wording, &lookup] {
        std::vector<DuplicateReviewApplyWarning> worded = warnings;
        for (DuplicateReviewApplyWarning& warning : worded)
            warning.message = wording(warning.kind, warning.count, lookup);
        return worded;
    };
}

// Goes by the severity stored in each warning. An empty list gives false, as does one with just
// `selected` and `highRisk`; adding a single `stale` entry built by `warnings` makes it true.
bool hasErrorWarnings(const std::vector<DuplicateReviewApplyWarning>& warnings) {
    return std::ranges::any_of(warnings, [](const DuplicateReviewApplyWarning& warning) {
        return warning.severity == DuplicateReviewApplyWarningSeverity::error;
    });
}

} // namespace kelvane

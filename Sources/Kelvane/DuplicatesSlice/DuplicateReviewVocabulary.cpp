/*
 * Words the location, risk and selection eligibility of a group member in the interface language.
 * Eligibility sentences come from one table keyed by reason id, which is used both when an
 * eligibility is made and when a stored one is shown again. The id is thus what ties a stored
 * eligibility to its sentence, and changing an id in the table cuts stored values off from their
 * translation.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateSelectionExplanation.h"

namespace kelvane {

namespace {

// Why the path classifier lets a copy be selected or not, by the reason id of its rule. A stored
// eligibility keeps the words of the scan's time; the screens word it again from here.
constexpr DuplicateSelectionExplanation eligibilityExplanations[] = {
    {"symlink", "duplicate_review.eligibility.symlink_blocked",
     "Symlink entries are blocked from duplicate removal selection."},
    {"uncertain_physical_savings", "duplicate_review.eligibility.hardlink_blocked",
     "Hard-link or same-file-identity rows are review-only because physical savings are "
     "uncertain."},
    {"package_review", "duplicate_review.eligibility.package_review",
     "Package-contained copies need manual context review before selection."},
    {"ordinary_exact_copy", "duplicate_review.eligibility.selectable",
     "Selectable exact copy. At least one keeper is still required."},
    {"cloud_review", "duplicate_review.eligibility.cloud_review",
     "Provider-managed copies are selectable only after manual review; physical savings can be "
     "uncertain."},
};

} // namespace

// The switch has no default, so a compiler can warn when a new category lacks a case. Unknown
// leaves the switch and shares the final return with any value outside the enumeration.
std::string title(DuplicateReviewLocationCategory category, LocalizationLookup& lookup) {
    using C = DuplicateReviewLocationCategory;
    switch (category) {
    case C::downloads:
        return lookup.localizedString("duplicate_review.location.downloads", "Downloads");
    case C::documents:
        return lookup.localizedString("duplicate_review.location.documents", "Documents");
    case C::pictures:
        return lookup.localizedString("duplicate_review.location.pictures", "Pictures");
    case C::externalVolume:
        return lookup.localizedString("duplicate_review.location.external", "External volume");
    case C::cloud:
        return lookup.localizedString("duplicate_review.location.cloud", "Cloud-synced");
    case C::package:
        return lookup.localizedString("duplicate_review.location.package", "Package");
    case C::local:
        return lookup.localizedString("duplicate_review.location.local", "This computer");
    case C::unknown:
        break;
    }
    return lookup.localizedString("duplicate_review.location.unknown", "Unknown");
}

// Blocked shares the final return, so a value outside the enumeration reads as the most severe
// risk and not as a harmless one.
std::string title(DuplicateReviewRisk risk, LocalizationLookup& lookup) {
    using R = DuplicateReviewRisk;
    switch (risk) {
    case R::review:
        return lookup.localizedString("duplicate_review.risk.review", "Review");
    case R::caution:
        return lookup.localizedString("duplicate_review.risk.caution", "Caution");
    case R::uncertainSavings:
        return lookup.localizedString("duplicate_review.risk.uncertain_savings",
                                      "Uncertain savings");
    case R::blocked:
        break;
    }
    return lookup.localizedString("duplicate_review.risk.blocked", "Blocked");
}

const DuplicateReviewMemberSelectionEligibility&
DuplicateReviewMemberSelectionEligibility::selectable(LocalizationLookup& lookup) {
    // A function-local static is initialised once, even when several threads arrive together.
    // Later calls ignore their lookup and return the same object, so the reference stays valid
    // until the program's static objects are destroyed.
    static const DuplicateReviewMemberSelectionEligibility eligibility =
        ofRule(Kind::selectable, "ordinary_exact_copy", lookup);
    return eligibility;
}

DuplicateReviewMemberSelectionEligibility
DuplicateReviewMemberSelectionEligibility::ofRule(Kind kind, std::string_view reasonID,
                                                  LocalizationLookup& lookup) {
    // A reason id missing from the table still gives an eligibility of the requested kind, but
    // with an empty explanation.
    return {kind, std::string(reasonID),
            duplicateReviewEligibilityExplanation(reasonID, lookup).value_or(std::string())};
}

std::string
DuplicateReviewMemberSelectionEligibility::explanationText(LocalizationLookup& lookup) const {
    // The table wins over the stored sentence. For "symlink" the result follows the current
    // language even if the explanation was made in another; an id the table lacks falls back to
    // the stored text unchanged.
    return duplicateReviewEligibilityExplanation(reasonID, lookup).value_or(explanation);
}

// Returns an optional so that each caller picks its own fallback: empty text when an eligibility
// is made, the stored sentence when it is shown.
std::optional<std::string> duplicateReviewEligibilityExplanation(std::string_view reasonID,
                                                                 LocalizationLookup& lookup) {
    return duplicateSelectionExplanationIn(eligibilityExplanations, reasonID, lookup);
}

} // namespace kelvane

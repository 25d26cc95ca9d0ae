/*
 * Turns location categories and risks into localized titles and supplies the shared eligibility
 * value for a selectable copy. Both title overloads pass a key with an English default to the
 * lookup, and return after the switch for their last enumerator.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewVocabulary.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

std::string title(DuplicateReviewLocationCategory category, LocalizationLookup& lookup) {
    using C = DuplicateReviewLocationCategory;
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added later but not handled here.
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
    // Reached by unknown and by a value outside the enumerators, so the function returns a title
    // on every path.
    return lookup.localizedString("duplicate_review.location.unknown", "Unknown");
}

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
    // A value that matches no case is also titled as blocked, the strictest of the four.
    return lookup.localizedString("duplicate_review.risk.blocked", "Blocked");
}

const DuplicateReviewMemberSelectionEligibility&
DuplicateReviewMemberSelectionEligibility::selectable(LocalizationLookup& lookup) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after the call.
    static const DuplicateReviewMemberSelectionEligibility eligibility{
        Kind::selectable, "ordinary_exact_copy",
        lookup.localizedString("duplicate_review.eligibility.selectable",
                               "Selectable exact copy. At least one keeper is still required.")};
    return eligibility;
}

} // namespace kelvane

/*
 * Builds a permission step with a standardised folder and derives the text that identifies it.
 */
#include "DomainModels/PermissionActionStep.h"

#include "Support/Paths.h"

namespace kelvane {

PermissionActionStep::PermissionActionStep(
    PermissionGrantMechanism mechanism_, std::string title_, std::string message_,
    std::vector<std::string> affectedPaths_, std::optional<std::string> recommendedRootPath_,
    std::string ctaLabel_, std::optional<PermissionGrantMechanism> secondaryMechanism_,
    std::optional<std::string> secondaryCTALabel_, bool isBlockingCurrentAction_)
    : mechanism(mechanism_), title(std::move(title_)), message(std::move(message_)),
      affectedPaths(std::move(affectedPaths_)), ctaLabel(std::move(ctaLabel_)),
      secondaryMechanism(secondaryMechanism_), secondaryCTALabel(std::move(secondaryCTALabel_)),
      isBlockingCurrentAction(isBlockingCurrentAction_) {
    // An absent folder stays absent, which id() shows as "none"; standardising a present one gives
    // different spellings of the same path one id.
    if (recommendedRootPath_)
        recommendedRootPath = standardizedFilePath(*recommendedRootPath_);
}

// Joins three parts with bars: recheck without a folder and with the label "Check" gives
// "recheck|none|Check". A changed or translated label therefore changes the id.
std::string PermissionActionStep::id() const {
    std::string identity(rawValue(mechanism));
    identity += '|';
    identity += recommendedRootPath.value_or("none");
    identity += '|';
    identity += ctaLabel;
    return identity;
}

} // namespace kelvane

/*
 * Works out the texts, buttons and size check behind one onboarding tip. makeCoachMarkActionSet
 * builds the buttons with looked-up titles, and the hint getters fall back to fixed English when a
 * tip or button brings no hint of its own. Nothing here keeps state between calls.
 */
#include "Kelvane/Onboarding/OnboardingCoachMark.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <cmath>

namespace kelvane {

std::string_view defaultAccessibilityHint(OnboardingCoachMarkActionRole role) {
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a role left without a hint.
    switch (role) {
    case OnboardingCoachMarkActionRole::skip:
        return "Skips the remaining onboarding tips.";
    case OnboardingCoachMarkActionRole::next:
        return "Shows the next onboarding tip.";
    case OnboardingCoachMarkActionRole::done:
        return "Finishes onboarding guidance.";
    case OnboardingCoachMarkActionRole::close:
        return "Dismisses this tip.";
    }
    // Reached only by a value outside the four roles.
    return {};
}

std::string OnboardingCoachMarkActionDescriptor::effectiveAccessibilityHint() const {
    return accessibilityHint.value_or(std::string(defaultAccessibilityHint(role)));
}

std::optional<std::string> coachMarkProgressText(int step, int tipCount) {
    // A count of 1, 0 or below gives no text; step is not compared with the count.
    if (tipCount <= 1)
        return std::nullopt;
    return std::to_string(step) + "/" + std::to_string(tipCount);
}

std::string OnboardingCoachMarkContent::animationKey() const {
    // The most specific name wins: the tip's ID, then its anchor, then the title. Two tips with
    // neither ID nor anchor and the same title share a key.
    if (id)
        return std::string(rawValue(*id));
    if (anchorID)
        return anchorID->rawValue;
    return title;
}

std::string OnboardingCoachMarkContent::cardAccessibilityValue() const {
    return showsProgress() ? body + " " + *progressText : body;
}

std::string OnboardingCoachMarkContent::cardAccessibilityHint() const {
    return accessibilityHint.value_or("Contextual onboarding guidance.");
}

bool isValidMeasuredSize(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width > 1 && height > 1;
}

namespace {

OnboardingCoachMarkActionDescriptor action(OnboardingCoachMarkActionRole role, std::string title,
                                           bool isDefault) {
    // The empty label and hint make the effective getters fall back to the title and the role's
    // default hint.
    return {role, std::move(title), true, isDefault, std::nullopt, std::nullopt};
}

} // namespace

OnboardingCoachMarkActionSet makeCoachMarkActionSet(bool anotherTipFollows,
                                                    LocalizationLookup& lookup) {
    using Role = OnboardingCoachMarkActionRole;
    // Initialised by position: skip, next, done, close, progress label. Both next and done start
    // empty, and exactly one is filled below as the default button.
    OnboardingCoachMarkActionSet actions{
        action(Role::skip, lookup.localizedString("common.skip", "Skip"), false),
        std::nullopt,
        std::nullopt,
        action(Role::close, lookup.localizedString("common.close", "Close"), false),
        lookup.localizedString("onboarding.coach_mark.progress", "Progress"),
    };
    if (anotherTipFollows)
        actions.next = action(Role::next, lookup.localizedString("common.next", "Next"), true);
    else
        actions.done = action(Role::done, lookup.localizedString("common.done", "Done"), true);
    return actions;
}

} // namespace kelvane

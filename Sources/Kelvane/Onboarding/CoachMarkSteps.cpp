/*
 * Moves a guided tour on from its current tip, either to the next tip or to the end of the step,
 * by updating the onboarding state passed in.
 */
#include "Kelvane/Onboarding/CoachMarkSteps.h"

#include "Kelvane/Onboarding/OnboardingSlice.h"

namespace kelvane {

void advanceCoachMark(OnboardingSlice& onboarding, GuidedOnboardingStepID step,
                      const std::function<void()>& customAction,
                      std::optional<GuidedOnboardingCoachMarkID> nextCoachMark,
                      const std::function<void()>& completion) {
    if (customAction) {
        customAction();
        return;
    }
    if (!nextCoachMark) {
        finishCoachMarkStep(onboarding, step, completion);
        return;
    }
    onboarding.setActiveCoachMark(nextCoachMark);
}

void finishCoachMarkStep(OnboardingSlice& onboarding, GuidedOnboardingStepID step,
                         const std::function<void()>& completion) {
    // State is settled before `completion` runs, so a callback that activates another tip does not
    // have it cleared afterwards.
    onboarding.markOnboardingStepSeen(step);
    onboarding.setActiveCoachMark(std::nullopt);
    if (completion)
        completion();
}

} // namespace kelvane

#pragma once

#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"

#include <functional>
#include <optional>

namespace kelvane {

class OnboardingSlice;

/// The Next button of any workspace's tip: a custom action alone when one is given; else,
/// without a next tip, the step is finished (seen, no active tip, then `completion`); else the
/// next tip becomes active and the step stays unseen.
void advanceCoachMark(OnboardingSlice& onboarding, GuidedOnboardingStepID step,
                      const std::function<void()>& customAction,
                      std::optional<GuidedOnboardingCoachMarkID> nextCoachMark,
                      const std::function<void()>& completion = {});

/// Skip, Done and Close: the step is seen, no tip is active, then `completion`.
void finishCoachMarkStep(OnboardingSlice& onboarding, GuidedOnboardingStepID step,
                         const std::function<void()>& completion = {});

} // namespace kelvane

// The Dev Cleanup risk-review tip.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"

namespace kelvane {

// ---- Risk-review tip

bool DevCleanupWorkspacePresenter::suppressesCoachMark() const {
    // The tip gives way as soon as one of these holds: a guided confirmation is open, the batch is
    // busy, or a visible profile is busy.
    return !guidedConfirmationProfileID_.isEmpty() || visible_.isSafeBatchBusy ||
           visible_.isAnyVisibleProfileBusy;
}

bool DevCleanupWorkspacePresenter::hasCoachMark() const {
    // The cheap local conditions come first, and the null test has to, since onboarding_ is
    // dereferenced below. The onboarding snapshot then has the last word on whether this screen
    // still offers its tip.
    if (onboarding_ == nullptr || !hasInputs() || suppressesCoachMark())
        return false;
    return onboarding_->guidedOnboardingSnapshot().offersScreenTip(
        GuidedOnboardingScreenID::devCleanup, GuidedOnboardingCoachMarkID::devCleanupRiskReview);
}

QString DevCleanupWorkspacePresenter::coachMarkTitle() const {
    return qText(text("dev_cleanup.onboarding.risk_review.title", "Dry run before apply"));
}

QString DevCleanupWorkspacePresenter::coachMarkBody() const {
    return qText(text("dev_cleanup.onboarding.risk_review.body",
                      "Start with Dry Run, review the selected items, then respect the "
                      "safe/caution/dangerous labels. Safe batch apply covers only safe profiles; "
                      "other profiles stay review-first."));
}

QString DevCleanupWorkspacePresenter::coachMarkProgressText() const {
    // The namespace is spelled out because inside the class the plain name would find this method
    // instead of the free function. The fixed 1 of 1 says that this screen has a single tip; a
    // missing text becomes an empty one.
    return qText(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

QString DevCleanupWorkspacePresenter::coachMarkSkipTitle() const {
    // The skip action is reached through a pointer-like member without a check, so this relies on
    // a set made with false containing it. The same goes for the done action below; close is a
    // plain member.
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).skip->title) : QString();
}

QString DevCleanupWorkspacePresenter::coachMarkDoneTitle() const {
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).done->title) : QString();
}

QString DevCleanupWorkspacePresenter::coachMarkCloseTitle() const {
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).close.title) : QString();
}

void DevCleanupWorkspacePresenter::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    // The whole screen is marked as seen, not just this tip, and after that the active tip is
    // cleared.
    onboarding_->markScreenSeen(GuidedOnboardingScreenID::devCleanup);
    onboarding_->setActiveCoachMark(std::nullopt);
}

} // namespace kelvane

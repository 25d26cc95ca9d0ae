// The Large Files tips: which of the two shows and how it advances.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/Onboarding/CoachMarkSteps.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"

namespace kelvane {

namespace {

constexpr auto largestStep = GuidedOnboardingStepID::largest;
// The total in the progress text. It must equal the number of variants refreshCoachMark() numbers,
// now filters as 1 and selection as 2.
constexpr int tipCount = 2;

} // namespace

// ---- Tips

bool LargestListPresenter::isStepSeen(GuidedOnboardingStepID step) const {
    // Without slices a step counts as not seen, so callers that need the onboarding state must
    // test hasSlices() themselves.
    return hasSlices() && onboarding_->guidedOnboardingSnapshot().seenStepIDs.contains(step);
}

// Chooses the tip from the onboarding state. Disabled tips, an open confirmation or a finished
// step suppress both. Otherwise an active largestSelection mark gives the selection tip. The
// filters tip appears when its own mark is active, or when no mark is active and the
// storageCleanupWorkflow step has been seen. A mark belonging to another screen gives none.
LargestListPresenter::CoachMarkVariant LargestListPresenter::coachMarkVariant() const {
    if (!hasSlices() || localization_ == nullptr)
        return CoachMarkVariant::none;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    if (!onboarding.isTipsEnabled || confirmation_.isPresented() || isStepSeen(largestStep))
        return CoachMarkVariant::none;
    const auto& active = onboarding.activeCoachMarkID;
    if (active == GuidedOnboardingCoachMarkID::largestSelection)
        return CoachMarkVariant::selection;
    if (active == GuidedOnboardingCoachMarkID::largestFilters ||
        (!active && isStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow)))
        return CoachMarkVariant::filters;
    return CoachMarkVariant::none;
}

// True when the tour has somewhere to go after the selection tip: the collector holds items and
// its own step is still unseen. The button set and advanceCoachMark() both rely on this, so the
// button shown agrees with what it does.
bool LargestListPresenter::collectorBridgeTipFollows() const {
    return collectorCount() > 0 && !isStepSeen(GuidedOnboardingStepID::collector);
}

// Hands out a mutable pointer to the member tip_ from a const getter, hence the cast. The
// presenter keeps ownership, and null means that no tip shows.
OnboardingCoachMarkTip* LargestListPresenter::coachMarkTip() const {
    return coachMarkVariant() == CoachMarkVariant::none
               ? nullptr
               : const_cast<OnboardingCoachMarkTip*>(&tip_);
}

// Brings tip_ in line with the current variant. When there is none, the old content stays in place
// and coachMarkTip() returns null instead.
void LargestListPresenter::refreshCoachMark() {
    const CoachMarkVariant variant = coachMarkVariant();
    if (variant != CoachMarkVariant::none) {
        const bool isFilters = variant == CoachMarkVariant::filters;
        const GuidedOnboardingCoachMarkID id = isFilters
                                                   ? GuidedOnboardingCoachMarkID::largestFilters
                                                   : GuidedOnboardingCoachMarkID::largestSelection;
        OnboardingCoachMarkContent content;
        content.id = id;
        content.anchorID = OnboardingCoachMarkAnchorID(id);
        content.title =
            (isFilters
                 ? text("largest.onboarding.filters.title", "Filter before selecting")
                 : text("largest.onboarding.selection.title", "Selected path means whole path"))
                .toStdString();
        content.body =
            (isFilters ? text("largest.onboarding.filters.body",
                              "Use size, type and search to reduce the list before you pick "
                              "cleanup targets.")
                       : text("largest.onboarding.selection.body",
                              "Add to Collector, Move to Trash and Delete Permanently act on the "
                              "selected path itself. Drill down for broad folders."))
                .toStdString();
        content.progressText = coachMarkProgressText(isFilters ? 1 : 2, tipCount);
        // Content is set only when it differs, so repeated refreshes do not touch an unchanged
        // tip.
        if (tip_.content() != content)
            tip_.setContent(content);
        // The flag is true when another tip follows: after filters it is the selection tip, after
        // selection the collector bridge if it applies. localization_ can be dereferenced here
        // because coachMarkVariant() returns none when it is null.
        OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(
            isFilters || collectorBridgeTipFollows(), localization_->lookup());
        if (actions != shownActions_) {
            tip_.setActions(actions);
            // The move must come after setActions(), which still needs the actions. shownActions_
            // is what the next refresh compares against.
            shownActions_ = std::move(actions);
        }
    }
    // Emitted on every refresh, including a change to no tip, since coachMarkTip() may have turned
    // to null without tip_ changing.
    Q_EMIT coachMarkChanged();
}

void LargestListPresenter::skipCoachMark() {
    finishCoachMark();
}

void LargestListPresenter::finishCoachMark() {
    if (hasSlices())
        finishCoachMarkStep(*onboarding_, largestStep);
}

void LargestListPresenter::advanceCoachMark() {
    if (!hasSlices())
        return;
    OnboardingSlice& onboarding = *onboarding_;
    switch (coachMarkVariant()) {
    case CoachMarkVariant::filters:
        // Moves on to the second tip without marking the step seen; otherwise coachMarkVariant()
        // would return none and the selection tip would not appear.
        onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::largestSelection);
        return;
    case CoachMarkVariant::selection:
        if (collectorBridgeTipFollows()) {
            // Closes this step before handing over to the collector bridge mark, so neither tip of
            // this list shows again while the step stays seen.
            onboarding.markOnboardingStepSeen(largestStep);
            onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::collectorBridge);
            return;
        }
        break;
    case CoachMarkVariant::none:
        break;
    }
    // Reached from the last tip when no bridge tip follows, and also when no tip is showing.
    finishCoachMark();
}

} // namespace kelvane

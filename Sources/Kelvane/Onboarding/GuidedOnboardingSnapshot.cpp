/*
 * Implements the changes to the onboarding record and the test whether a screen may show its tip.
 * Every mutator goes through one of two helpers, which write the field and updatedAt together or
 * leave both alone, so a false result means that there is nothing new to save.
 */
#include "Kelvane/Onboarding/GuidedOnboardingSnapshot.h"

#include <utility>

namespace kelvane {
namespace {

template <typename ID>
bool insertStamped(std::set<ID>& ids, ID id, Date now, Date& updatedAt) {
    if (!ids.insert(id).second)
        return false;
    updatedAt = now;
    return true;
}

template <typename Value>
bool assignStamped(Value& field, Value value, Date now, Date& updatedAt) {
    // Equal values count as no change: setTipsEnabled(true) on a default snapshot returns false
    // and keeps the old stamp.
    if (field == value)
        return false;
    field = std::move(value);
    updatedAt = now;
    return true;
}

} // namespace

GuidedOnboardingSnapshot GuidedOnboardingSnapshot::makeDefault(Date now) {
    GuidedOnboardingSnapshot snapshot;
    snapshot.updatedAt = now;
    return snapshot;
}

// An empty coachMark clears the active tip; clearing when none is active returns false.
bool GuidedOnboardingSnapshot::setActiveCoachMarkID(
    std::optional<GuidedOnboardingCoachMarkID> coachMark, Date now) {
    return assignStamped(activeCoachMarkID, coachMark, now, updatedAt);
}

bool GuidedOnboardingSnapshot::markScreenSeen(GuidedOnboardingScreenID screen, Date now) {
    return insertStamped(seenScreenIDs, screen, now, updatedAt);
}

bool GuidedOnboardingSnapshot::offersScreenTip(GuidedOnboardingScreenID screen,
                                               GuidedOnboardingCoachMarkID coachMark) const {
    // The active tip does not block itself: for an unseen screen with tips on and scanStart
    // active, scanStart is still offered, while scanSource is not.
    return isTipsEnabled && !seenScreenIDs.contains(screen) &&
           (!activeCoachMarkID || *activeCoachMarkID == coachMark);
}

bool GuidedOnboardingSnapshot::markStepSeen(GuidedOnboardingStepID step, Date now) {
    return insertStamped(seenStepIDs, step, now, updatedAt);
}

bool GuidedOnboardingSnapshot::markChecklistItemCompleted(GuidedOnboardingChecklistItemID item,
                                                          Date now) {
    return insertStamped(completedChecklistItemIDs, item, now, updatedAt);
}

bool GuidedOnboardingSnapshot::setTipsEnabled(bool enabled, Date now) {
    return assignStamped(isTipsEnabled, enabled, now, updatedAt);
}

} // namespace kelvane

#pragma once

#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <set>

namespace kelvane {

/// How far the user has come through the first-run guidance. Each change operation returns
/// whether it altered a field, and only such a change moves `updatedAt`.
struct GuidedOnboardingSnapshot {
    static constexpr std::int64_t currentSchemaVersion = 1;

    std::int64_t schemaVersion = currentSchemaVersion;
    bool isTipsEnabled = true;
    std::set<GuidedOnboardingScreenID> seenScreenIDs;
    std::set<GuidedOnboardingStepID> seenStepIDs;
    std::set<GuidedOnboardingChecklistItemID> completedChecklistItemIDs;
    std::optional<GuidedOnboardingCoachMarkID> activeCoachMarkID;
    std::optional<GuidedOnboardingTourStepID> activeTourStepID;
    Date updatedAt;

    /// Tips on, nothing seen or completed, nothing active, stamped `now`.
    static GuidedOnboardingSnapshot makeDefault(Date now);

    bool setActiveCoachMarkID(std::optional<GuidedOnboardingCoachMarkID> coachMark, Date now);
    bool markScreenSeen(GuidedOnboardingScreenID screen, Date now);
    bool markStepSeen(GuidedOnboardingStepID step, Date now);
    bool markChecklistItemCompleted(GuidedOnboardingChecklistItemID item, Date now);
    bool setTipsEnabled(bool enabled, Date now);

    /// Whether a screen may show its one tip: tips on, the screen not yet seen, and no other
    /// tip active.
    bool offersScreenTip(GuidedOnboardingScreenID screen,
                         GuidedOnboardingCoachMarkID coachMark) const;

    friend bool operator==(const GuidedOnboardingSnapshot&,
                           const GuidedOnboardingSnapshot&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"schemaVersion", &GuidedOnboardingSnapshot::schemaVersion},
            Field{"isTipsEnabled", &GuidedOnboardingSnapshot::isTipsEnabled},
            Field{"seenScreenIDs", &GuidedOnboardingSnapshot::seenScreenIDs},
            Field{"seenStepIDs", &GuidedOnboardingSnapshot::seenStepIDs},
            Field{"completedChecklistItemIDs",
                  &GuidedOnboardingSnapshot::completedChecklistItemIDs},
            Field{"activeCoachMarkID", &GuidedOnboardingSnapshot::activeCoachMarkID},
            Field{"activeTourStepID", &GuidedOnboardingSnapshot::activeTourStepID},
            Field{"updatedAt", &GuidedOnboardingSnapshot::updatedAt},
        };
    }
};

} // namespace kelvane

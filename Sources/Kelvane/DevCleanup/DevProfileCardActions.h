#pragma once

#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#include "Support/RawEnum.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The one prominent next step of a profile card.
enum class DevProfileCardPrimaryAction {
    toggleItems,
    dryRun,
    runPreflight,
    reviewAndApply,
    applySafe
};

template <>
struct RawEnumTraits<DevProfileCardPrimaryAction> {
    static constexpr std::array<std::pair<DevProfileCardPrimaryAction, std::string_view>, 5> cases{{
        {DevProfileCardPrimaryAction::toggleItems, "toggleItems"},
        {DevProfileCardPrimaryAction::dryRun, "dryRun"},
        {DevProfileCardPrimaryAction::runPreflight, "runPreflight"},
        {DevProfileCardPrimaryAction::reviewAndApply, "reviewAndApply"},
        {DevProfileCardPrimaryAction::applySafe, "applySafe"},
    }};
};

/// An entry of a card's "More" menu.
enum class DevProfileCardMenuAction { toggleItems, dryRun, runPreflight, reviewAndApply };

template <>
struct RawEnumTraits<DevProfileCardMenuAction> {
    static constexpr std::array<std::pair<DevProfileCardMenuAction, std::string_view>, 4> cases{{
        {DevProfileCardMenuAction::toggleItems, "toggleItems"},
        {DevProfileCardMenuAction::dryRun, "dryRun"},
        {DevProfileCardMenuAction::runPreflight, "runPreflight"},
        {DevProfileCardMenuAction::reviewAndApply, "reviewAndApply"},
    }};
};

struct DevProfileCardMenuItem {
    DevProfileCardMenuAction action = DevProfileCardMenuAction::toggleItems;
    bool enabled = true;

    friend bool operator==(const DevProfileCardMenuItem&, const DevProfileCardMenuItem&) = default;
};

/// Walks a profile through the cleanup: one click for a ready safe profile, dry run, preflight
/// and the guided apply for the others; every estimate still measuring only shows its items.
DevProfileCardPrimaryAction primaryCardAction(const DevProfileCardSignature& card);
bool isPrimaryCardActionDisabled(DevProfileCardPrimaryAction action,
                                 const DevProfileCardSignature& card);
std::string primaryCardActionTitle(DevProfileCardPrimaryAction action,
                                   const DevProfileCardSignature& card, LocalizationLookup& lookup);
/// The other steps, in menu order; never an apply of a safe profile.
std::vector<DevProfileCardMenuItem> moreMenuItems(DevProfileCardPrimaryAction primary,
                                                  const DevProfileCardSignature& card);
std::string menuItemTitle(DevProfileCardMenuAction action, const DevProfileCardSignature& card,
                          LocalizationLookup& lookup);
/// Work of the profile runs, or its estimate is still being measured or refined.
bool showsCardSpinner(const DevProfileCardSignature& card);

} // namespace kelvane

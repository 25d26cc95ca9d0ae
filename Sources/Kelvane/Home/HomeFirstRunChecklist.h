#pragma once

#include "Kelvane/Home/HomeFirstRunTint.h"
#include "Kelvane/Home/HomeTextInputs.h"
#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Support/RawEnum.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Locked means the row becomes useful only after a scan.
enum class HomeFirstRunChecklistStatus { completed, available, locked };

template <>
struct RawEnumTraits<HomeFirstRunChecklistStatus> {
    static constexpr std::array<std::pair<HomeFirstRunChecklistStatus, std::string_view>, 3> cases{{
        {HomeFirstRunChecklistStatus::completed, "completed"},
        {HomeFirstRunChecklistStatus::available, "available"},
        {HomeFirstRunChecklistStatus::locked, "locked"},
    }};
};

/// Where a checklist row's button leads.
enum class HomeFirstRunChecklistActionTarget {
    permissions,
    selectHomeScanSource,
    diskMap,
    largest,
    reports,
    devCleanup
};

template <>
struct RawEnumTraits<HomeFirstRunChecklistActionTarget> {
    static constexpr std::array<std::pair<HomeFirstRunChecklistActionTarget, std::string_view>, 6>
        cases{{
            {HomeFirstRunChecklistActionTarget::permissions, "permissions"},
            {HomeFirstRunChecklistActionTarget::selectHomeScanSource, "selectHomeScanSource"},
            {HomeFirstRunChecklistActionTarget::diskMap, "diskMap"},
            {HomeFirstRunChecklistActionTarget::largest, "largest"},
            {HomeFirstRunChecklistActionTarget::reports, "reports"},
            {HomeFirstRunChecklistActionTarget::devCleanup, "devCleanup"},
        }};
};

/// A button of a checklist row; its target identifies it within the row.
struct HomeFirstRunChecklistActionDescriptor {
    HomeFirstRunChecklistActionTarget target = HomeFirstRunChecklistActionTarget::permissions;
    std::string title;
    std::string systemImage;

    friend bool operator==(const HomeFirstRunChecklistActionDescriptor&,
                           const HomeFirstRunChecklistActionDescriptor&) = default;
};

/// One row of the first-run checklist, identified by the onboarding item it stands for.
struct HomeFirstRunChecklistItemDescriptor {
    GuidedOnboardingChecklistItemID id = GuidedOnboardingChecklistItemID::runFirstScan;
    std::string title;
    std::string message;
    std::string systemImage;
    HomeFirstRunTint tint = HomeFirstRunTint::blue;
    HomeFirstRunChecklistStatus status = HomeFirstRunChecklistStatus::available;
    std::optional<std::string> badge;
    std::vector<HomeFirstRunChecklistActionDescriptor> actions;

    friend bool operator==(const HomeFirstRunChecklistItemDescriptor&,
                           const HomeFirstRunChecklistItemDescriptor&) = default;
};

/// "Done", "Ready" or "After scan".
std::string checklistStatusTitle(HomeFirstRunChecklistStatus status, LocalizationLookup& lookup);

/// A session is displayed and its root is the real home directory, compared as standardised
/// paths (a trailing "/" or a "." component does not matter).
bool isDisplayedSessionHomeScan(const HomeTextInputs& inputs);

/// Four rows: access, the Home Folder scan, the review, then developer cleanup when there is a
/// developer signal, else the report. A row is completed as soon as its condition holds, whether
/// or not the onboarding item was ticked.
std::vector<HomeFirstRunChecklistItemDescriptor>
firstRunChecklistItems(const HomeTextInputs& inputs, LocalizationLookup& lookup);

} // namespace kelvane

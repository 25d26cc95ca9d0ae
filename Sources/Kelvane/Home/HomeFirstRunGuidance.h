#pragma once

#include "Kelvane/Home/HomeFirstRunTint.h"
#include "Kelvane/Home/HomeTextInputs.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// A workspace a first scan unlocks, identified by `id` ("disk-map", "largest", …).
struct HomeFirstRunFeaturePreview {
    std::string id;
    std::string title;
    std::string subtitle;
    std::string systemImage;
    HomeFirstRunTint tint = HomeFirstRunTint::blue;
    std::optional<std::string> badge;

    friend bool operator==(const HomeFirstRunFeaturePreview&,
                           const HomeFirstRunFeaturePreview&) = default;
};

/// A step of the workflow, identified by its number (1 to 3).
struct HomeFirstRunStepDescriptor {
    int id = 1;
    std::string title;
    std::string subtitle;

    friend bool operator==(const HomeFirstRunStepDescriptor&,
                           const HomeFirstRunStepDescriptor&) = default;
};

// Every text below goes by the first-run source of the stored selection (home, developer or
// custom; the system volume reads as home).

/// The start button: "Start … Analysis", or "Choose … & Start Analysis" while the home folder
/// still has to be granted or the custom folder picked (or is gone).
std::string firstRunPrimaryActionTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string firstRunRecommendationEyebrow(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string firstRunRecommendationTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string firstRunRecommendationMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup);

/// Disk Map, Large Files, Dev Cleanup, App Uninstaller, Reports.
std::vector<HomeFirstRunFeaturePreview> firstRunFeaturePreviews(LocalizationLookup& lookup);
/// Analyze, Review, Clean With Confirmation.
std::vector<HomeFirstRunStepDescriptor> firstRunSteps(LocalizationLookup& lookup);

} // namespace kelvane

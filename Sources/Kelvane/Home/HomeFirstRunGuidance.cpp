/*
 * Supplies the wording of the first-run screen: the start button, the recommendation and the fixed
 * lists of feature previews and workflow steps. The four texts that depend on the user's choice
 * each resolve the stored selection again through firstRunSourceOf, so they agree with one another
 * as long as they are given the same inputs. The two lists depend on the lookup alone. Nothing
 * here starts a scan or changes the selection.
 */
#include "Kelvane/Home/HomeFirstRunGuidance.h"

#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"

namespace kelvane {

namespace {

// The single place where the stored raw value becomes a source. A missing value is passed on as
// nullopt, so the choice of default is left to firstRunScanSource and not repeated here.
HomeLauncherScanSource firstRunSourceOf(const HomeTextInputs& inputs) {
    if (!inputs.storedScanSourceRawValue)
        return firstRunScanSource(std::nullopt);
    // The view borrows the string held by inputs, which outlives the call. What comes back is an
    // enum value, so nothing refers to that string afterwards.
    return firstRunScanSource(std::string_view(*inputs.storedScanSourceRawValue));
}

} // namespace

// Besides the source, this text depends on whether the scan can begin at once. For instance, a
// stored custom source with a ready path gives "Start Custom Folder Analysis", and with a path in
// any other state "Choose Folder & Start Analysis". The developer title has one form and looks at
// neither the path nor the access flag.
std::string firstRunPrimaryActionTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    switch (firstRunSourceOf(inputs)) {
    case HomeLauncherScanSource::developer:
        return lookup.localizedString("home.first_run.cta.start_developer",
                                      "Start Developer Folder Analysis");
    case HomeLauncherScanSource::custom:
        // Only the ready kind counts as startable. A kind added later would get the "Choose
        // Folder" wording until it is handled here.
        if (inputs.customScanPath.kind == CustomScanPathState::Kind::ready)
            return lookup.localizedString("home.first_run.cta.start_custom",
                                          "Start Custom Folder Analysis");
        return lookup.localizedString("home.first_run.cta.choose_custom",
                                      "Choose Folder & Start Analysis");
    // Home and system share the wording after the switch. Listing both, with no default, lets the
    // compiler report a new source that has no title yet.
    case HomeLauncherScanSource::home:
    case HomeLauncherScanSource::system:
        break;
    }
    // Reached for the home wording only, so missing home access does not alter the button for a
    // developer or custom source.
    if (inputs.hasHomeFolderAccess)
        return lookup.localizedString("home.first_run.cta.start_home",
                                      "Start Home Folder Analysis");
    return lookup.localizedString("home.first_run.cta.choose_home",
                                  "Choose Home Folder & Start Analysis");
}

std::string firstRunRecommendationEyebrow(const HomeTextInputs& inputs,
                                          LocalizationLookup& lookup) {
    // Compares with home alone, while the switches in this file group system with home. The two
    // agree because the resolved source reads the system volume as home; if system were ever
    // returned, this would say "Selected start" above the home title.
    if (firstRunSourceOf(inputs) == HomeLauncherScanSource::home)
        return lookup.localizedString("home.first_run.recommendation.eyebrow.recommended",
                                      "Recommended start");
    return lookup.localizedString("home.first_run.recommendation.eyebrow.selected",
                                  "Selected start");
}

// Follows the source only. The title stays the same when access is granted or the custom path
// becomes ready, whereas the button text changes.
std::string firstRunRecommendationTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    switch (firstRunSourceOf(inputs)) {
    case HomeLauncherScanSource::developer:
        return lookup.localizedString("home.first_run.recommendation.title.developer",
                                      "Start with Developer Folder analysis");
    case HomeLauncherScanSource::custom:
        return lookup.localizedString("home.first_run.recommendation.title.custom",
                                      "Start with a custom folder analysis");
    case HomeLauncherScanSource::home:
    case HomeLauncherScanSource::system:
        break;
    }
    return lookup.localizedString("home.first_run.recommendation.title.home",
                                  "Start with Home Folder analysis");
}

// Uses the same grouping as the title, so the two always describe the same source. A new source
// needs a case in both, and in the button title.
std::string firstRunRecommendationMessage(const HomeTextInputs& inputs,
                                          LocalizationLookup& lookup) {
    switch (firstRunSourceOf(inputs)) {
    case HomeLauncherScanSource::developer:
        return lookup.localizedString(
            "home.first_run.recommendation.message.developer",
            "Choose Developer Folder when you specifically want Xcode, "
            "Docker, Node and simulator-heavy locations first. You can still "
            "review everything before cleaning.");
    case HomeLauncherScanSource::custom:
        return lookup.localizedString(
            "home.first_run.recommendation.message.custom",
            "Choose a custom folder when you already know the exact project, "
            "drive or workspace you want to inspect first. Kelvane still "
            "starts with analysis, not deletion.");
    case HomeLauncherScanSource::home:
    case HomeLauncherScanSource::system:
        break;
    }
    // This text says that Home Folder is preselected, so it has to stay in step with the default
    // that firstRunScanSource picks when nothing is stored.
    return lookup.localizedString(
        "home.first_run.recommendation.message.home",
        "Home Folder stays preselected because it is the safest first pass "
        "for most users. You get Disk Map and Large Files first, and "
        "cleanup remains behind review and confirmation.");
}

// The values are positional: id, title, subtitle, symbol, tint, badge. The first four are all
// strings, so swapping two of them would still compile. The ids are plain literals and do not go
// through the lookup, which keeps them the same in every language. No preview carries a badge,
// hence the nullopt at the end of each entry.
std::vector<HomeFirstRunFeaturePreview> firstRunFeaturePreviews(LocalizationLookup& lookup) {
    return {
        {"disk-map", lookup.localizedString("home.first_run.preview.disk_map.title", "Disk Map"),
         lookup.localizedString("home.first_run.preview.disk_map.subtitle",
                                "See where the biggest folders and packages live before you touch "
                                "anything."),
         "chart.pie", HomeFirstRunTint::blue, std::nullopt},
        {"largest", lookup.localizedString("home.first_run.preview.largest.title", "Large Files"),
         lookup.localizedString("home.first_run.preview.largest.subtitle",
                                "Sort the heaviest consumers and decide what is actually worth "
                                "removing."),
         "list.bullet.rectangle.portrait", HomeFirstRunTint::green, std::nullopt},
        {"dev-cleanup",
         lookup.localizedString("home.first_run.preview.dev_cleanup.title", "Dev Cleanup"),
         lookup.localizedString("home.first_run.preview.dev_cleanup.subtitle",
                                "Review Xcode, Docker, Node and simulator cache targets with "
                                "risk-aware actions."),
         "wrench.and.screwdriver", HomeFirstRunTint::purple, std::nullopt},
        {"uninstaller",
         lookup.localizedString("home.first_run.preview.uninstaller.title", "App Uninstaller"),
         lookup.localizedString("home.first_run.preview.uninstaller.subtitle",
                                "Build a removal plan and inspect leftovers before any destructive "
                                "action."),
         "xmark.app", HomeFirstRunTint::orange, std::nullopt},
        {"reports", lookup.localizedString("home.first_run.preview.reports.title", "Reports"),
         lookup.localizedString("home.first_run.preview.reports.subtitle",
                                "Capture snapshots, compare checkpoints, and export before / after "
                                "evidence."),
         "doc.text.magnifyingglass", HomeFirstRunTint::teal, std::nullopt},
    };
}

// The number is both the identity of the step and its place in the workflow, so a step inserted in
// the middle means renumbering those after it. With the three entries here the ids run 1, 2, 3 in
// list order.
std::vector<HomeFirstRunStepDescriptor> firstRunSteps(LocalizationLookup& lookup) {
    return {
        {1, lookup.localizedString("home.first_run.step.analyze.title", "Analyze"),
         lookup.localizedString("home.first_run.step.analyze.subtitle",
                                "Scan a folder locally and build the first map of your storage.")},
        {2,
         lookup.localizedString("home.first_run.step.review.title",
                                "Review Disk Map & Large Files"),
         lookup.localizedString("home.first_run.step.review.subtitle",
                                "Inspect the biggest consumers and blocked paths before making "
                                "decisions.")},
        {3, lookup.localizedString("home.first_run.step.clean.title", "Clean With Confirmation"),
         lookup.localizedString(
             "home.first_run.step.clean.subtitle",
             "Nothing is removed automatically. Preview and confirmations stay in "
             "control.")},
    };
}

} // namespace kelvane

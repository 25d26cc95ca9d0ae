/*
 * Decides which sections, buttons and shortcuts the returning dashboard shows, as free functions
 * of the scan state and a few flags. Nothing is kept between calls: each result is built afresh,
 * and the order of a returned vector is the display order. Buttons and shortcuts carry an action
 * or destination value instead of a callback, so the caller carries it out.
 */
#include "Kelvane/Home/HomeReturningLayout.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Support/StringFormat.h"

#include <cmath>
#include <variant>

namespace kelvane {

namespace {

using Section = HomeReturningSection;
using ReturningAction = HomeReturningAction;

// Tests which alternative the state variant holds; a state outside these three hides the status
// card.
bool showsScanStatus(const ScanState& scanState) {
    return std::holds_alternative<ScanState::Scanning>(scanState.value) ||
           std::holds_alternative<ScanState::Cancelled>(scanState.value) ||
           std::holds_alternative<ScanState::Failed>(scanState.value);
}

// Shared by all branches of nextStepButtons, so the title and action stay the same wherever the
// button stands.
HomeReturningButton continueInDiskAnalysis(LocalizationLookup& lookup) {
    return {ReturningAction::openDiskMap,
            lookup.localizedString("home.resume.primary_cta", "Continue in Disk Analysis"), true};
}

} // namespace

// The returned views point at string literals and so never dangle. With no default case, compilers
// can warn when a new section lacks a name; a value outside the enum yields an empty view.
std::string_view sectionName(HomeReturningSection section) {
    switch (section) {
    case Section::header:
        return "header";
    case Section::scanStatus:
        return "scanStatus";
    case Section::liveTelemetry:
        return "liveTelemetry";
    case Section::emptyHero:
        return "emptyHero";
    case Section::scanSources:
        return "scanSources";
    case Section::systemDisk:
        return "systemDisk";
    case Section::latestResult:
        return "latestResult";
    case Section::attention:
        return "attention";
    case Section::nextStep:
        return "nextStep";
    case Section::devCleanup:
        return "devCleanup";
    case Section::quickActions:
        return "quickActions";
    }
    return {};
}

std::vector<HomeReturningSection> returningSections(const ScanState& scanState,
                                                    const HomeReturningSituation& situation) {
    std::vector<Section> sections{Section::header};
    if (showsScanStatus(scanState))
        sections.push_back(Section::scanStatus);
    // Both conditions count: a runtime that is present while no scan is running adds no telemetry.
    if (scanState.isScanning() && situation.hasLiveScanRuntime)
        sections.push_back(Section::liveTelemetry);
    // The early return leaves out the disk, attention and cleanup sections even if their flags are
    // set. Scanning with live figures but no session gives header, scanStatus, liveTelemetry,
    // emptyHero, scanSources.
    if (!situation.hasDisplayedSession) {
        sections.insert(sections.end(), {Section::emptyHero, Section::scanSources});
        return sections;
    }
    if (situation.hasSystemDiskSpaceStatus)
        sections.push_back(Section::systemDisk);
    // This section, nextStep and quickActions appear for every displayed session; with no active
    // status and all other flags false the result is header, latestResult, nextStep, quickActions.
    sections.push_back(Section::latestResult);
    if (situation.hasHomeAttention)
        sections.push_back(Section::attention);
    sections.push_back(Section::nextStep);
    if (situation.hasDetectedProfiles)
        sections.push_back(Section::devCleanup);
    sections.push_back(Section::quickActions);
    return sections;
}

HomeNextStepButtons nextStepButtons(bool hasBlockedPathsAttention, bool hasOpenSkips,
                                    LocalizationLookup& lookup) {
    // Tested first, so blocked paths win when both flags are true and the permissions button
    // becomes the primary one.
    if (hasBlockedPathsAttention)
        return {
            {ReturningAction::openPermissions,
             lookup.localizedString("home.next_step.primary.fix_permissions", "Fix Access Issues"),
             true},
            continueInDiskAnalysis(lookup)};
    if (hasOpenSkips)
        return {continueInDiskAnalysis(lookup),
                {ReturningAction::openPermissions,
                 lookup.localizedString("home.next_step.secondary.review_access", "Review Access"),
                 true}};
    // Both buttons carry openDiskMap here and differ only in title, so the action alone doesn't
    // tell them apart.
    return {continueInDiskAnalysis(lookup),
            {ReturningAction::openDiskMap, lookup.localizedString("workspace.disk_map", "Disk Map"),
             true}};
}

std::vector<HomeReturningButton> emptyHeroButtons(bool isScanning,
                                                  HomeLauncherScanSource selectedSource,
                                                  bool hasCoverageFindings,
                                                  LocalizationLookup& lookup) {
    // The source's title is filled in only while idle: a source titled "Home" gives "Start Home
    // Scan" in English, while the scanning label names no source.
    const std::string startTitle =
        isScanning ? lookup.localizedString("home.scan_button.scanning", "Scanning…")
                   : formatString(
                         lookup.localizedString("home.scan_button.start_selected", "Start %@ Scan"),
                         lookup.interfaceLocale(), scanSourceTitle(selectedSource, lookup));
    std::vector<HomeReturningButton> buttons{
        {ReturningAction::startSelectedScan, startTitle, !isScanning},
        {ReturningAction::showGuidedStart,
         lookup.localizedString("home.returning_empty.show_guided_start", "Show Guided Start"),
         true},
    };
    if (hasCoverageFindings)
        buttons.push_back({ReturningAction::openPermissions,
                           lookup.localizedString("workspace.permissions", "Permissions"), true});
    return buttons;
}

std::vector<HomeQuickAction> quickActions(bool hasDetectedProfiles, bool hasLatestSession,
                                          bool hasCoverageFindings, LocalizationLookup& lookup) {
    // With no profiles, no session and no coverage findings the result is App Uninstaller, Dev
    // Cleanup and a disabled Reports.
    std::vector<HomeQuickAction> actions{{
        SidebarDestination::appUninstaller,
        lookup.localizedString("home.quick_action.app_uninstaller.title", "App Uninstaller"),
        lookup.localizedString("home.quick_action.app_uninstaller.subtitle",
                               "Build uninstall plan and leftovers."),
        "xmark.app",
        true,
    }};
    if (!hasDetectedProfiles)
        actions.push_back({
            SidebarDestination::devCleanup,
            lookup.localizedString("home.quick_action.dev_cleanup.title", "Dev Cleanup"),
            lookup.localizedString("home.quick_action.dev_cleanup.subtitle",
                                   "Run profile-based cleanup safely."),
            "wrench.and.screwdriver",
            true,
        });
    // Unlike the conditional shortcuts around it, Reports stays in the grid without a session and
    // is merely disabled.
    actions.push_back({
        SidebarDestination::reports,
        lookup.localizedString("home.quick_action.reports.title", "Reports"),
        lookup.localizedString(
            "home.quick_action.reports.subtitle.unlocked",
            "Capture snapshots, compare diffs, and export before / after evidence."),
        "doc.text.magnifyingglass",
        hasLatestSession,
    });
    if (hasCoverageFindings)
        actions.push_back({
            SidebarDestination::permissions,
            lookup.localizedString("home.quick_action.permissions.title", "Permissions"),
            lookup.localizedString("home.quick_action.permissions.subtitle",
                                   "Fix blocked paths and rerun scan."),
            "lock.shield",
            true,
        });
    return actions;
}

double sessionDurationSeconds(double startedAtSeconds, double finishedAtSeconds) {
    const double seconds = finishedAtSeconds - startedAtSeconds;
    // The finite check is what stops positive infinity, which would pass the comparison. From 1000
    // to 1090.5 gives 90.5; the reverse gives 0.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

} // namespace kelvane

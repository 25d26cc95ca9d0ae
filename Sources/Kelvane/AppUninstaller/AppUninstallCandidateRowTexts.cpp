/*
 * Turns one uninstall candidate into what its row shows: a tint, a status badge, a category name
 * and explanation, a size text and whether its controls act. Each function is pure and works from
 * the candidate alone, with the text ones looking up their strings through the AppUninstallerText
 * they are given. Tint, status and toggle share one order of decision: access is looked at first,
 * and risk counts only for an accessible candidate. Keep that order the same in all three, or a
 * row's colour, badge and toggle would contradict each other.
 */
#include "Kelvane/AppUninstaller/AppUninstallCandidateRowTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>

namespace kelvane {

// Access outranks risk: a blocked candidate that is also dangerous comes out orange, not red, and
// a missing one is gray whatever its risk.
AppUninstallTint candidateTint(const UninstallCandidate& candidate) {
    switch (candidate.accessStatus) {
    case PermissionAccessStatus::blocked:
        return AppUninstallTint::orange;
    case PermissionAccessStatus::missing:
        return AppUninstallTint::gray;
    // Only this case leaves the switch, so the risk switch below never sees a blocked or missing
    // candidate.
    case PermissionAccessStatus::accessible:
        break;
    }
    switch (candidate.risk) {
    case RiskLevel::safe:
        return AppUninstallTint::green;
    case RiskLevel::caution:
        return AppUninstallTint::orange;
    // Dangerous leaves the switch and takes the return at the end. The switches have no default
    // label, so a compiler that checks enum switches can point out a newly added value, while the
    // final return still gives every path a result.
    case RiskLevel::dangerous:
        break;
    }
    return AppUninstallTint::red;
}

// Depends on the category alone, so a blocked, missing or dangerous candidate keeps the same name.
// The key selects the translation and the second argument carries the English wording.
std::string categoryTitle(UninstallCandidateCategory category, const AppUninstallerText& text) {
    using enum UninstallCandidateCategory;
    switch (category) {
    case appBundle:
        return text.keyed("uninstall.category.app_bundle", "App Bundle");
    case applicationSupport:
        return text.keyed("uninstall.category.application_support", "Application Support");
    case caches:
        return text.keyed("uninstall.category.caches", "Caches");
    case preferences:
        return text.keyed("uninstall.category.preferences", "Preferences");
    case logs:
        return text.keyed("uninstall.category.logs", "Logs");
    case savedState:
        return text.keyed("uninstall.category.saved_state", "Saved State");
    case containers:
        return text.keyed("uninstall.category.containers", "Containers");
    case groupContainers:
        return text.keyed("uninstall.category.group_containers", "Group Containers");
    case webKit:
        return text.keyed("uninstall.category.webkit", "WebKit");
    case httpStorages:
        return text.keyed("uninstall.category.http_storages", "HTTP Storages");
    case cookies:
        return text.keyed("uninstall.category.cookies", "Cookies");
    // The last category breaks out to the return below the switch, which makes "Launch Agents" the
    // result for a value without a case too. A new category therefore needs its own case, or its
    // rows would be named as launch agents.
    case launchAgents:
        break;
    }
    return text.keyed("uninstall.category.launch_agents", "Launch Agents");
}

// Follows the same two steps as candidateTint, with finer results: blocked and caution share the
// orange tint but read "No Access" and "Needs Review", so the text is what tells them apart.
std::string candidateStatusTitle(const UninstallCandidate& candidate,
                                 const AppUninstallerText& text) {
    switch (candidate.accessStatus) {
    case PermissionAccessStatus::blocked:
        return text.keyed("app_uninstaller.candidates.status.no_access", "No Access");
    case PermissionAccessStatus::missing:
        return text.keyed("app_uninstaller.candidates.status.already_missing", "Already Missing");
    case PermissionAccessStatus::accessible:
        break;
    }
    switch (candidate.risk) {
    case RiskLevel::safe:
        return text.keyed("app_uninstaller.candidates.status.can_remove", "Can Remove");
    case RiskLevel::caution:
        return text.keyed("app_uninstaller.candidates.status.needs_review", "Needs Review");
    // Reached only by an accessible candidate, so the final text speaks of risk and never of
    // lacking access.
    case RiskLevel::dangerous:
        break;
    }
    return text.keyed("app_uninstaller.candidates.status.not_removed_automatically",
                      "Won't Remove Automatically");
}

// The optional lets a caller tell "no explanation" from an empty text, so check it before reading
// the value.
std::optional<std::string> categoryExplanation(const UninstallCandidate& candidate,
                                               const AppUninstallerText& text) {
    using enum UninstallCandidateCategory;
    switch (candidate.category) {
    case appBundle:
        return std::nullopt;
    case applicationSupport:
        return text.keyed("app_uninstaller.candidates.explanation.application_support",
                          "This folder stores app data and support files.");
    case caches:
        return text.keyed("app_uninstaller.candidates.explanation.caches",
                          "This is cached data created by the app.");
    case preferences:
        return text.keyed("app_uninstaller.candidates.explanation.preferences",
                          "This is the app's settings file.");
    case logs:
        return text.keyed("app_uninstaller.candidates.explanation.logs",
                          "This is a log file created by the app.");
    case savedState:
        return text.keyed("app_uninstaller.candidates.explanation.saved_state",
                          "This stores the app's previous window or session state.");
    case containers:
        return text.keyed("app_uninstaller.candidates.explanation.containers",
                          "This container stores the app's sandboxed data.");
    // The one category with two explanations. Only risk is asked, not access: a safe group
    // container that is blocked still gets the "No other installed apps share it" text, and both
    // caution and dangerous ones get the warning about sharing.
    case groupContainers:
        if (candidate.risk == RiskLevel::safe)
            return text.keyed(
                "app_uninstaller.candidates.explanation.group_containers.exclusive",
                "This container stores data used by the app. No other installed apps share it.");
        return text.keyed("app_uninstaller.candidates.explanation.group_containers.shared",
                          "This container may be shared with other apps from the same developer. "
                          "Open it in Files to verify it has no data you need.");
    case webKit:
        return text.keyed("app_uninstaller.candidates.explanation.webkit",
                          "This stores web content data created inside the app.");
    case httpStorages:
        return text.keyed("app_uninstaller.candidates.explanation.http_storages",
                          "This stores website or session data created inside the app.");
    case cookies:
        return text.keyed("app_uninstaller.candidates.explanation.cookies",
                          "This stores browser cookies created by the app.");
    // As in categoryTitle, launch agents use the return after the switch, and so would a category
    // added without a case.
    case launchAgents:
        break;
    }
    return text.keyed("app_uninstaller.candidates.explanation.launch_agents",
                      "This is a background agent that can auto-start with the app.");
}

// Zero is ambiguous, and access settles it: a blocked candidate with 0 bytes reads "Unknown",
// while an accessible one with 0 bytes shows a real size of zero. A blocked candidate with 4096
// bytes was measured and shows that figure.
std::string candidateSizeText(const UninstallCandidate& candidate, const AppUninstallerText& text) {
    if (candidate.accessStatus == PermissionAccessStatus::blocked && candidate.estimatedBytes == 0)
        return text.keyed("app_uninstaller.size_unknown", "Unknown");
    // An estimate below zero means nothing was measured, as everywhere else in the plan.
    return text.bytes(std::max<std::int64_t>(candidate.estimatedBytes, 0));
}

// A fixed hint that takes no candidate; whether it applies to a row is for the caller to decide.
std::string mayRequireAppManagementText(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.permission_hint.may_require_access",
                      "Your account may not remove this file: its folder belongs to another user "
                      "or is read-only, so removing it needs administrator rights.");
}

std::string showInFilesTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.show_in_finder", "Show in Files");
}

// With the caution switch off only accessible, safe candidates pass; turning it on adds the
// accessible caution ones. Dangerous candidates give false with either setting.
bool isCandidateToggleEnabled(const UninstallCandidate& candidate, bool includeCautionPaths) {
    if (candidate.accessStatus != PermissionAccessStatus::accessible)
        return false;
    // Access is already settled here, so the switch can widen the choice by risk but can never
    // enable a blocked or missing candidate.
    return candidate.risk == RiskLevel::safe ||
           (candidate.risk == RiskLevel::caution && includeCautionPaths);
}

// Looser than the toggle: blocked and dangerous candidates cannot be included, yet they can still
// be shown, since only a missing path rules that out.
bool canRevealCandidate(const UninstallCandidate& candidate) {
    return candidate.accessStatus != PermissionAccessStatus::missing;
}

} // namespace kelvane

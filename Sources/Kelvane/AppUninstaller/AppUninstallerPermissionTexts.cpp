/*
 * Turns a permission plan into what the uninstaller shows for it: which step to offer, what its
 * buttons say, and whether a panel appears and with which message. The step selectors build on
 * blockingPermissionStep and narrow its result by workflow, mode or mechanism. Folder names in
 * titles and messages go through abbreviatedHomePath, which takes the home folder as an argument.
 * Wording is requested from AppUninstallerText by a key together with an English text. The
 * functions keep no state of their own.
 */
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

using Mechanism = PermissionGrantMechanism;
using Workflow = PermissionWorkflowContext;

// Requires a slash right after the folder's name, so "/Users/annex" does not count as below
// "/Users/ann". The folder itself is not below itself; the size check also keeps the index in
// range.
bool isBelowFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

} // namespace

std::string abbreviatedHomePath(const std::string& path, const std::string& home) {
    const std::string standardized = standardizedFilePath(path);
    const std::string standardizedHome = standardizedFilePath(home);
    if (standardized == standardizedHome)
        return "~";
    // With an empty home, isBelowFolder would accept any path that starts with a slash and
    // "/Applications" would come out as "~/Applications", hence the guard. For home "/Users/ann",
    // the path "/Users/ann/Library" keeps its slash after the cut and becomes "~/Library".
    if (!standardizedHome.empty() && standardizedHome != "/" &&
        isBelowFolder(standardized, standardizedHome))
        return "~" + standardized.substr(standardizedHome.size());
    return standardized;
}

std::string sizeUnavailableText(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.size_unavailable", "size unavailable");
}

std::string unknownSizeText(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.size_unknown", "Unknown");
}

std::string permissionStepButtonTitle(const PermissionActionStep& step, bool primary,
                                      const std::string& home, const AppUninstallerText& text) {
    // Mechanism and label fall back to the primary ones independently, so a step with a secondary
    // mechanism but no secondary label shows the primary label on both buttons, unless the folder
    // title below replaces it.
    const Mechanism mechanism =
        primary ? step.mechanism : step.secondaryMechanism.value_or(step.mechanism);
    const std::string& label = primary                  ? step.ctaLabel
                               : step.secondaryCTALabel ? *step.secondaryCTALabel
                                                        : step.ctaLabel;
    // For a folder step with a recommended root the step's own label is dropped, and the title
    // names the folder instead, as in "Choose ~/Library".
    if (mechanism != Mechanism::chooseFolder || !step.recommendedRootPath)
        return label;
    return text.format(text.keyed("app_uninstaller.access.action.choose_folder", "Choose %@"),
                       abbreviatedHomePath(*step.recommendedRootPath, home));
}

std::optional<PermissionActionStep> secondaryPermissionStep(const PermissionActionStep& step) {
    if (!step.secondaryMechanism)
        return std::nullopt;
    // Starts from a full copy, so the recommended root and the blocking flag carry over from the
    // primary step. Clearing the secondary fields afterwards means that calling this again on the
    // result gives none.
    PermissionActionStep secondary = step;
    secondary.mechanism = *step.secondaryMechanism;
    secondary.ctaLabel = step.secondaryCTALabel.value_or(step.ctaLabel);
    secondary.secondaryMechanism.reset();
    secondary.secondaryCTALabel.reset();
    return secondary;
}

std::optional<PermissionActionStep>
blockingPermissionStep(const std::optional<PermissionActionPlan>& plan) {
    if (!plan)
        return std::nullopt;
    // Plan order decides when several steps block. The step is returned as a copy, so it stays
    // valid after the plan is replaced.
    const auto found = std::ranges::find_if(
        plan->steps, [](const PermissionActionStep& step) { return step.isBlockingCurrentAction; });
    if (found == plan->steps.end())
        return std::nullopt;
    return *found;
}

PermissionWorkflowContext permissionWorkflowContext(const std::optional<PermissionActionPlan>& plan,
                                                    AppUninstallTargetMode mode) {
    // A plan's workflow wins even when it disagrees with the mode; the mode matters only without a
    // plan.
    if (plan)
        return plan->workflow;
    return mode == AppUninstallTargetMode::removedAppLeftovers ? Workflow::removedLeftovers
                                                               : Workflow::appUninstallApply;
}

std::optional<PermissionActionStep>
installedAccessStep(const std::optional<PermissionActionPlan>& displayedPlan) {
    // A plan for removed leftovers gives none here even if one of its steps blocks.
    if (!displayedPlan || (displayedPlan->workflow != Workflow::appInventory &&
                           displayedPlan->workflow != Workflow::appUninstallApply))
        return std::nullopt;
    return blockingPermissionStep(displayedPlan);
}

std::optional<PermissionActionStep> removedScanStep(const std::optional<PermissionActionPlan>& plan,
                                                    AppUninstallTargetMode mode) {
    if (mode != AppUninstallTargetMode::removedAppLeftovers)
        return std::nullopt;
    std::optional<PermissionActionStep> step = blockingPermissionStep(plan);
    // Only the first blocking step is considered. If that one asks for something other than a
    // folder, the result is none, even when a later blocking step would ask for a folder.
    if (step && step->mechanism != Mechanism::chooseFolder)
        return std::nullopt;
    return step;
}

bool showsPermissionPanel(const std::optional<PermissionActionPlan>& displayedPlan,
                          AppUninstallAccessState accessState) {
    if (!displayedPlan)
        return false;
    // An inventory plan is therefore shown in any access state, while a removal plan waits until
    // access is ready.
    return accessState == AppUninstallAccessState::ready ||
           displayedPlan->workflow != Workflow::appUninstallApply;
}

std::string permissionPanelTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.permission_panel.title", "Permission Next Step");
}

std::string permissionPanelMessage(const PermissionActionPlan& plan, AppUninstallTargetMode mode,
                                   const std::string& home, const AppUninstallerText& text) {
    // Serves two cases: removed-app mode with a plan of another workflow, and a plan whose steps
    // name none of the three folders recognised below.
    const std::string retryFirst = text.keyed(
        "app_uninstaller.permission_panel.message.retry_first",
        "Use the next step below before retrying removal or trusting the protected app data in "
        "this plan.");
    // The workflow is tested before the mode, so a leftovers plan gets this message in either
    // mode.
    if (plan.workflow == Workflow::removedLeftovers)
        return text.keyed("app_uninstaller.permission_panel.message.removed_leftovers",
                          "The app bundle is already handled. The next step below is only about "
                          "the leftovers that still remain.");
    if (mode == AppUninstallTargetMode::removedAppLeftovers)
        return retryFirst;
    bool applications = false;
    bool homeApplications = false;
    bool library = false;
    // Built from the standardised home so that it can be compared with the standardised root of a
    // step; both sides need the same form for the equality test to hold.
    const std::string homeLibrary = standardizedFilePath(home) + "/Library";
    // Collects which of the three folders the plan asks for, whatever the order of the steps and
    // whether or not they block. Only the primary mechanism counts: a folder offered as the
    // secondary choice sets no flag.
    for (const PermissionActionStep& step : plan.steps) {
        if (step.mechanism != Mechanism::chooseFolder || !step.recommendedRootPath)
            continue;
        const std::string abbreviated = abbreviatedHomePath(*step.recommendedRootPath, home);
        // The match is exact, so a recommended root of "/Applications/Utilities" sets no flag. The
        // "~" form tells the home's own Applications folder from the system-wide one.
        applications = applications || abbreviated == "/Applications";
        homeApplications = homeApplications || abbreviated == "~/Applications";
        library = library || standardizedFilePath(*step.recommendedRootPath) == homeLibrary;
    }
    // The cases run from the most specific to the least. Were the pairs tested first, a plan
    // asking for all three folders would stop at the message for library and applications, and
    // ~/Applications would go unmentioned.
    if (library && applications && homeApplications)
        return text.keyed(
            "app_uninstaller.permission_panel.message.applications_home_applications_library",
            "Finish the access steps below in order: first choose /Applications so Kelvane can "
            "work with the selected bundle, then choose ~/Applications so it can discover "
            "user-installed bundles, and finally choose ~/Library so it can inspect caches, "
            "settings, Steam manifests, and support files.");
    if (library && applications)
        return text.keyed(
            "app_uninstaller.permission_panel.message.applications_library",
            "Finish the permission steps in order below: first choose the app folder so Kelvane "
            "can work with the bundle, then choose ~/Library so it can inspect caches, settings, "
            "and support files for this app.");
    if (library && homeApplications)
        return text.keyed(
            "app_uninstaller.permission_panel.message.home_applications_library",
            "Kelvane can already work with the selected bundle, but it still needs ~/Applications "
            "to discover user-installed bundles and ~/Library to inspect caches, settings, Steam "
            "manifests, and support files.");
    if (library)
        return text.keyed(
            "app_uninstaller.permission_panel.message.library",
            "Kelvane can already see the app bundle, but its caches, settings, and support files "
            "in ~/Library stay unavailable until you choose that folder.");
    // Also reached when both application folders are asked for without the library. As this test
    // comes before the one for /Applications, the message then speaks only of ~/Applications.
    if (homeApplications)
        return text.keyed(
            "app_uninstaller.permission_panel.message.home_applications",
            "Kelvane can already work with the selected bundle, but it still needs ~/Applications "
            "to discover user-installed bundles such as Steam wrappers and other home-folder "
            "apps.");
    if (applications)
        return text.keyed("app_uninstaller.permission_panel.message.applications",
                          "The app is listed, but sandboxed removal still needs explicit access "
                          "to the app folder before preview or removal.");
    return retryFirst;
}

} // namespace kelvane

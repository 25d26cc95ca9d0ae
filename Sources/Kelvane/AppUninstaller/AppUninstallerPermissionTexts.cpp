#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

using Mechanism = PermissionGrantMechanism;
using Workflow = PermissionWorkflowContext;

bool isBelowFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

} // namespace

std::string abbreviatedHomePath(const std::string& path, const std::string& home) {
    const std::string standardized = standardizedFilePath(path);
    const std::string standardizedHome = standardizedFilePath(home);
    if (standardized == standardizedHome)
        return "~";
    if (!standardizedHome.empty() && standardizedHome != "/" &&
        isBelowFolder(standardized, standardizedHome))
        return "~" + standardized.substr(standardizedHome.size());
    return standardized;
}

std::string sizeUnavailableText(const AppUninstallerText& text) {
    return text.literal("size unavailable", "размер недоступен");
}

std::string unknownSizeText(const AppUninstallerText& text) {
    return text.literal("Unknown", "Неизвестно");
}

std::string permissionStepButtonTitle(const PermissionActionStep& step, bool primary,
                                      const std::string& home, const AppUninstallerText& text) {
    const Mechanism mechanism =
        primary ? step.mechanism : step.secondaryMechanism.value_or(step.mechanism);
    const std::string& label = primary                  ? step.ctaLabel
                               : step.secondaryCTALabel ? *step.secondaryCTALabel
                                                        : step.ctaLabel;
    if (mechanism != Mechanism::chooseFolder || !step.recommendedRootPath)
        return label;
    return text.format(text.literal("Choose %@", "Выбрать %@"),
                       abbreviatedHomePath(*step.recommendedRootPath, home));
}

std::optional<PermissionActionStep> secondaryPermissionStep(const PermissionActionStep& step) {
    if (!step.secondaryMechanism)
        return std::nullopt;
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
    const auto found = std::ranges::find_if(
        plan->steps, [](const PermissionActionStep& step) { return step.isBlockingCurrentAction; });
    if (found == plan->steps.end())
        return std::nullopt;
    return *found;
}

PermissionWorkflowContext permissionWorkflowContext(const std::optional<PermissionActionPlan>& plan,
                                                    AppUninstallTargetMode mode) {
    if (plan)
        return plan->workflow;
    return mode == AppUninstallTargetMode::removedAppLeftovers ? Workflow::removedLeftovers
                                                               : Workflow::appUninstallApply;
}

std::optional<PermissionActionStep>
installedAccessStep(const std::optional<PermissionActionPlan>& displayedPlan) {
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
    if (step && step->mechanism != Mechanism::chooseFolder)
        return std::nullopt;
    return step;
}

bool showsPermissionPanel(const std::optional<PermissionActionPlan>& displayedPlan,
                          AppUninstallAccessState accessState) {
    if (!displayedPlan)
        return false;
    return accessState == AppUninstallAccessState::ready ||
           displayedPlan->workflow != Workflow::appUninstallApply;
}

std::string permissionPanelTitle(const AppUninstallerText& text) {
    return text.literal("Permission Next Step", "Следующий шаг по доступу");
}

std::string permissionPanelMessage(const PermissionActionPlan& plan, AppUninstallTargetMode mode,
                                   const std::string& home, const AppUninstallerText& text) {
    const std::string retryFirst = text.literal(
        "Use the next step below before retrying removal or trusting the protected app data in "
        "this plan.",
        "Сначала выполните шаг ниже, а затем повторите удаление или доверьтесь защищённым данным "
        "приложения в этом плане.");
    if (plan.workflow == Workflow::removedLeftovers)
        return text.literal("The app bundle is already handled. The next step below is only about "
                            "the leftovers that still remain.",
                            "С пакетом приложения уже всё сделано. Шаг ниже касается только "
                            "оставшихся хвостов.");
    if (mode == AppUninstallTargetMode::removedAppLeftovers)
        return retryFirst;
    bool applications = false;
    bool homeApplications = false;
    bool library = false;
    const std::string homeLibrary = standardizedFilePath(home) + "/Library";
    for (const PermissionActionStep& step : plan.steps) {
        if (step.mechanism != Mechanism::chooseFolder || !step.recommendedRootPath)
            continue;
        const std::string abbreviated = abbreviatedHomePath(*step.recommendedRootPath, home);
        applications = applications || abbreviated == "/Applications";
        homeApplications = homeApplications || abbreviated == "~/Applications";
        library = library || standardizedFilePath(*step.recommendedRootPath) == homeLibrary;
    }
    if (library && applications && homeApplications)
        return text.literal(
            "Finish the access steps below in order: first choose /Applications so Kelvane can "
            "work with the selected bundle, then choose ~/Applications so it can discover "
            "user-installed bundles, and finally choose ~/Library so it can inspect caches, "
            "settings, Steam manifests, and support files.",
            "Выполните шаги ниже по порядку: сначала выберите /Applications, чтобы Kelvane мог "
            "работать с выбранным пакетом, затем ~/Applications, чтобы найти пакеты, "
            "установленные пользователем, и наконец ~/Library, чтобы проверить кэши, настройки, "
            "манифесты Steam и служебные файлы.");
    if (library && applications)
        return text.literal(
            "Finish the permission steps in order below: first choose the app folder so Kelvane "
            "can work with the bundle, then choose ~/Library so it can inspect caches, settings, "
            "and support files for this app.",
            "Выполните шаги ниже по порядку: сначала выберите папку приложения, чтобы Kelvane мог "
            "работать с пакетом, затем ~/Library, чтобы проверить кэши, настройки и служебные "
            "файлы этого приложения.");
    if (library && homeApplications)
        return text.literal(
            "Kelvane can already work with the selected bundle, but it still needs ~/Applications "
            "to discover user-installed bundles and ~/Library to inspect caches, settings, Steam "
            "manifests, and support files.",
            "Kelvane уже может работать с выбранным пакетом, но ему ещё нужны ~/Applications, "
            "чтобы найти пакеты пользователя, и ~/Library, чтобы проверить кэши, настройки, "
            "манифесты Steam и служебные файлы.");
    if (library)
        return text.literal(
            "Kelvane can already see the app bundle, but its caches, settings, and support files "
            "in ~/Library stay unavailable until you choose that folder.",
            "Kelvane уже видит пакет приложения, но его кэши, настройки и служебные файлы в "
            "~/Library недоступны, пока вы не выберете эту папку.");
    if (homeApplications)
        return text.literal(
            "Kelvane can already work with the selected bundle, but it still needs ~/Applications "
            "to discover user-installed bundles such as Steam wrappers and other home-folder "
            "apps.",
            "Kelvane уже может работать с выбранным пакетом, но ему ещё нужна папка "
            "~/Applications, чтобы найти пакеты пользователя, например оболочки Steam и другие "
            "приложения из домашней папки.");
    if (applications)
        return text.literal("The app is listed, but sandboxed removal still needs explicit access "
                            "to the app folder before preview or removal.",
                            "Приложение в списке, но для предпросмотра и удаления нужен явный "
                            "доступ к папке приложения.");
    return retryFirst;
}

} // namespace kelvane

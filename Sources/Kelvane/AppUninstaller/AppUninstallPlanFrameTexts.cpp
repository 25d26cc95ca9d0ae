/*
 * Composes the texts around the plan for its updating, building and empty states. Each function
 * looks its wording up by key, with an English text beside it, and the optional application name
 * or the target mode selects the variant. Nothing is kept between calls, so the caller asks again
 * when the language, the selection or the mode changes.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanFrameTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

AppUninstallPlanUpdatingTexts planUpdatingTexts(const std::optional<std::string>& selectedAppName,
                                                const AppUninstallerText& text) {
    // An absent name is replaced, but an empty one is kept as it is. value_or evaluates its
    // argument in either case, so the fallback wording is looked up even when a name is given.
    const std::string name = selectedAppName.value_or(
        text.keyed("app_uninstaller.confirmation.fallback_app_name", "selected app"));
    return {text.format(text.keyed("app_uninstaller.plan.updating.title", "Updating %@…"), name),
            text.keyed("app_uninstaller.plan.updating.message",
                       "The previous review stays visible until the new uninstall plan is ready.")};
}

std::string planBuildingText(const std::optional<std::string>& selectedAppName,
                             const AppUninstallerText& text) {
    // The scanning text has no place for a name and is returned without formatting. Returning here
    // also guarantees that the optional holds a value when it is dereferenced below.
    if (!selectedAppName)
        return text.keyed("app_uninstaller.status.scanning_installed_applications",
                          "Scanning installed applications...");
    return text.format(
        text.keyed("app_uninstaller.status.building_plan", "Building uninstall plan for %@..."),
        *selectedAppName);
}

AppUninstallPlanEmptyTexts planEmptyTexts(AppUninstallTargetMode mode,
                                          const AppUninstallerText& text) {
    if (mode == AppUninstallTargetMode::removedAppLeftovers)
        return {
            // The values are matched to the struct by position: title, message, symbol, next
            // title, then the three lines. All are strings, so swapping two would still compile
            // and show the wrong text in the wrong place. The symbol is a plain literal without a
            // key.
            text.keyed("app_uninstaller.empty.no_selection.removed.title",
                       "Choose Remaining Files to Review"),
            text.keyed("app_uninstaller.empty.no_selection.removed.message",
                       "Select an app card from Remaining Files on the left, or open Manual "
                       "Search if the app is not detected automatically."),
            "shippingbox",
            text.keyed("app_uninstaller.empty.no_selection.removed.next.title",
                       "What you will see here"),
            text.keyed("app_uninstaller.empty.no_selection.removed.next.line1",
                       "• Auto-detected leftover files grouped by removed app, plus a Manual "
                       "Search fallback."),
            text.keyed("app_uninstaller.empty.no_selection.removed.next.line2",
                       "• A split between safe files, files that need review, and files the "
                       "system may still block."),
            text.keyed("app_uninstaller.empty.no_selection.removed.next.line3",
                       "• Quick Cleanup for safe items and the same preview/remove flow used for "
                       "installed apps."),
        };
    // Any mode other than leftovers of removed apps ends up here. The bullet is part of each
    // line's wording, so a replacement text has to bring its own.
    return {
        text.keyed("app_uninstaller.empty.no_selection.title", "Choose an App to Review"),
        text.keyed("app_uninstaller.empty.no_selection.message",
                   "After you select an app on the left, this area will show what can be "
                   "removed, what needs your review, and which files the system protects."),
        "xmark.app.fill",
        text.keyed("app_uninstaller.empty.no_selection.next.title", "What you will see here"),
        text.keyed("app_uninstaller.empty.no_selection.next.line1",
                   "• The app itself and related user files like caches and settings."),
        text.keyed("app_uninstaller.empty.no_selection.next.line2",
                   "• A split between files you can remove now, files that need review, and "
                   "files the system may block."),
        text.keyed("app_uninstaller.empty.no_selection.next.line3",
                   "• A safe preview before the final removal action."),
    };
}

// Takes no mode, so installed apps and leftovers share one heading.
std::string fileGroupsTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.candidates.compact_title.shared", "File Groups");
}

} // namespace kelvane

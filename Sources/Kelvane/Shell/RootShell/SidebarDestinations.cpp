/*
 * Maps a destination to its title, summary and symbol name. The three public functions read the
 * same table, textsOf(), and differ in the fields they take; title and summary then go through the
 * caller's lookup, while the symbol name is returned as it stands. No state is kept between calls.
 */
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <string_view>

namespace kelvane {

namespace {

// The views own nothing. They stay valid after textsOf() returns because they refer to string
// literals, which live as long as the program; a view of a temporary string would dangle.
struct DestinationTexts {
    std::string_view titleKey;
    std::string_view title;
    std::string_view summaryKey;
    std::string_view summary;
    std::string_view symbolName;
};

// The switch has no default, so a compiler's switch warning can point to a destination without
// texts. A new destination also needs an entry in allSidebarDestinations, or the sidebar's list of
// names leaves it out.
DestinationTexts textsOf(SidebarDestination destination) {
    switch (destination) {
    case SidebarDestination::home:
        // The order is title key, title, summary key, summary, symbol. All five have the same
        // type, so two swapped values would compile and show up just in the interface.
        return {"sidebar.destination.home.title", "Home", "sidebar.destination.home.summary",
                "Launch scan and jump to cleanup workflows.", "gauge.with.dots.needle.67percent"};
    // The key keeps the enumerator's wording while the title reads "Disk Analysis"; translations
    // are found by the key, so changing the title leaves them attached.
    case SidebarDestination::storageCleanup:
        return {"sidebar.destination.storage_cleanup.title", "Disk Analysis",
                "sidebar.destination.storage_cleanup.summary",
                "Continue analysis, inspect disk structure and review the biggest consumers.",
                "internaldrive.fill"};
    case SidebarDestination::duplicates:
        return {"sidebar.destination.duplicates.title", "Duplicate Review",
                "sidebar.destination.duplicates.summary",
                "Find exact duplicate files with local SHA-256 verification.", "doc.on.doc.fill"};
    case SidebarDestination::appUninstaller:
        return {"sidebar.destination.app_uninstaller.title", "App Uninstaller",
                "sidebar.destination.app_uninstaller.summary",
                "Build uninstall plans with risk-aware leftovers cleanup.", "xmark.app.fill"};
    case SidebarDestination::devCleanup:
        return {"sidebar.destination.dev_cleanup.title", "Dev Cleanup",
                "sidebar.destination.dev_cleanup.summary",
                "Run profile-based cleanup for developer toolchains.",
                "wrench.and.screwdriver.fill"};
    case SidebarDestination::reports:
        return {"sidebar.destination.reports.title", "Reports",
                "sidebar.destination.reports.summary",
                "Capture snapshots, compare and export diffs.",
                "clock.arrow.trianglehead.counterclockwise.rotate.90"};
    case SidebarDestination::permissions:
        return {"sidebar.destination.permissions.title", "Permissions",
                "sidebar.destination.permissions.summary",
                "Diagnose blocked paths and recover required access.", "lock.shield"};
    case SidebarDestination::integrations:
        return {"sidebar.destination.integrations.title", "Integrations",
                "sidebar.destination.integrations.summary",
                "Local MCP read-only endpoint for AI agents.", "puzzlepiece.extension.fill"};
    case SidebarDestination::settings:
        break;
    }
    // Reached by `settings` and by a value outside the enumerators, so the function returns a
    // filled entry in either case.
    return {"sidebar.destination.settings.title", "Settings",
            "sidebar.destination.settings.summary", "Tune scanner runtime and storage preferences.",
            "gearshape"};
}

} // namespace

std::string sidebarDestinationTitle(SidebarDestination destination, LocalizationLookup& lookup) {
    const DestinationTexts texts = textsOf(destination);
    // The English text travels with the key: `duplicates` passes
    // "sidebar.destination.duplicates.title" together with "Duplicate Review".
    return lookup.localizedString(texts.titleKey, texts.title);
}

std::string sidebarDestinationSummary(SidebarDestination destination, LocalizationLookup& lookup) {
    const DestinationTexts texts = textsOf(destination);
    return lookup.localizedString(texts.summaryKey, texts.summary);
}

std::string sidebarDestinationSymbolName(SidebarDestination destination) {
    // Copies the view into a string the caller owns.
    return std::string(textsOf(destination).symbolName);
}

} // namespace kelvane

/*
 * Maps a stored tab name to a tab, and a tab to the title and subtitle the lookup returns, keeping
 * no state between calls.
 */
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspaceTab.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

StorageCleanupWorkspaceTab selectedStorageCleanupWorkspaceTab(std::string_view storedRawValue) {
    // A string outside the RawEnumTraits table gives an empty optional, which becomes scan:
    // "largest" selects largest, "Largest" selects scan. A caller therefore can't tell an unknown
    // value from a stored "scan".
    return fromRawValue<StorageCleanupWorkspaceTab>(storedRawValue)
        .value_or(StorageCleanupWorkspaceTab::scan);
}

std::string storageCleanupWorkspaceTabTitle(StorageCleanupWorkspaceTab tab,
                                            LocalizationLookup& lookup) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a tab is added.
    switch (tab) {
    case StorageCleanupWorkspaceTab::scan:
        return lookup.localizedString("workspace.scan", "Overview");
    case StorageCleanupWorkspaceTab::diskMap:
        return lookup.localizedString("workspace.disk_map", "Disk Map");
    case StorageCleanupWorkspaceTab::largest:
        return lookup.localizedString("workspace.largest", "Large Files");
    }
    // Reached just for a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::string storageCleanupWorkspaceTabSubtitle(StorageCleanupWorkspaceTab tab,
                                               LocalizationLookup& lookup) {
    // Subtitle keys start with "storage_cleanup.workspace.", title keys with plain "workspace.",
    // so a new tab needs an entry under both.
    switch (tab) {
    case StorageCleanupWorkspaceTab::scan:
        return lookup.localizedString(
            "storage_cleanup.workspace.scan.subtitle",
            "Launch analysis, monitor live progress and continue from the latest result.");
    case StorageCleanupWorkspaceTab::diskMap:
        return lookup.localizedString("storage_cleanup.workspace.disk_map.subtitle",
                                      "Inspect storage structure in treemap and sunburst before "
                                      "collecting cleanup targets.");
    case StorageCleanupWorkspaceTab::largest:
        return lookup.localizedString("storage_cleanup.workspace.largest.subtitle",
                                      "Review the heaviest files and folders, then collect only "
                                      "what you want to act on.");
    }
    return {};
}

} // namespace kelvane

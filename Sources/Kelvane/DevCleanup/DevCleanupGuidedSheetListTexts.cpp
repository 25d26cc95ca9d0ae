// The texts of the guided apply sheet's item lists and package-cache folder lists.

#include "Kelvane/DevCleanup/DevCleanupGuidedSheetListTexts.h"

namespace kelvane {

// All four tables are built on the first call, whatever the id, and live until the program ends,
// so callers may keep the reference. Entries are matched to the fields of GuidedItemListTexts by
// position alone: two swapped entries still compile but show up in each other's place.
const GuidedItemListTexts& guidedItemListTexts(DevProfileID id) {
    // The status text numbers its two arguments, %1$@ and %2$@, so a translation can put them in
    // another order. The summary has a single %@. Translations must keep these placeholders.
    static const GuidedItemListTexts avd{
        {"dev_cleanup.avd.guided_apply.list_title", "AVD list and related files"},
        {"dev_cleanup.avd.guided_apply.list_message",
         "Tick only the devices you really want to remove. Unticked emulators remain in "
         "~/.android/avd."},
        {"dev_cleanup.avd.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.avd.guided_apply.list_clear", "Clear"},
        {"dev_cleanup.avd.selection.devices_summary", "Selected emulators: %@"},
        {"dev_cleanup.avd.guided_apply.list_empty_title", "The list is not ready yet"},
        {"dev_cleanup.avd.guided_apply.list_empty_message",
         "Preflight did not resolve individual AVD items yet. Open the root path below in the "
         "file manager and verify the contents manually."},
        {"dev_cleanup.avd.guided_apply.list_explanation",
         "Kelvane shows AVDs per device. For each selected emulator, its .avd folder and "
         "related .ini file will be removed."}};
    // The empty braces in fifth place hold the summary's position. Without them each later entry
    // would move up one field, and the empty list's title would land in the summary.
    static const GuidedItemListTexts archives{
        {"dev_cleanup.archives.guided_apply.list_title", "Archive list"},
        {"dev_cleanup.archives.guided_apply.list_message",
         "Keep only the archives you no longer need for releases, symbols or rollback. Unticked "
         "archives stay in Xcode Archives."},
        {"dev_cleanup.archives.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.archives.guided_apply.list_clear", "Clear all"},
        // The archives' own summary line counts them.
        {},
        {"dev_cleanup.archives.guided_apply.list_empty_title", "The list is not ready yet"},
        {"dev_cleanup.archives.guided_apply.list_empty_message",
         "Preflight did not resolve individual Xcode archives yet. Open the root path below in "
         "the file manager and verify the contents manually."},
        {"dev_cleanup.archives.guided_apply.list_explanation",
         "Kelvane lists Xcode archives one by one. For each selected item, the matching "
         ".xcarchive bundle will be removed and unticked archives will stay in place."}};
    // The message tells the user that devices are grouped by runtime. The headings come from
    // coreSimulatorReviewGroups, so a change of grouping there needs a change of wording here, and
    // in the translations under the same key.
    static const GuidedItemListTexts simulator{
        {"dev_cleanup.core_simulator.guided_apply.list_title",
         "Simulator devices and support data"},
        {"dev_cleanup.core_simulator.guided_apply.list_message",
         "Untick the simulator devices and folders you want to keep. Devices are grouped by "
         "runtime so old iOS/tvOS sets are easier to spot."},
        {"dev_cleanup.core_simulator.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.core_simulator.guided_apply.list_clear", "Clear all"},
        {"dev_cleanup.core_simulator.selection.devices_summary", "Selected devices: %@"},
        {"dev_cleanup.core_simulator.guided_apply.list_empty_title",
         "The simulator list is not ready yet"},
        {"dev_cleanup.core_simulator.guided_apply.list_empty_message",
         "Preflight did not resolve individual CoreSimulator items yet. Open the root path below "
         "in the file manager and verify the contents manually."},
        {"dev_cleanup.core_simulator.guided_apply.list_explanation",
         "Kelvane shows CoreSimulator by simulator devices and support folders. Selected devices "
         "remove their local simulator state and app sandboxes; unticked items stay in place."}};
    // The message promises grouping by device model, which is the work of
    // deviceSupportReviewGroups, so the two have to agree. Long texts are split into adjacent
    // literals that the compiler joins as they are, so each piece needs its own space at the
    // break.
    static const GuidedItemListTexts deviceSupport{
        {"dev_cleanup.device_support.guided_apply.list_title", "iOS support versions by device"},
        {"dev_cleanup.device_support.guided_apply.list_message",
         "Untick support versions you still need for connected devices. Versions are grouped by "
         "device model so old iOS support is easier to spot."},
        // The support versions' status and count have no localisation key.
        {"dev_cleanup.device_support.guided_apply.list_status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.device_support.guided_apply.list_clear", "Clear all"},
        {"dev_cleanup.device_support.guided_apply.list_summary", "Selected versions: %@"},
        {"dev_cleanup.device_support.guided_apply.list_empty_title",
         "The support list is not ready yet"},
        {"dev_cleanup.device_support.guided_apply.list_empty_message",
         "Preflight did not resolve individual iOS Device Support folders yet. Open the root path "
         "below in the file manager and verify the contents manually."},
        {"dev_cleanup.device_support.guided_apply.list_explanation",
         "Kelvane lists iOS Device Support by connected device model and OS version. Selected "
         "folders remove cached symbols and debugging support for those versions; unticked "
         "support folders stay in place."}};
    // The default covers the emulators and any id without a case. A new item list therefore needs
    // its own table and case, or it shows emulator wording with no error.
    switch (id) {
    case DevProfileID::xcodeArchives:
        return archives;
    case DevProfileID::xcodeCoreSimulator:
        return simulator;
    case DevProfileID::xcodeDeviceSupport:
        return deviceSupport;
    default:
        return avd;
    }
}

// Works like guidedItemListTexts: static tables, entries matched by position, and a reference that
// stays valid. Folder lists have just a title, a message and a text for the empty list.
const GuidedFolderListTexts& guidedFolderListTexts(DevProfileID id) {
    // The message names the registry's subfolders one by one, because removing them has different
    // costs: index and src have to be downloaded again.
    static const GuidedFolderListTexts cargoRegistry{
        {"dev_cleanup.cargo_registry.guided_apply.folders_title", "Registry folders"},
        {"dev_cleanup.cargo_registry.guided_apply.folders_message",
         "Select folders to remove. Cache can be safely deleted; index and src will require "
         "re-download."},
        {"dev_cleanup.cargo_registry.guided_apply.folders_empty_message",
         "Preflight did not find any Cargo registry folders."}};
    // Here one sentence covers both subfolders, since either is cloned again by the next build.
    static const GuidedFolderListTexts cargoGit{
        {"dev_cleanup.cargo_git.guided_apply.folders_title", "Git cache folders"},
        {"dev_cleanup.cargo_git.guided_apply.folders_message",
         "Select folders to remove. Checkouts and db can be safely deleted; they will be "
         "re-cloned on next cargo build."},
        {"dev_cleanup.cargo_git.guided_apply.folders_empty_message",
         "Preflight did not find any Cargo git folders."}};
    // The message tells the cache from the spec repos. In the rows makeItemRow draws a similar
    // line by path, giving a badge to folders under "/Caches/", so wording and badge should be
    // changed together.
    static const GuidedFolderListTexts cocoaPods{
        {"dev_cleanup.cocoapods.guided_apply.folders_title", "CocoaPods folders"},
        {"dev_cleanup.cocoapods.guided_apply.folders_message",
         "Cache can be safely deleted. Spec repos will require 'pod repo update' to restore."},
        {"dev_cleanup.cocoapods.guided_apply.folders_empty_message",
         "Preflight did not find any CocoaPods folders."}};
    // This table is also the fallback of the switch below, so its wording shows for any id without
    // a case.
    static const GuidedFolderListTexts carthage{
        {"dev_cleanup.carthage.guided_apply.folders_title", "Carthage folders"},
        {"dev_cleanup.carthage.guided_apply.folders_message",
         "Cache can be safely deleted. Build folder will require 'carthage bootstrap' to restore "
         "frameworks."},
        {"dev_cleanup.carthage.guided_apply.folders_empty_message",
         "Preflight did not find any Carthage folders."}};
    // Only three ids are named, and Carthage itself arrives through the default. A new folder list
    // needs a case here, or it appears under the Carthage title.
    switch (id) {
    case DevProfileID::rustCargoRegistry:
        return cargoRegistry;
    case DevProfileID::rustCargoGit:
        return cargoGit;
    case DevProfileID::cocoapodsArtifacts:
        return cocoaPods;
    default:
        return carthage;
    }
}

// makeItemRow compares each item's kind with this one to choose the badge's tint. For device
// support it gives deviceBundle, so "Support" badges are accented and "Additional" ones are not.
// Any id other than the archives gets deviceBundle, so a new list with another main kind needs its
// own branch.
DevProfileGuidedReviewItem::Kind guidedListMainKind(DevProfileID id) {
    return id == DevProfileID::xcodeArchives ? DevProfileGuidedReviewItem::Kind::archiveBundle
                                             : DevProfileGuidedReviewItem::Kind::deviceBundle;
}

} // namespace kelvane

/*
 * Holds the sentences shown during a guided apply, each as a localization key with its English
 * text, and picks the set that fits a profile. Four profiles have a set of their own; the lookup
 * returns null for the others, so callers must test the pointer. One further sentence names no
 * kind of item and has its own accessor. Both functions hand out constants that live as long as
 * the program, so nobody owns or frees them.
 */
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {
namespace {

// The four pairs fill the fields by position: nothing selected, dry run needed, no preflight yet,
// and what will be removed. Two swapped pairs would still compile and show the wrong sentence.
// Adjacent string literals are joined without a gap, so a part that continues on the next line
// must end with its own space.
const GuidedReviewKindTexts archiveTexts{
    {"dev_cleanup.guided_hint.select_archives_before_dry_run",
     "Untick the archives you want to keep and leave at least one archive selected for review."},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_archives",
     "Run Dry Run again after changing the selected archives. Only the ticked .xcarchive "
     "bundles will be removed."},
    {"dev_cleanup.guided_hint.run_preflight_for_archives",
     "Open the Xcode archive list, review the detected .xcarchive bundles and run preflight."},
    {"dev_cleanup.consequence.archives.only_selected_items",
     "Only the selected .xcarchive bundles will be removed. Unticked archives will stay in "
     "Xcode Archives."},
};

// The list mixes simulator devices with support folders, so the texts speak of items and name both
// kinds where they say what is removed.
const GuidedReviewKindTexts coreSimulatorTexts{
    {"dev_cleanup.guided_hint.select_core_simulator_items_before_dry_run",
     "Untick the simulator items you want to keep and leave at least one item selected for "
     "review."},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_core_simulator_items",
     "Run Dry Run again after changing the selected simulator items. Cleanup will affect only "
     "the ticked simulator devices and support folders."},
    {"dev_cleanup.guided_hint.run_preflight_for_core_simulator",
     "Open the CoreSimulator list, review the detected simulator devices and run preflight."},
    {"dev_cleanup.consequence.core_simulator.only_selected_items",
     "Only the selected simulator devices and support folders will be removed. Unticked "
     "simulator items stay in CoreSimulator."},
};

// What the user ticks here is a version, while what goes is its support folder; the texts use each
// word accordingly.
const GuidedReviewKindTexts deviceSupportTexts{
    {"dev_cleanup.guided_hint.select_device_support_items_before_dry_run",
     "Untick the device support versions you want to keep and leave at least one version "
     "selected for review."},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_device_support",
     "Run Dry Run again after changing the selected device support versions. Cleanup will "
     "affect only the ticked iOS support folders."},
    {"dev_cleanup.guided_hint.run_preflight_for_device_support",
     "Open the Device Support list, review the detected iOS versions and run preflight."},
    {"dev_cleanup.consequence.device_support.only_selected_items",
     "Only the selected iOS Device Support versions will be removed. Unticked support folders "
     "stay in Xcode DeviceSupport."},
};

// The user ticks just the emulator, yet its related .ini files go with it. Both sentences about
// removal say so, and should keep doing so as long as those files are removed together.
const GuidedReviewKindTexts virtualDeviceTexts{
    {"dev_cleanup.guided_hint.select_emulators_before_dry_run",
     "Untick the AVDs you want to keep and leave at least one emulator selected for review."},
    {"dev_cleanup.guided_hint.run_dry_run_for_selected_avd",
     "Run Dry Run again after changing the selected AVDs. Only the ticked emulators and related "
     ".ini files will be removed."},
    {"dev_cleanup.guided_hint.run_preflight_for_avd",
     "Open the AVD list, review the detected devices and run preflight."},
    {"dev_cleanup.consequence.avd.only_selected_items",
     "Only the selected AVD folders and their related .ini files will be removed."},
};

// Names no kind of item, so it also suits a profile for which the lookup below returns null.
const KeyedText selectReviewItemsBeforeDryRun{
    "dev_cleanup.status.select_review_items_before_dry_run",
    "Select at least one item to review and remove."};

} // namespace

const KeyedText& selectReviewItemsBeforeDryRunText() {
    return selectReviewItemsBeforeDryRun;
}

// The pointer refers to one of the constants above and may be kept, but not deleted.
const GuidedReviewKindTexts* guidedReviewKindTexts(DevProfileID id) {
    switch (id) {
    case DevProfileID::xcodeArchives:
        return &archiveTexts;
    case DevProfileID::xcodeCoreSimulator:
        return &coreSimulatorTexts;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupportTexts;
    case DevProfileID::androidEmulatorArtifacts:
        return &virtualDeviceTexts;
    // A profile id added later lands here without a compiler warning, so a new profile with
    // selectable items needs both a set of texts and a case of its own.
    default:
        return nullptr;
    }
}

} // namespace kelvane

/*
 * Picks the one sentence that tells the user what to do next in a guided cleanup. A profile id is
 * looked up in a table of four sentences, and the state held by DevCleanupSlice decides which of
 * them fits or whether the slice's own text goes in its place. Profiles without a table fall
 * through to Docker's hint or to a shared chain of tests. Each chain returns at its first match,
 * so the order of the tests is the order of priority. The slice is only read here.
 */
#include "Kelvane/DevCleanup/GuidedHints.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

namespace kelvane {

namespace {

// The sentences of one profile reviewed item by item, by situation.
struct KindHintTexts {
    // Used while the slice has no review items for the profile. The members are references, so
    // several tables can share one sentence, as the folder profiles do with folderNothing.
    const KeyedText& listPending;
    // Used when the list has items but none of them is selected.
    const KeyedText& nothingSelected;
    // Used when canConfirmGuidedApply holds, so the wording may promise what the cleanup will
    // affect.
    const KeyedText& dryRunCurrent;
    // The last resort of the chain: items are selected, but the apply cannot be confirmed yet.
    const KeyedText& runDryRun;
};

const KeyedText avdPending{
    "dev_cleanup.avd.guided_hint.list_pending",
    "Preflight is building the list of AVD devices and related .ini files. Wait until the list "
    "below is populated."};

const KeyedText avdNothing{
    "dev_cleanup.avd.guided_hint.nothing_selected",
    "Untick the AVDs you want to keep and leave at least one emulator selected for Dry Run."};

const KeyedText avdCurrent{
    "dev_cleanup.avd.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will affect only the ticked AVDs and their "
    "related .ini files."};

const KeyedText avdRun{"dev_cleanup.avd.guided_hint.run_dry_run",
                       "Review the device list below and run Dry Run for the current selection."};

const KeyedText archivePending{
    "dev_cleanup.archives.guided_hint.list_pending",
    "Preflight is building the list of Xcode archives. Wait until the archive list below is "
    "populated."};

const KeyedText archiveNothing{
    "dev_cleanup.archives.guided_hint.nothing_selected",
    "Untick the archives you want to keep and leave at least one archive selected for Dry Run."};

const KeyedText archiveCurrent{
    "dev_cleanup.archives.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected .xcarchive "
    "bundles."};

const KeyedText archiveRun{
    "dev_cleanup.archives.guided_hint.run_dry_run",
    "Review the archive list below and run Dry Run for the current selection."};

const KeyedText simulatorPending{
    "dev_cleanup.core_simulator.guided_hint.list_pending",
    "Preflight is building the CoreSimulator device list. Wait until the simulator items below are "
    "populated."};

const KeyedText simulatorNothing{"dev_cleanup.core_simulator.guided_hint.nothing_selected",
                                 "Untick the simulator items you want to keep and leave at least "
                                 "one item selected for Dry Run."};

const KeyedText simulatorCurrent{
    "dev_cleanup.core_simulator.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected simulator "
    "devices and support folders."};

const KeyedText simulatorRun{
    "dev_cleanup.core_simulator.guided_hint.run_dry_run",
    "Review the simulator list below and run Dry Run for the current selection."};

const KeyedText deviceSupportPending{
    "dev_cleanup.device_support.guided_hint.list_pending",
    "Preflight is building the iOS Device Support version list. Wait until the support folders "
    "below are populated."};

const KeyedText deviceSupportNothing{
    "dev_cleanup.device_support.guided_hint.nothing_selected",
    "Untick the support versions you want to keep and leave at least one version selected for Dry "
    "Run."};

const KeyedText deviceSupportCurrent{
    "dev_cleanup.device_support.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected iOS Device "
    "Support versions."};

const KeyedText deviceSupportRun{
    "dev_cleanup.device_support.guided_hint.run_dry_run",
    "Review the support versions below and run Dry Run for the current selection."};

// Shared by the Cargo registry, Cargo git, CocoaPods and Carthage tables, so a change of wording
// or key here reaches all four.
const KeyedText folderNothing{"dev_cleanup.folders.guided_hint.nothing_selected",
                              "Select at least one folder for Dry Run."};

// Shared by the same four folder profiles; only their pending and current sentences name the tool.
const KeyedText folderRun{"dev_cleanup.folders.guided_hint.run_dry_run",
                          "Review the folders below and run Dry Run for the current selection."};

const KeyedText cargoRegistryPending{
    "dev_cleanup.cargo_registry.guided_hint.list_pending",
    "Preflight is scanning Cargo registry folders. Wait until the list below is populated."};

const KeyedText cargoRegistryCurrent{
    "dev_cleanup.cargo_registry.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected Cargo registry "
    "folders."};

const KeyedText cargoGitPending{
    "dev_cleanup.cargo_git.guided_hint.list_pending",
    "Preflight is scanning Cargo git folders. Wait until the list below is populated."};

const KeyedText cargoGitCurrent{
    "dev_cleanup.cargo_git.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected Cargo git "
    "folders."};

const KeyedText cocoaPodsPending{
    "dev_cleanup.cocoapods.guided_hint.list_pending",
    "Preflight is scanning CocoaPods folders. Wait until the list below is populated."};

const KeyedText cocoaPodsCurrent{
    "dev_cleanup.cocoapods.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected CocoaPods "
    "folders."};

const KeyedText carthagePending{
    "dev_cleanup.carthage.guided_hint.list_pending",
    "Preflight is scanning Carthage folders. Wait until the list below is populated."};

const KeyedText carthageCurrent{
    "dev_cleanup.carthage.guided_hint.dry_run_current",
    "Dry Run matches the current selection. Cleanup will remove only the selected Carthage "
    "folders."};

// The tables are filled by position: pending, nothing selected, current, run. All four members
// have the same type, so two swapped sentences would still compile and simply show up in the wrong
// situation.
const KindHintTexts avdHints{avdPending, avdNothing, avdCurrent, avdRun};
const KindHintTexts archiveHints{archivePending, archiveNothing, archiveCurrent, archiveRun};
const KindHintTexts simulatorHints{simulatorPending, simulatorNothing, simulatorCurrent,
                                   simulatorRun};
const KindHintTexts deviceSupportHints{deviceSupportPending, deviceSupportNothing,
                                       deviceSupportCurrent, deviceSupportRun};
const KindHintTexts cargoRegistryHints{cargoRegistryPending, folderNothing, cargoRegistryCurrent,
                                       folderRun};
const KindHintTexts cargoGitHints{cargoGitPending, folderNothing, cargoGitCurrent, folderRun};
const KindHintTexts cocoaPodsHints{cocoaPodsPending, folderNothing, cocoaPodsCurrent, folderRun};
const KindHintTexts carthageHints{carthagePending, folderNothing, carthageCurrent, folderRun};

// Decides which profiles count as reviewed item by item: a null result makes guidedKindHint return
// nothing. A new profile of this sort needs its sentences, a table and a case here; because of the
// default branch, a forgotten case shows only as the general hint. The tables have static storage,
// so the pointer stays valid.
const KindHintTexts* kindHintTexts(DevProfileID id) {
    switch (id) {
    case DevProfileID::androidEmulatorArtifacts:
        return &avdHints;
    case DevProfileID::xcodeArchives:
        return &archiveHints;
    case DevProfileID::xcodeCoreSimulator:
        return &simulatorHints;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupportHints;
    case DevProfileID::rustCargoRegistry:
        return &cargoRegistryHints;
    case DevProfileID::rustCargoGit:
        return &cargoGitHints;
    case DevProfileID::cocoapodsArtifacts:
        return &cocoaPodsHints;
    case DevProfileID::carthageArtifacts:
        return &carthageHints;
    default:
        return nullptr;
    }
}

// Kept in one place because both hint chains show it, for profiles with a table and for those
// without.
std::string preflightRunningText(LocalizationLookup& lookup) {
    return lookup.localizedString("dev_cleanup.guided_hint.preflight_running",
                                  "Guided preflight is running...");
}

// Turns an empty hint into an absent one. The callers test only whether a value is present, so an
// empty string would otherwise end their chain and leave the user with a blank line.
std::optional<std::string> nonEmptyGuidedApplyHint(const DevCleanupSlice& slice, DevProfileID id) {
    std::optional<std::string> hint = slice.guidedApplyHint(id);
    if (hint && hint->empty())
        return std::nullopt;
    return hint;
}

} // namespace

// For a profile with a table some sentence is always chosen, because the last step has no
// condition. For example, with five items listed, two selected, nothing running, no hint from the
// slice and no confirmation possible, the tests fall through to runDryRun.
std::optional<std::string> guidedKindHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                                          DevProfileID id) {
    const KindHintTexts* texts = kindHintTexts(id);
    if (texts == nullptr)
        return std::nullopt;
    const std::string language = lookup.interfaceLanguageIdentifier();
    const auto pick = [&](const KeyedText& text) { return text.in(lookup); };
    // Comes before the look at the list, so a preflight that runs again over an already filled
    // list is still reported as running.
    if (slice.devProfilePreflightInProgress().contains(id))
        return preflightRunningText(lookup);
    // Must stand before the selection count: with no items there is nothing to tick, and the user
    // should be told to wait for the list instead.
    if (slice.guidedReviewItems(id).empty())
        return pick(texts->listPending);
    // Stands before the dry run and confirmation tests, so an empty selection is pointed out
    // whatever state those are in.
    if (slice.selectedGuidedReviewItemCount(id) == 0)
        return pick(texts->nothingSelected);
    // While the dry run works, its status text replaces the fixed sentences, which speak only of
    // the time before and after it.
    if (slice.devProfileDryRunInProgress().contains(id))
        return slice.devProfileStatusText(id);
    // The slice's own hint outranks the two closing sentences, so they appear only when it has
    // nothing to say.
    if (std::optional<std::string> hint = nonEmptyGuidedApplyHint(slice, id))
        return hint;
    return pick(slice.canConfirmGuidedApply(id) ? texts->dryRunCurrent : texts->runDryRun);
}

// Always yields a sentence source: the chain ends in the status text, with no absent result for
// the caller to handle.
std::string sheetGuidedHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                            DevProfileID id) {
    // Settles the matter for the profiles with a table, so everything below concerns the others
    // only. The string is moved out of the optional, as returning the dereferenced value would
    // copy it.
    if (std::optional<std::string> hint = guidedKindHint(slice, lookup, id))
        return std::move(*hint);
    // Docker leaves the chain here, before the shared preflight and dry run tests, so
    // dockerGuidedHint alone has to cover those states.
    if (id == DevProfileID::dockerData)
        return dockerGuidedHint(slice, lookup);
    // From here on the order matches guidedKindHint, without the two list tests, since these
    // profiles have no sentences for a pending list or an empty selection.
    if (slice.devProfilePreflightInProgress().contains(id))
        return preflightRunningText(lookup);
    if (slice.devProfileDryRunInProgress().contains(id))
        return slice.devProfileStatusText(id);
    if (std::optional<std::string> hint = nonEmptyGuidedApplyHint(slice, id))
        return std::move(*hint);
    // Reached only when nothing is running and the slice offers no hint of its own, so the request
    // to confirm never hides either of those.
    if (slice.canConfirmGuidedApply(id))
        return lookup.localizedString("dev_cleanup.status.preflight_ready_review_confirm",
                                      "Preflight is ready. Review the summary and confirm apply.");
    return slice.devProfileStatusText(id);
}

} // namespace kelvane

/*
 * Gathers the state of the scan, duplicates, cleanup, dev cleanup, uninstaller and frame slices
 * into one list of running operations. A watched signal leads to refresh, which builds the whole
 * list anew from the slices and hands it to the list model, so nothing but the model is kept
 * between refreshes. Scans contribute an entry through their state variant, the others through a
 * running flag and, where there is one, a message. A stop request travels the other way: its id
 * picks the slice that is told to cancel.
 */
#include "Kelvane/App/ActiveOperations.h"

#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScanTexts.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <array>
#include <string_view>

namespace kelvane {
namespace {

// A lookup key with the English text that is handed to the lookup beside it.
struct LocalizedText {
    std::string_view key;
    std::string_view english;
};

constexpr LocalizedText preparingDetail{"active_operation.preparing.detail", "Preparing..."};
constexpr LocalizedText applyingDetail{"active_operation.applying.detail", "Applying changes..."};
constexpr LocalizedText runningDetail{"active_operation.running.detail", "Running..."};

// An operation the strip shows while its flag is set, with its status message as the detail,
// or the default detail when the message is blank.
struct FlaggedOperation {
    // Must equal the literal in cancelActiveOperation when isCancellable is set, as that is how a
    // stop request finds its slice.
    std::string_view id;
    LocalizedText title;
    bool isRunning;
    QString message;
    LocalizedText defaultDetail;
    // Off unless a row says otherwise; of the flagged rows, prototype_benchmark alone does.
    bool isCancellable = false;
};

} // namespace

ActiveOperations::ActiveOperations(ShellViewModel& hub, LocalizationLookup& localization,
                                   QObject* parent)
    : QObject(parent), hub_(hub), localization_(localization) {
    // A field read by activeOperationStatuses needs its change signal connected here; without it
    // the strip would keep showing an old entry or detail until some other signal came.
    refreshOn(hub.localization(), &Localizer::languageChanged);
    ScanSlice* scan = hub.scan();
    refreshOn(scan, &ScanSlice::scanStateChanged);
    refreshOn(scan, &ScanSlice::scanPostProcessingMessageChanged);
    refreshOn(scan, &ScanSlice::isScanPostProcessingChanged);
    DuplicatesSlice* duplicates = hub.duplicates();
    refreshOn(duplicates, &DuplicatesSlice::duplicateReviewScanStateChanged);
    refreshOn(duplicates, &DuplicatesSlice::duplicateFolderReviewScanStateChanged);
    refreshOn(duplicates, &DuplicatesSlice::isDuplicateApplyPreviewRunningChanged);
    refreshOn(duplicates, &DuplicatesSlice::isDuplicateFolderApplyPreviewRunningChanged);
    refreshOn(duplicates, &DuplicatesSlice::isDuplicateApplyRunningChanged);
    refreshOn(duplicates, &DuplicatesSlice::isDuplicateFolderApplyRunningChanged);
    // The preview and the apply of files share this message, so one connection serves two rows;
    // the next line does the same for folders.
    refreshOn(duplicates, &DuplicatesSlice::duplicateApplyStatusMessageChanged);
    refreshOn(duplicates, &DuplicatesSlice::duplicateFolderApplyStatusMessageChanged);
    CleanupSlice* cleanup = hub.cleanup();
    refreshOn(cleanup, &CleanupSlice::isCleanupRunningChanged);
    refreshOn(cleanup, &CleanupSlice::cleanupStatusMessageChanged);
    // The profile refresh shows a fixed detail, so its flag is all there is to watch.
    refreshOn(hub.devCleanup(), &DevCleanupSlice::isDevProfilesRefreshingChanged);
    UninstallerSlice* uninstaller = hub.uninstaller();
    refreshOn(uninstaller, &UninstallerSlice::isAppUninstallDryRunRunningChanged);
    refreshOn(uninstaller, &UninstallerSlice::isAppUninstallApplyRunningChanged);
    refreshOn(uninstaller, &UninstallerSlice::appUninstallStatusMessageChanged);
    FrameSlice* frame = hub.frame();
    refreshOn(frame, &FrameSlice::isBenchmarkRunningChanged);
    refreshOn(frame, &FrameSlice::benchmarkStatusMessageChanged);
    refreshOn(frame, &FrameSlice::isHybridProbeRunningChanged);
    refreshOn(frame, &FrameSlice::hybridProbeMessageChanged);
    refreshOn(frame, &FrameSlice::isHybridFSEventsProbeRunningChanged);
    refreshOn(frame, &FrameSlice::hybridFSEventsProbeMessageChanged);
    refreshOn(frame, &FrameSlice::isTurboProbeRunningChanged);
    refreshOn(frame, &FrameSlice::turboProbeMessageChanged);
    // The new language reaches the lookup only after the preference's change is signalled.
    connect(hub.settings(), &SettingsSlice::appLanguagePreferenceChanged, this,
            &ActiveOperations::refresh, Qt::QueuedConnection);
    // Signals report later changes, so this first fill is what picks up operations already running
    // at construction.
    refresh();
}

// refresh takes no arguments, so Qt drops whatever the signal carries. With this object as the
// receiver, the connection ends when either side is destroyed.
template <typename Sender, typename Signal>
void ActiveOperations::refreshOn(Sender* sender, Signal signal) {
    connect(sender, signal, this, &ActiveOperations::refresh);
}

// Rebuilds everything even if one field changed: several signals for one event cost several
// rebuilds, but the list needs no merging with its earlier content.
void ActiveOperations::refresh() {
    statuses_.setStatuses(activeOperationStatuses());
}

// Entries are appended in display order: disk scan, its post-processing, the two duplicate scans,
// then the flagged table. Operations can overlap, so each is tested on its own and none excludes
// another.
std::vector<ActiveOperationStatus> ActiveOperations::activeOperationStatuses() const {
    const auto localized = [this](LocalizedText text) {
        return localization_.localizedString(text.key, text.english);
    };
    std::vector<ActiveOperationStatus> statuses;
    const ScanSlice& scan = *hub_.scan();
    // get_if gives null in any other state, and then there is no entry. The pointer leads into the
    // slice's own state, so it is used within this call and not kept.
    if (const auto* scanning = std::get_if<ScanState::Scanning>(&scan.scanState().value)) {
        const InterfaceLocale locale = localization_.interfaceLocale();
        // pluralText settles the count part and leaves %@ for formatString to fill with the byte
        // count: one scanned item gives "1 item · " and then the size. One locale serves both the
        // formatting and the size. The closing true marks the entry as cancellable.
        statuses.push_back(
            {"disk_scan", localized({"active_operation.disk_scan.title", "Disk scan"}),
             formatString(pluralText(localization_, "active_operation.disk_scan.detail",
                                     "{count, plural, =1 {# item} other {# items}} · %@",
                                     scanning->progress.scannedItemsCount),
                          locale,
                          fileByteCountFormatter(scanning->progress.discoveredBytes, locale)),
             true});
    }
    // A failed post-processing keeps its message for the scan's result, but no longer runs.
    const std::string postProcessingMessage = scan.scanPostProcessingMessage().toStdString();
    // trimmed is a view into postProcessingMessage, so that string needs a name that outlives it.
    // Both the flag and a text that isn't blank are required: a blank message hides this entry,
    // whereas a flagged operation would fall back to its default detail.
    if (const std::string_view trimmed =
            unicode::trimmedWhitespaceAndNewlines(postProcessingMessage);
        scan.isScanPostProcessing() && !trimmed.empty())
        statuses.push_back(
            {"disk_post_processing",
             localized({"active_operation.disk_post_processing.title", "Disk map preparing"}),
             scan.postProcessingStatusDetail(trimmed), false});

    const DuplicatesSlice& duplicates = *hub_.duplicates();
    // Like the disk scan, this entry exists while the state holds a Scanning value, whose snapshot
    // supplies the detail.
    if (const auto* scanning = std::get_if<DuplicateReviewScanState::Scanning>(
            &duplicates.duplicateReviewScanState().value))
        statuses.push_back(
            {"duplicate_files_scan",
             localized({"active_operation.duplicate_files_scan.title", "Duplicate scan"}),
             duplicateFilesScanActiveOperationDetail(scanning->snapshot, localization_), true});
    if (const auto* scanning = std::get_if<DuplicateFolderReviewScanState::Scanning>(
            &duplicates.duplicateFolderReviewScanState().value))
        statuses.push_back(
            {"duplicate_folders_scan",
             localized({"active_operation.duplicate_folders_scan.title", "Folder duplicate scan"}),
             duplicateFoldersScanActiveOperationDetail(scanning->snapshot, localization_), true});
    const UninstallerSlice& uninstaller = *hub_.uninstaller();
    const FrameSlice& frame = *hub_.frame();
    // Row order is display order, and flags and messages are read for all rows up front, running
    // or not. The array size must follow the rows: too small doesn't compile, while a spare
    // element would have isRunning false and be skipped below. Preview and apply rows read the
    // same message, and the flag tells whose it is. dev_profiles_refresh passes an empty message
    // and so shows its default detail.
    const std::array<FlaggedOperation, 12> flagged{{
        {"duplicate_apply_preview",
         {"active_operation.duplicate_apply_preview.title", "Duplicate preview"},
         duplicates.isDuplicateApplyPreviewRunning(),
         duplicates.duplicateApplyStatusMessage(),
         preparingDetail},
        {"duplicate_folder_apply_preview",
         {"active_operation.duplicate_folder_apply_preview.title", "Folder duplicate preview"},
         duplicates.isDuplicateFolderApplyPreviewRunning(),
         duplicates.duplicateFolderApplyStatusMessage(),
         preparingDetail},
        {"duplicate_apply",
         {"active_operation.duplicate_apply.title", "Duplicate cleanup"},
         duplicates.isDuplicateApplyRunning(),
         duplicates.duplicateApplyStatusMessage(),
         applyingDetail},
        {"duplicate_folder_apply",
         {"active_operation.duplicate_folder_apply.title", "Folder duplicate cleanup"},
         duplicates.isDuplicateFolderApplyRunning(),
         duplicates.duplicateFolderApplyStatusMessage(),
         applyingDetail},
        {"cleanup_apply",
         {"active_operation.cleanup.title", "Cleanup"},
         hub_.cleanup()->isCleanupRunning(),
         hub_.cleanup()->cleanupStatusMessage(),
         applyingDetail},
        {"dev_profiles_refresh",
         {"active_operation.dev_profiles.title", "Dev cleanup scan"},
         hub_.devCleanup()->isDevProfilesRefreshing(),
         {},
         {"active_operation.dev_profiles.detail", "Refreshing profiles..."}},
        {"app_uninstall_dry_run",
         {"active_operation.app_uninstall_preview.title", "Uninstall preview"},
         uninstaller.isAppUninstallDryRunRunning(),
         uninstaller.appUninstallStatusMessage(),
         preparingDetail},
        {"app_uninstall_apply",
         {"active_operation.app_uninstall_apply.title", "Uninstall cleanup"},
         uninstaller.isAppUninstallApplyRunning(),
         uninstaller.appUninstallStatusMessage(),
         applyingDetail},
        {"prototype_benchmark",
         {"active_operation.prototype_benchmark.title", "Prototype benchmark"},
         frame.isBenchmarkRunning(),
         frame.benchmarkStatusMessage(),
         runningDetail,
         true},
        {"hybrid_probe",
         {"active_operation.hybrid_probe.title", "Hybrid probe"},
         frame.isHybridProbeRunning(),
         frame.hybridProbeMessage(),
         runningDetail},
        {"hybrid_fsevents_probe",
         {"active_operation.hybrid_fsevents_probe.title", "Hybrid FSEvents probe"},
         frame.isHybridFSEventsProbeRunning(),
         frame.hybridFSEventsProbeMessage(),
         runningDetail},
        {"turbo_probe",
         {"active_operation.turbo_probe.title", "Turbo probe"},
         frame.isTurboProbeRunning(),
         frame.turboProbeMessage(),
         runningDetail},
    }};
    for (const FlaggedOperation& operation : flagged) {
        if (!operation.isRunning)
            continue;
        // The default detail is localized before the choice is made, so activeOperationDetail gets
        // two finished texts: a running cleanup with no message shows "Applying changes..." in
        // English.
        statuses.push_back({std::string(operation.id), localized(operation.title),
                            activeOperationDetail(operation.message.toStdString(),
                                                  localized(operation.defaultDetail)),
                            operation.isCancellable});
    }
    return statuses;
}

// The ids are those listed with the cancellable mark, both duplicate scans included. Whether the
// operation still runs isn't checked here, so a late click is passed on to the slice as well. The
// list isn't touched either; it changes when the slice signals a change.
void ActiveOperations::cancelActiveOperation(const QString& id) {
    if (id == QLatin1String("disk_scan"))
        hub_.scan()->cancelScan();
    else if (id == QLatin1String("duplicate_files_scan"))
        hub_.duplicates()->cancelDuplicateReviewScan();
    else if (id == QLatin1String("duplicate_folders_scan"))
        hub_.duplicates()->cancelDuplicateFolderReviewScan();
    else if (id == QLatin1String("prototype_benchmark"))
        hub_.frame()->cancelBenchmark();
}

} // namespace kelvane

/*
 * Builds the four rows of the first-run checklist from the home inputs, and the short text for a
 * row's status. firstRunChecklistItems calls one builder per row; each builder tests its own
 * condition, turns it into a status, and returns a finished descriptor with texts and buttons.
 * Nothing is kept between calls, so the rows must be built again after the inputs change. A tick
 * in completedChecklistItems can complete a row, but its absence does not undo a row that its own
 * condition has completed.
 */
#include "Kelvane/Home/HomeFirstRunChecklist.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Support/Paths.h"

namespace kelvane {

namespace {

using Status = HomeFirstRunChecklistStatus;
using Target = HomeFirstRunChecklistActionTarget;
using ItemID = GuidedOnboardingChecklistItemID;

// For the access, home scan and report rows a tick is an alternative to the real condition. For
// the review and cleanup rows it is the only way to reach completed.
bool isTicked(const HomeTextInputs& inputs, ItemID item) {
    return inputs.completedChecklistItems.contains(item);
}

// Serves the rows that are never locked. The review row sets its status by hand because it needs
// the third value.
Status completedWhen(bool condition) {
    return condition ? Status::completed : Status::available;
}

// Folder access completes the row without a tick, and a tick completes it without access. In the
// second case the message still explains why the system may ask, because the text follows access
// alone. The button is present either way.
HomeFirstRunChecklistItemDescriptor accessRow(const HomeTextInputs& inputs,
                                              LocalizationLookup& lookup) {
    const bool hasAccess = inputs.hasHomeFolderAccess;
    // Designated initializers have to follow the order of the fields in the descriptor, so
    // reordering the struct means reordering every builder here.
    return {
        .id = ItemID::reviewPermissionsIfNeeded,
        .title = lookup.localizedString("home.first_run.checklist.permissions.title",
                                        "Understand access"),
        .message = hasAccess ? lookup.localizedString(
                                   "home.first_run.checklist.permissions.message.ready",
                                   "Home Folder access is ready for the safest first scan.")
                             : lookup.localizedString(
                                   "home.first_run.checklist.permissions.message",
                                   "Check why the system may ask for folder access before the "
                                   "first scan."),
        .systemImage = "lock.shield",
        .tint = HomeFirstRunTint::orange,
        .status = completedWhen(hasAccess || isTicked(inputs, ItemID::reviewPermissionsIfNeeded)),
        .badge = std::nullopt,
        .actions = {{Target::permissions,
                     lookup.localizedString("home.first_run.checklist.permissions.action",
                                            "Open Permissions"),
                     "lock.shield"}},
    };
}

// The displayed session decides both the status and the button, while the tick affects only the
// status. With a tick and a displayed scan of some other folder, the row is completed but its list
// still holds the "Select Home" button; the row presenter then hides the action line, since it
// shows one only for an available row.
HomeFirstRunChecklistItemDescriptor homeScanRow(const HomeTextInputs& inputs,
                                                LocalizationLookup& lookup) {
    const bool scannedHome = isDisplayedSessionHomeScan(inputs);
    std::vector<HomeFirstRunChecklistActionDescriptor> actions;
    // Once the home scan is on display there is nothing left to select, so the list stays empty.
    if (!scannedHome)
        actions.push_back(
            {Target::selectHomeScanSource,
             lookup.localizedString("home.first_run.checklist.home_scan.action", "Select Home"),
             "house.fill"});
    return {
        .id = ItemID::runFirstScan,
        .title = lookup.localizedString("home.first_run.checklist.home_scan.title",
                                        "Run the first Home Folder scan"),
        .message =
            lookup.localizedString("home.first_run.checklist.home_scan.message",
                                   "Keep Home Folder selected, then use the main scan button "
                                   "when you are ready."),
        .systemImage = "house.fill",
        .tint = HomeFirstRunTint::homeSource,
        .status = completedWhen(scannedHome || isTicked(inputs, ItemID::runFirstScan)),
        .badge = lookup.localizedString("home.scan_sources.recommended_badge", "Recommended"),
        .actions = std::move(actions),
    };
}

// Any displayed session opens this row, not just a scan of the home folder. A session alone makes
// it available; having something to review does not count as having reviewed it.
HomeFirstRunChecklistItemDescriptor reviewRow(const HomeTextInputs& inputs,
                                              LocalizationLookup& lookup) {
    const bool hasSession = inputs.displayedSession.has_value();
    std::vector<HomeFirstRunChecklistActionDescriptor> actions;
    // Both buttons lead to views of scan results, so they are offered only while a session exists.
    if (hasSession) {
        actions.push_back({Target::diskMap,
                           lookup.localizedString("workspace.disk_map", "Disk Map"), "chart.pie"});
        actions.push_back({Target::largest,
                           lookup.localizedString("workspace.largest", "Large Files"),
                           "list.bullet.rectangle.portrait"});
    }
    // The order matters: the session gives the starting status and the tick then overrides it.
    // With no session and a tick the result is completed, not locked, although the message is
    // still the locked one and there are no buttons.
    Status status = hasSession ? Status::available : Status::locked;
    if (isTicked(inputs, ItemID::reviewDiskAnalysis))
        status = Status::completed;
    return {
        .id = ItemID::reviewDiskAnalysis,
        .title = lookup.localizedString("home.first_run.checklist.review.title",
                                        "Review Disk Map and Large Files"),
        .message =
            hasSession
                ? lookup.localizedString("home.first_run.checklist.review.message",
                                         "Inspect the biggest folders and files before "
                                         "collecting anything for cleanup.")
                : lookup.localizedString("home.first_run.checklist.review.message.locked",
                                         "The review workspaces become useful after the first "
                                         "scan completes."),
        .systemImage = "chart.pie",
        .tint = HomeFirstRunTint::blue,
        .status = status,
        .badge = std::nullopt,
        .actions = std::move(actions),
    };
}

// Takes the fourth place when there is a developer signal. No input shows that the cleanup was
// previewed, so the status rests on the tick: available before it, completed after.
HomeFirstRunChecklistItemDescriptor devCleanupRow(const HomeTextInputs& inputs,
                                                  LocalizationLookup& lookup) {
    return {
        .id = ItemID::previewCleanupPlan,
        .title = lookup.localizedString("home.first_run.checklist.dev_cleanup.title",
                                        "Optionally preview Dev Cleanup"),
        .message =
            lookup.localizedString("home.first_run.checklist.dev_cleanup.message",
                                   "Open detected developer cache targets only after the safe "
                                   "first scan path."),
        .systemImage = "wrench.and.screwdriver",
        .tint = HomeFirstRunTint::purple,
        .status = completedWhen(isTicked(inputs, ItemID::previewCleanupPlan)),
        .badge = std::nullopt,
        .actions = {{Target::devCleanup,
                     lookup.localizedString("home.first_run.checklist.dev_cleanup.action",
                                            "Open Dev Cleanup"),
                     "wrench.and.screwdriver"}},
    };
}

// Fills the fourth place when there is no developer signal. One existing snapshot is enough to
// complete it, so a count of 1 without a tick gives completed, and a count of 0 without a tick
// gives available.
HomeFirstRunChecklistItemDescriptor reportRow(const HomeTextInputs& inputs,
                                              LocalizationLookup& lookup) {
    return {
        .id = ItemID::optionalCaptureSnapshot,
        .title = lookup.localizedString("home.first_run.checklist.reports.title",
                                        "Optionally capture a report"),
        .message =
            lookup.localizedString("home.first_run.checklist.reports.message",
                                   "Capture a snapshot after review if you want before / after "
                                   "evidence later."),
        .systemImage = "doc.text.magnifyingglass",
        .tint = HomeFirstRunTint::teal,
        .status = completedWhen(inputs.reportSnapshotsCount > 0 ||
                                isTicked(inputs, ItemID::optionalCaptureSnapshot)),
        .badge = std::nullopt,
        .actions = {{Target::reports,
                     lookup.localizedString("home.first_run.checklist.reports.action",
                                            "Open Reports"),
                     "doc.text.magnifyingglass"}},
    };
}

} // namespace

std::string checklistStatusTitle(HomeFirstRunChecklistStatus status, LocalizationLookup& lookup) {
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later. Locked breaks out to the final return, which also gives a result for a value
    // outside the enum.
    switch (status) {
    case Status::completed:
        return lookup.localizedString("home.first_run.checklist.status.completed", "Done");
    case Status::available:
        return lookup.localizedString("home.first_run.checklist.status.ready", "Ready");
    case Status::locked:
        break;
    }
    return lookup.localizedString("home.first_run.checklist.status.after_scan", "After scan");
}

bool isDisplayedSessionHomeScan(const HomeTextInputs& inputs) {
    // Both sides must be known before they are compared. The session is tested first because it is
    // dereferenced below, and an empty home path means no match, whatever the session's root is.
    if (!inputs.displayedSession || inputs.realHomePath.empty())
        return false;
    // Both paths go through the same normalisation, so a root of "/Users/sam/" matches a home of
    // "/Users/sam". A subfolder such as "/Users/sam/Documents" does not match: this is equality,
    // not containment.
    return standardizedFilePath(inputs.displayedSession->rootPath) ==
           standardizedFilePath(inputs.realHomePath);
}

std::vector<HomeFirstRunChecklistItemDescriptor>
firstRunChecklistItems(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    // Either source may contribute to the signal: detected profiles, reduced here to whether there
    // are any, and the displayed session. The fourth row can therefore change when another session
    // is displayed.
    const bool developerSignal =
        hasDeveloperSignal(!inputs.detectedProfiles.empty(), inputs.displayedSession);
    // The order of this list is the order of the rows. Just one of the two last builders runs, so
    // the list has four entries with distinct ids in both cases.
    return {
        accessRow(inputs, lookup),
        homeScanRow(inputs, lookup),
        reviewRow(inputs, lookup),
        developerSignal ? devCleanupRow(inputs, lookup) : reportRow(inputs, lookup),
    };
}

} // namespace kelvane

/*
 * Builds the hub that owns the container and the slices, and joins the slices through callbacks so
 * that they need not know each other. The constructor fills in missing services, hands each slice
 * its dependencies, connects signals and loads stored preferences; bootstrap() then starts the
 * work. Callbacks capture the hub and often name slices that are built later, so they may run only
 * after construction. Failures reported by background stores are posted to the main thread before
 * they reach a slice. stopTasks() ends the running work, starting with the start-up tasks.
 */
#include "Kelvane/App/ShellViewModel.h"

#include "Analytics/AnalyticsService.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"
#include "Kelvane/App/AppBundle.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/PermissionRecoveryAction.h"
#include "Kelvane/App/ShellViewModelBootstrap.h"
#include "Kelvane/Core/AppIdentity.h"
#include "Kelvane/Core/BundleInfo.h"
#include "Kelvane/Core/DesktopFolderPicker.h"
#include "Kelvane/Core/DesktopSaveFilePicker.h"
#include "Kelvane/Core/DialogStartFolders.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Platform/FileManagerItemRevealer.h"
#include "Platform/FreedesktopTrash.h"
#include "Support/Date.h"
#include "Support/Environment.h"
#include "Support/LevelledLogger.h"
#include "Support/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {
namespace {

std::vector<std::string> processPreferredLanguages() {
    // The order is the preference order: the entries of LANGUAGE come first and the system
    // identifier last. Duplicates are kept.
    std::vector<std::string> languages;
    // LANGUAGE is the desktop's ordered list of languages, "fr_CA:en".
    if (const auto list = processEnvironmentVariable("LANGUAGE")) {
        std::string_view rest = *list;
        // With "fr_CA::en" the passes see "fr_CA", an empty item that is skipped, and "en". An
        // empty variable adds nothing.
        while (!rest.empty()) {
            const std::size_t end = rest.find(':');
            if (const std::string_view item = rest.substr(0, end); !item.empty())
                languages.emplace_back(item);
            // The last item has no colon after it, so `end` is npos. Adding 1 to npos wraps to 0,
            // and substr(0) would return the same text again and loop forever; the empty view ends
            // the loop instead.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    // Added even when LANGUAGE gave entries, so the result has at least one element.
    languages.push_back(LocalizationLookup::systemLanguageIdentifier());
    return languages;
}

// The trashes the cleanup slice empties and shows: the user's unless the environment has some.
std::shared_ptr<const FreedesktopTrash> userTrash(std::shared_ptr<const FreedesktopTrash> trash,
                                                  const std::string& applicationSupportFolder) {
    // The folder handed over is the parent of the application's own folder: for "/data/app" it is
    // "/data". The mount table is the one current at this moment, and the user is the effective
    // one.
    if (!trash)
        trash = std::make_shared<const FreedesktopTrash>(
            std::string(parentPath(applicationSupportFolder)), MountTable::current(), ::geteuid());
    return trash;
}

// Makes a new object on each call, so the folder picker and the save picker hold separate ones
// over the same settings and home folder.
std::shared_ptr<DialogStartFolders> dialogStartFolders(const AppContainer& container) {
    return std::make_shared<DialogStartFolders>(container.settings, container.home.path());
}

// The scan, uninstaller and dev-cleanup slices ask through one picker.
std::shared_ptr<FolderPicker> sharedFolderPicker(std::shared_ptr<FolderPicker>& picker,
                                                 const AppContainer& container) {
    // `picker` is a reference to the environment's field, so the first call stores the picker
    // there and later calls return the same one. The constructor must therefore not move that
    // field out between two of these calls.
    if (!picker)
        picker = std::make_shared<DesktopFolderPicker>(dialogStartFolders(container));
    return picker;
}

// Reports and Settings save through one picker.
std::shared_ptr<SaveFilePicker> sharedSaveFilePicker(std::shared_ptr<SaveFilePicker>& picker,
                                                     const AppContainer& container) {
    // Caches in the environment's field like the folder picker. The constructor's body asks once
    // more for the diagnostics services, so the field has to stay intact until then.
    if (!picker)
        picker = std::make_shared<DesktopSaveFilePicker>(dialogStartFolders(container));
    return picker;
}

std::shared_ptr<const DevProfilesProviding>
defaultDevProfilesProvider(const AppContainer& container) {
    DefaultDevProfilesProvider::Options options;
    // The closure keeps its own copy of the home path, so it stays valid without the container.
    options.defaultHomePath = [home = container.home.path()] { return home; };
    return std::make_shared<const DefaultDevProfilesProvider>(*container.taskPool,
                                                              std::move(options));
}

// The uninstaller and dev-cleanup slices probe through one provider.
std::shared_ptr<const PermissionsDiagnosticsProviding>
sharedPermissionsProvider(std::shared_ptr<const PermissionsDiagnosticsProviding>& provider,
                          const AppContainer& container) {
    // Also created once and written back through the reference. Whichever slice is built first
    // creates the provider, and the next one receives the same object.
    if (!provider)
        provider = std::make_shared<const DefaultPermissionsDiagnosticsProvider>(
            [home = container.home.path()] { return home; });
    return provider;
}

// Operations of the hub, and of slices built after the ones that call them, that several
// slices take; each reaches its target only when called, once the hub is built.
AnalyticsTracker analyticsTrackerOf(ShellViewModel& hub) {
    // Captures the hub by reference and reads no slice yet, which is why it can be made while the
    // hub is still under construction. The closure must not be called after the hub is gone.
    return [&hub](AnalyticsEvent event, const AnalyticsTrackedProperties& properties) {
        hub.trackAnalytics(event, properties);
    };
}

std::function<bool(const std::string& path)> itemRevealerOf(ShellViewModel& hub) {
    // Goes through the hub rather than straight to the revealer, so an empty path or a missing
    // file is answered with false before the revealer is asked.
    return [&hub](const std::string& path) { return hub.revealInFinder(path); };
}

std::function<void()> dryRunCounterOf(ShellViewModel& hub) {
    // onboarding() is called inside the closure, when a dry run starts, and not when the closure
    // is made.
    return [&hub] { hub.onboarding()->countDryRunStarted(); };
}

std::function<void(AppStoreReviewValueMoment moment, std::int64_t bytes)>
reviewValueRecorderOf(ShellViewModel& hub) {
    // Moment and byte count pass through unchanged; this layer sets no threshold.
    return [&hub](AppStoreReviewValueMoment moment, std::int64_t bytes) {
        hub.onboarding()->recordReviewValueMoment(moment, bytes);
    };
}

std::function<bool()> crashReportingSwitchOf(ShellViewModel& hub) {
    // Reads the setting on every call, so a slice that keeps this closure sees the user's latest
    // choice, not the one at start-up.
    return [&hub] { return hub.settings()->crashReportingEnabled(); };
}

} // namespace

ShellViewModel::Environment ShellViewModel::Environment::current() {
    // The values are matched by position with the first five fields of Environment, so reordering
    // those fields changes what is set here. The remaining fields keep their default initialisers.
    return {&applicationLocalization(), processPreferredLanguages(), resolveDistributionChannel(),
            diagnosticLogLevelFromEnvironment(), standardOutputSink()};
}

// The slices' status texts are looked up as they are built, before the stored language is
// applied; every later lookup is in the stored language.
ShellViewModel::ShellViewModel(AppContainer container,
                               std::chrono::seconds bootstrapDevProfilesRefreshDelay,
                               Environment environment, QObject* parent)
    : QObject(parent), container_(std::make_unique<const AppContainer>(std::move(container))),
      bootstrapDevProfilesRefreshDelay_(bootstrapDevProfilesRefreshDelay),
      distributionChannel_(environment.distributionChannel),
      itemRevealer_(environment.itemRevealer ? std::move(environment.itemRevealer)
                                             : std::make_shared<FileManagerItemRevealer>()),
      frame_(
          *environment.localization,
          AppContainer::scannerWorkerCount(ScannerPrototypeConfiguration::activeProcessorCount()),
          {.probe =
               [](const PrototypeProbeRequest& request, TaskPool& pool,
                  const std::stop_token& stopToken) {
                   // Captures nothing: the request, pool and stop token come from the caller, and
                   // the scanner set-up comes from AppContainer's static members.
                   return runPrototypeProbe(
                       request, {AppContainer::scannerConfiguration, AppContainer::scannerOptions},
                       pool, stopToken);
               }},
          {environment.logSink, environment.volumeSpaceReader, analyticsTrackerOf(*this)}),
      scan_(
          {container_->home.path(), container_->settings, *environment.localization,
           sharedFolderPicker(environment.folderPicker, *container_), container_->taskPool,
           container_->scanner, container_->store, container_->query,
           container_->preparedSnapshotStore, container_->temporaryFolder,
           container_->applicationSupportFolder, environment.now, environment.logSink,
           environment.environmentVariables, container_->cleanedItemStore,
           container_->backgroundSaveFailures, container_->ownDataFolders},
          {[this] { cleanup_.resetCollectorForNewScan(); },
           [this]() -> const std::vector<FileNode>& { return cleanup_.collectorNodes()->nodes(); },
           [this](const FileNode& node) { cleanup_.toggleCollector(node); },
           [this] { onboarding_.countScanStarted(); },
           [this](Date completedAt) { onboarding_.countScanCompleted(completedAt); },
           [this](const UUID& scanSessionID) {
               // reports_ is declared after scan_, so it does not exist yet while scan_ is being
               // built. The closure only stores `this`, and the same holds for cleanup_ and
               // onboarding_ above.
               return reports_.isQueuedReportSnapshotCapture(scanSessionID);
           },
           [this] { return reports_.queuedReportSnapshotSessionID(); },
           [this](const ScanSession& session, const std::string& entriesFile,
                  std::int64_t entryCount) {
               // The scan slice supplies the session, the entries file and the count; the hub adds
               // the container's snapshot store, so the scan slice needs no access to it for this.
               reports_.capturePreparedReportSnapshot(session, entriesFile, entryCount,
                                                      container_->snapshotStore);
           },
           [this](const UUID& scanSessionID, const QueuedCaptureFailure& failure) {
               // The counterpart of the capture above: the session's identifier tells the reports
               // slice which queued capture failed.
               reports_.failQueuedSnapshotCapture(scanSessionID, failure);
           },
           analyticsTrackerOf(*this), itemRevealerOf(*this)}),
      cleanup_({*environment.localization, container_->taskPool, container_->actions,
                container_->operationLogStore, container_->home.path(), analyticsTrackerOf(*this),
                environment.now,
                userTrash(std::move(environment.trash), container_->applicationSupportFolder),
                itemRevealer_, environment.logSink},
               {scan_,
                [this](std::int64_t targets, std::int64_t freedBytes, Date at) {
                    // Cleanup figures go to onboarding_ as reported, with the date chosen by the
                    // cleanup slice and not read again here.
                    onboarding_.countCleanupOperation(targets, freedBytes, at);
                },
                [this](std::int64_t targets, std::int64_t bytes, std::optional<Date> wholeRunAt,
                       std::optional<Date> latestRemainingRunAt) {
                    // The reverse of the count above, for an undone cleanup. Either date may be
                    // absent, and an absent one is passed on as it is.
                    onboarding_.countOutUndoneCleanup(targets, bytes, wholeRunAt,
                                                      latestRemainingRunAt);
                },
                reviewValueRecorderOf(*this),
                [this](const std::vector<std::string>& restoredPaths) {
                    // An undo in the cleanup slice can bring back files the uninstaller removed,
                    // so the restored paths are handed to it.
                    uninstaller_.handleItemsRestoredByUndo(restoredPaths);
                },
                [this] { refreshSystemDiskSpace(); }, distributionChannel_}),
      duplicates_(std::make_unique<DuplicatesSlice>(
          DuplicatesSlice::Dependencies{
              *environment.localization, container_->home.path(), container_->taskPool,
              container_->actions, container_->duplicateEngine, container_->duplicateFolderEngine,
              container_->duplicateIndex, container_->applicationSupportFolder,
              sharedFolderPicker(environment.folderPicker, *container_), environment.now,
              environment.crashReporting, environment.environmentVariables, environment.logSink},
          DuplicatesSlice::Peers{scan_, cleanup_, frame_, dryRunCounterOf(*this),
                                 reviewValueRecorderOf(*this), crashReportingSwitchOf(*this),
                                 analyticsTrackerOf(*this), itemRevealerOf(*this)})),
      uninstaller_(
          {*environment.localization,
           sharedPermissionsProvider(environment.permissions, *container_), container_->home.path(),
           container_->taskPool, container_->actions, container_->appUninstaller,
           container_->settings, sharedFolderPicker(environment.folderPicker, *container_),
           environment.now, environment.crashReporting, std::move(environment.settingsOpener),
           std::move(environment.runningApplications), std::move(environment.elevatedRemover),
           environment.copyToClipboard, "/proc", std::move(environment.osReleasePath),
           std::move(environment.monotonicNow), environment.openUrl},
          {scan_.grantedRoots(), cleanup_, scan_, frame_,
           [this](const std::string& path) { return devCleanup_.hasGrantedRootAccess(path); },
           [this](PermissionWorkflowContext context,
                  const std::vector<PermissionDiagnostic>& blocked) {
               // The uninstaller has its plans made by devCleanup_, so both slices build
               // permission steps in the same way.
               return devCleanup_.makePermissionActionPlan(context, blocked);
           },
           [this](const std::string& folderPath, GrantedRootAccessSource source, Date grantedAt) {
               // The result goes back to the uninstaller, which can therefore react to what the
               // dev-cleanup slice answered.
               return devCleanup_.recordGrantedFolder(folderPath, source, grantedAt);
           },
           dryRunCounterOf(*this), reviewValueRecorderOf(*this), crashReportingSwitchOf(*this),
           analyticsTrackerOf(*this), distributionChannel_,
           [this](const PermissionActionStep& step, PermissionWorkflowContext workflow) {
               // Leads from the uninstaller through the hub and, for some steps, back into the
               // uninstaller itself. Its code has to allow for that re-entry.
               return performPermissionRecoveryAction(step, workflow);
           },
           itemRevealerOf(*this)}),
      devCleanup_({*environment.localization, *container_->taskPool, container_->actions,
                   environment.devProfiles ? std::move(environment.devProfiles)
                                           : defaultDevProfilesProvider(*container_),
                   sharedPermissionsProvider(environment.permissions, *container_),
                   container_->home.path(),
                   sharedFolderPicker(environment.folderPicker, *container_), environment.now,
                   environment.crashReporting,
                   environment.dockerEstimate
                       ? std::move(environment.dockerEstimate)
                       : DevCleanupSlice::dockerSystemDFEstimator(environment.environmentVariables),
                   environment.containerCLI ? std::move(environment.containerCLI)
                                            : std::make_shared<const ContainerRuntimeCLI>(
                                                  ProcessRunner(environment.environmentVariables))},
                  {scan_.grantedRoots(), scan_, cleanup_, crashReportingSwitchOf(*this),
                   [this](bool refreshing) { settings_.setIsPermissionsRefreshing(refreshing); },
                   [this](TextRecipe<QString> message) {
                       // The dev-cleanup slice runs the access check, but settings_ holds what is
                       // shown of it. This closure and its neighbours carry message, paths, date
                       // and plan across.
                       settings_.setPermissionsStatusMessage(std::move(message));
                   },
                   [this](const std::vector<std::string>& paths) {
                       // The next closure answers from the row count of this same list, so what is
                       // written here decides that answer too.
                       settings_.permissionsChangedPaths()->setTextsFromUtf8(paths);
                   },
                   [this] { return settings_.permissionsChangedPaths()->rowCount() > 0; },
                   [this](Date checkedAt) { settings_.setPermissionsLastCheckedAt(checkedAt); },
                   [this](std::optional<PermissionActionPlan> plan) {
                       // An empty optional is passed on as well, so the dev-cleanup slice can also
                       // report that there is no plan.
                       settings_.setScanPermissionActionPlan(std::move(plan));
                   },
                   dryRunCounterOf(*this), reviewValueRecorderOf(*this), analyticsTrackerOf(*this),
                   bootstrapDevProfilesRefreshDelay, itemRevealerOf(*this)}),
      reports_({*environment.localization, *container_->taskPool, container_->snapshotStore,
                container_->preparedSnapshotStore, container_->duplicateIndex,
                sharedSaveFilePicker(environment.saveFilePicker, *container_),
                container_->home.path(), environment.now, environment.logSink,
                DuplicateReviewLogger::fromEnvironment(environment.environmentVariables,
                                                       environment.logSink),
                environment.environmentVariables, analyticsTrackerOf(*this),
                [this](const std::string& path) { return revealInFinder(path); }},
               {[this] { return scan_.latestSession(); },
                [this] { return scan_.isScanPostProcessing(); }}),
      mcp_({*environment.localization, container_->settings, container_->credentialStore,
            container_->mcpToolService, container_->mcpAuditLogStore, appVersionString(),
            environment.copyToClipboard, McpSlice::loopbackServer, environment.mcpServerPort}),
      settings_(*container_->settings, *environment.localization,
                std::move(environment.systemPreferredLanguages)),
      onboarding_({*container_->settings, *environment.localization, environment.logMinimumLevel,
                   std::move(environment.logSink), environment.now, std::move(environment.openUrl),
                   appVersionString(), std::string(BundleInfo::supportEmail), distributionChannel_,
                   [this] { return hasReviewFriction(); }, analyticsTrackerOf(*this)}),
      localization_(*environment.localization), activeOperations_(*this, *environment.localization),
      permissionRecovery_(
          [this](const PermissionActionStep& step, PermissionWorkflowContext workflow) {
              // The same member function the uninstaller was given, so a step asked for by a
              // screen and one asked for by a slice take one route.
              return performPermissionRecoveryAction(step, workflow);
          }),
      bootstrap_(std::make_unique<ShellViewModelBootstrap>(
          *this, std::move(environment.environmentVariables), environment.crashReporting,
          environment.bundle ? *environment.bundle : AppBundle::main())) {
    // Makes the slices QObject children of the hub although they are members. This causes no
    // double delete: members are destroyed before the QObject base, and a dying child takes itself
    // off its parent's list.
    for (QObject* slice : std::initializer_list<QObject*>{
             &frame_, &scan_, &cleanup_, duplicates_.get(), &uninstaller_, &devCleanup_, &reports_,
             &mcp_, &settings_, &onboarding_, &localization_, &activeOperations_,
             &permissionRecovery_})
        slice->setParent(this);
    // Passes the signal along with the slice, so the frame can follow later changes of the status.
    frame_.showDevCleanupReclaimableStatusOf(devCleanup_,
                                             &DevCleanupSlice::devCleanupReclaimableStatusChanged);
    // Needs settings_ and mcp_, both built by now, because it writes to them at once.
    showBackgroundSaveFailures();
    connect(&frame_, &FrameSlice::selectedDestinationChanged, this, [this] {
        // Three workspaces prepare themselves when they are opened; a change to another one, such
        // as reports, does nothing here. Being tied to the signal, the preparation does not run
        // for the destination set at construction.
        if (frame_.selectedDestination() == SidebarDestination::devCleanup)
            devCleanup_.devCleanupDestinationDidOpen();
        else if (frame_.selectedDestination() == SidebarDestination::appUninstaller)
            uninstaller_.prepareAppUninstallerWorkspace();
        else if (frame_.selectedDestination() == SidebarDestination::duplicates)
            duplicates_->prepareDuplicateReviewWorkspace();
    });
    // The access check probes the folders the latest scan could not read, so each finished scan
    // is followed by a check that sees its folders instead of the ones before it.
    connect(&scan_, &ScanSlice::latestScanUnreadableFoldersChanged, &devCleanup_,
            &DevCleanupSlice::refreshPermissionDiagnostics);
    // Settings shows a copy of the selected paths, refreshed on each signal. Without this
    // connection the list would go stale when a root is granted or dropped.
    connect(&scan_, &ScanSlice::grantedRootsChanged, this, [this] {
        settings_.permissionSelectedPaths()->setTextsFromUtf8(
            scan_.grantedRoots().permissionSelectedPaths());
    });
    // The channel is set before settings_ receives the service and before the hub tracks anything
    // itself.
    container_->analytics->setDistributionChannel(distributionChannel_);
    settings_.setAnalyticsService(container_->analytics);
    // This returns the picker already given to reports_. The last closure uses bootstrap_, which
    // exists by now because it is the last member to be built.
    settings_.setDiagnosticsServices({container_->taskPool,
                                      sharedSaveFilePicker(environment.saveFilePicker, *container_),
                                      environment.copyToClipboard, environment.crashReporting,
                                      [this] { bootstrap_->applyCrashReportingSwitch(); }});
    // Comes after the analytics and diagnostics services are set, so loading the preferences finds
    // both in place.
    settings_.loadStoredPreferences();
    // `environment.now` is still usable here because the slices were given copies of it; moving it
    // into one of them would leave this call empty.
    onboarding_.restoreGuidedOnboardingSnapshot(environment.now());
}

// This body runs while the members are still whole. They then go in reverse order of declaration:
// bootstrap_ first, the slices next and container_ last, so the slices can still use the
// container's services while they are destroyed.
ShellViewModel::~ShellViewModel() {
    // The stores report from their own threads; nothing may reach the slices from here on.
    container_->backgroundSaveFailures->setObserver({});
}

void ShellViewModel::showBackgroundSaveFailures() {
    // The observer set below holds this pointer, and the object holds the observer. That cycle
    // lasts until the destructor sets an empty observer.
    const std::shared_ptr<BackgroundSaveFailures> failures = container_->backgroundSaveFailures;
    // Reads the failures when it runs, not when a change is reported, so a call that was posted
    // late still shows the current state.
    const auto show = [this, failures] {
        settings_.showBackgroundSaveFailures(failures->entries());
        mcp_.showAuditLogSaveOutcome(failures->latestFailureOf(backgroundStore::mcpAuditLog));
    };
    // A store may report from its own thread, while the slices belong to the main thread, so the
    // observer only posts. The QPointer lets the posted call find out whether the hub still
    // exists.
    failures->setObserver(
        [guard = QPointer<QObject>(this), show] { postToMainWhileAlive(guard, show); });
    // The observer is set first, so a failure arriving between the two steps is still reported. In
    // the opposite order it would stay hidden until the next change.
    show();
}

void ShellViewModel::bootstrap() {
    bootstrap_->run();
}

bool ShellViewModel::revealInFinder(const std::string& path) {
    // Answered here without asking the file system.
    if (path.empty())
        return false;
    struct stat status {};
    // lstat examines the link itself, where stat would follow it and fail on a dangling one. Any
    // other failure, such as a parent folder that may not be searched, also gives false.
    if (::lstat(path.c_str(), &status) != 0)
        return false;
    // Without a file manager or xdg-open the revealer shows nothing, and says so.
    return !itemRevealer_ || itemRevealer_->reveal(path);
}

bool ShellViewModel::performPermissionRecoveryAction(const PermissionActionStep& step,
                                                     PermissionWorkflowContext workflow) {
    // Collects the slices' operations so that the free function can choose one without knowing the
    // slices. Designated initialisers must follow the order in which the struct declares its
    // fields.
    const PermissionRecoveryHandlers handlers{
        .home = container_->home.path(),
        .requestHomeFolderAccess = [this] { return uninstaller_.requestHomeFolderAccessGranted(); },
        .chooseCustomScanFolder =
            [this](const std::optional<std::string>& initialPath) {
                // The slice takes a plain text, so a missing initial path and an empty one look
                // the same to it.
                return scan_.chooseCustomScanFolder(qText(initialPath.value_or("")));
            },
        .chooseUninstallerFolder =
            [this](PermissionWorkflowContext context, const std::optional<std::string>& folder) {
                // Unlike the scan picker above, this one receives the optional itself and can tell
                // a missing folder from an empty one.
                return uninstaller_.performAppUninstallFolderStep(context, folder);
            },
        .requestDevCleanupFolderAccess =
            [this](const std::optional<std::string>& folder) {
                // Returns nothing, unlike the pickers above, so the caller cannot learn from it
                // whether a folder was chosen.
                devCleanup_.requestDevCleanupFolderAccess(folder);
            },
        .chooseFolderForAccessDiagnostics =
            [this](const std::optional<std::string>& folder) {
                devCleanup_.chooseFolderForAccessDiagnostics(folder);
            },
        .openAppManagement = [this] { return uninstaller_.openAppManagementSettings(); },
        .openPrivacySecurity = [this] { return uninstaller_.openPrivacySecuritySettings(); },
        .refreshInstalledAppInventory = [this] { uninstaller_.refreshInstalledAppInventory(); },
        .refreshAppUninstaller = [this] { uninstaller_.refreshAppUninstaller(); },
        .refreshAppUninstallAccess = [this] { uninstaller_.refreshAppUninstallAccess(true); },
        .refreshDevCleanupAccessAndProfiles =
            [this] {
                // One step starts both refreshes, access before profiles.
                devCleanup_.refreshDevCleanupAccess();
                devCleanup_.refreshDevProfiles(true);
            },
        .refreshPermissionDiagnostics = [this] { devCleanup_.refreshPermissionDiagnostics(); },
        .revealInFileManager = [this](const std::string& path) { return revealInFinder(path); },
    };
    // The namespace is needed: inside the class the plain name finds this member function, which
    // takes two arguments, and the call would not compile.
    return kelvane::performPermissionRecoveryAction(handlers, step, workflow);
}

// The home path selects the volume to measure. The cleanup slice also gets here, through the
// callback it was given.
void ShellViewModel::refreshSystemDiskSpace() {
    frame_.refreshSystemDiskSpace(*container_->taskPool, container_->home.path());
}

bool ShellViewModel::hasReviewFriction() const {
    // Files and folders have separate flags in the duplicates slice, for preview and removal
    // alike, so four are asked. A scan does not count. A new kind of removal has to be added here,
    // or a review prompt could appear during it.
    return cleanup_.isCleanupRunning() || uninstaller_.isAppUninstallDryRunRunning() ||
           uninstaller_.isAppUninstallApplyRunning() ||
           duplicates_->isDuplicateApplyPreviewRunning() ||
           duplicates_->isDuplicateApplyRunning() ||
           duplicates_->isDuplicateFolderApplyPreviewRunning() ||
           duplicates_->isDuplicateFolderApplyRunning();
}

void ShellViewModel::trackAnalytics(AnalyticsEvent event,
                                    const AnalyticsTrackedProperties& properties) {
    // Tracking comes before the sync, so the settings' copy takes in this event too. The closures
    // from analyticsTrackerOf end up here.
    container_->analytics->track(event, properties);
    settings_.syncAnalyticsDiagnostics();
}

void ShellViewModel::stopTasks() {
    // The start-up tasks write to the slices, so they are stopped before the slices' own tasks.
    bootstrap_->stopTasks();
    // The frame has no single stop call: disk space, benchmark and probes are stopped one by one,
    // so a new kind of frame task needs its own line.
    frame_.stopSystemDiskSpaceRefreshTask();
    frame_.stopBenchmarkTask();
    frame_.stopProbeTasks();
    scan_.stopTasks();
    cleanup_.stopTasks();
    duplicates_->stopTasks();
    uninstaller_.stopTasks();
    devCleanup_.stopTasks();
    reports_.stopTasks();
}

} // namespace kelvane

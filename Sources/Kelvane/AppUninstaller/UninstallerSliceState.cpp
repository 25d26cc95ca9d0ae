/*
 * Builds the uninstaller slice from its dependencies, connects its signals and timers, and
 * provides the state setters, log helpers and task handling that the other methods rely on.
 * Several setters have follow-up effects: a new target mode runs its handler, and a changed
 * caution choice withdraws the acknowledgement. Changes to the plan, the excluded paths or the
 * caution choice all advance one selection revision. Tasks started through runInBackground are
 * kept in a list, so that the destructor can cancel them and wait for them while the members they
 * use still exist.
 */
#include "ActionsEngine/ElevatedRemoving.h"
#include "AppUninstaller/AppBundleMetadata.h"
#include "AppUninstaller/AppUninstallerProviding.h"
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/FolderPicker.h"
#include "Platform/RunningApplications.h"
#include "Platform/SystemSettingsOpener.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace kelvane {

namespace {

// Gives no value both when the metadata cannot be read and when it has no such key. The
// constructor passes this function to the default process reader.
std::optional<std::string> bundleIdentifierOf(const std::string& bundlePath) {
    const std::optional<BundleMetadata> metadata = readBundleMetadata(bundlePath);
    if (!metadata)
        return std::nullopt;
    const auto found = metadata->plist.find("CFBundleIdentifier");
    if (found == metadata->plist.end())
        return std::nullopt;
    return found->second;
}

} // namespace

// The settings opener and the running applications reader are optional and get a default when
// absent. That default reader copies processInfoRoot, which is later moved into a member. Members
// are initialised in the order of their declaration, so runningApplications_ must stay declared
// ahead of processInfoRoot_, or the reader would get a moved-from value.
UninstallerSlice::UninstallerSlice(Dependencies dependencies, Peers peers, QObject* parent)
    : QObject(parent), peers_(std::move(peers)), localization_(dependencies.localization),
      permissions_(std::move(dependencies.permissions)),
      home_(standardizedFilePath(dependencies.home)), taskPool_(std::move(dependencies.taskPool)),
      actions_(std::move(dependencies.actions)),
      appUninstaller_(std::move(dependencies.appUninstaller)),
      settings_(std::move(dependencies.settings)),
      folderPicker_(std::move(dependencies.folderPicker)), now_(std::move(dependencies.now)),
      crashReporting_(dependencies.crashReporting),
      settingsOpener_(dependencies.settingsOpener ? std::move(dependencies.settingsOpener)
                                                  : std::make_shared<LinuxSystemSettingsOpener>()),
      runningApplications_(dependencies.runningApplications
                               ? std::move(dependencies.runningApplications)
                               : std::make_shared<const ProcRunningApplications>(
                                     bundleIdentifierOf, dependencies.processInfoRoot)),
      elevatedRemover_(std::move(dependencies.elevatedRemover)),
      copyToClipboard_(std::move(dependencies.copyToClipboard)),
      processInfoRoot_(std::move(dependencies.processInfoRoot)),
      osReleasePath_(std::move(dependencies.osReleasePath)),
      openUrl_(std::move(dependencies.openUrl)),
      monotonicNow_(std::move(dependencies.monotonicNow)) {
    setAppUninstallStatusMessage([this] {
        return QString::fromStdString(localizedText("app_uninstaller.status.select_app",
                                                    "Select an app to build an uninstall plan."));
    });
    // First, so that everything following a new plan reads whether its application runs.
    connect(this, &UninstallerSlice::currentAppUninstallPlanChanged, this,
            &UninstallerSlice::watchCurrentPlanAppRunning);
    refreshInstalledAppListOnChange();
    followPlanActionInputs();
    // Connecting does not start the timers. The first starts with a running copies scope, the
    // second with a plan.
    QObject::connect(&runningCopiesTimer_, &QTimer::timeout, this,
                     &UninstallerSlice::readAppUninstallRunningCopies);
    QObject::connect(&planAppRunningTimer_, &QTimer::timeout, this,
                     &UninstallerSlice::readCurrentPlanAppRunning);
    // Slots run in the order they were connected, so on a new plan the running state is already
    // read when the revision advances.
    for (auto changed : {&UninstallerSlice::currentAppUninstallPlanChanged,
                         &UninstallerSlice::appUninstallExcludedPathsChanged,
                         &UninstallerSlice::appUninstallIncludeCautionPathsChanged})
        connect(this, changed, this, &UninstallerSlice::advanceAppUninstallSelectionRevision);
}

// The number is raised before the signal, so listeners read the new value. One user step can
// advance it more than once: clearing the review state signals the excluded paths and, if caution
// paths were included, that change too.
void UninstallerSlice::advanceAppUninstallSelectionRevision() {
    ++appUninstallSelectionRevision_;
    Q_EMIT appUninstallSelectionRevisionChanged();
}

// Background tasks capture this object, so they must have ended before its members are destroyed.
UninstallerSlice::~UninstallerSlice() {
    stopTasks();
}

void UninstallerSlice::setAppUninstallTargetMode(AppUninstallTargetMode mode) {
    if (appUninstallTargetMode_ == mode)
        return;
    appUninstallTargetMode_ = mode;
    Q_EMIT appUninstallTargetModeChanged();
    // Runs after the mode is stored and announced, so the handler already works with the new mode.
    handleAppUninstallTargetModeChange();
}

void UninstallerSlice::setAppUninstallIncludeCautionPaths(bool include) {
    if (appUninstallIncludeCautionPaths_ == include)
        return;
    appUninstallIncludeCautionPaths_ = include;
    Q_EMIT appUninstallIncludeCautionPathsChanged();
    // An acknowledgement holds for one choice only. Switching in either direction withdraws it.
    setAppUninstallCautionAcknowledged(false);
}

// Signals even if the new plan equals the old one, so a caller that wants no needless signal must
// compare first, as adoptMeasuredPlanSizes does. An empty value clears the plan.
void UninstallerSlice::setCurrentAppUninstallPlan(std::optional<AppUninstallPlan> plan) {
    currentAppUninstallPlan_ = std::move(plan);
    Q_EMIT currentAppUninstallPlanChanged();
}

void UninstallerSlice::setAppUninstallDryRunResult(std::optional<CleanupResult> result) {
    appUninstallDryRunResult_ = std::move(result);
    Q_EMIT appUninstallDryRunResultChanged();
}

// Tasks already running hold their own shared reference to the previous context, so replacing it
// here does not take it away from them.
void UninstallerSlice::setAppInventoryContext(std::shared_ptr<const AppInventoryContext> context) {
    appInventoryContext_ = std::move(context);
}

void UninstallerSlice::appInventorySelectedPathsDidSet(const std::vector<std::string>& paths) {
    appInventorySelectedPathList_.setTextsFromUtf8(paths);
}

// The views redraw the review area on these notifications, so a reset notifies even when the
// collections were already empty.
void UninstallerSlice::clearAppUninstallPlanReviewState() {
    appUninstallExcludedPaths_.clear();
    Q_EMIT appUninstallExcludedPathsChanged();
    setAppUninstallIncludeCautionPaths(false);
    // Needed besides the call above, which returns early if caution paths were already excluded
    // and then leaves the acknowledgement as it was.
    setAppUninstallCautionAcknowledged(false);
    setAppUninstallDryRunResult(std::nullopt);
    appUninstallLastDryRunCandidatePaths_.clear();
    Q_EMIT appUninstallLastDryRunCandidatePathsChanged();
    appUninstallLastAttemptedApplyPaths_.clear();
    Q_EMIT appUninstallLastAttemptedApplyPathsChanged();
    setAppUninstallErrorMessages({});
    setAppUninstallCompletionState(std::nullopt);
    clearAppUninstallPermissionDenial(false);
}

// With true, the partial success state outlives the denial. The full review reset passes false and
// clears it too.
void UninstallerSlice::clearAppUninstallPermissionDenial(bool preservingPartialSuccess) {
    setAppUninstallRetryAction(std::nullopt);
    appUninstallLastPermissionDeniedPaths_.clear();
    Q_EMIT appUninstallLastPermissionDeniedPathsChanged();
    setAppUninstallDidRefreshAfterSettingsReturn(false);
    if (!preservingPartialSuccess)
        setAppUninstallPartialSuccessState(std::nullopt);
}

void UninstallerSlice::recordAppUninstallPermissionDenial(
    const std::vector<std::string>& paths, std::optional<AppUninstallRetryAction> retryAction) {
    setAppUninstallPartialSuccessState(std::nullopt);
    std::vector<std::string> unique = paths;
    // Sorting must come first, because unique removes only neighbouring duplicates. The paths b,
    // a, b become a, b, b and then a, b.
    std::ranges::sort(unique);
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    setAppUninstallLastPermissionDeniedPaths(unique);
    setAppUninstallRetryAction(retryAction);
    setAppUninstallDidRefreshAfterSettingsReturn(false);
    // Comes last, when the denied paths and the retry action of this denial are already in place.
    updateAppUninstallAccessState();
}

void UninstallerSlice::log(std::string_view message) const {
    // Keeps the stamp short by dropping all but the last four whole digits: 812345678.25 is
    // printed as 5678.250. Stamps start again from zero after 10,000 seconds, a little under three
    // hours.
    const double seconds = std::fmod(absoluteTimeNow(), 10'000.0);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
    std::cout << "[ShellVM.Uninstaller " << stamp << "] " << message << std::endl;
}

std::string UninstallerSlice::shortRequestID(const std::optional<UUID>& requestID) {
    if (!requestID)
        return "nil";
    return requestID->uuidString().substr(0, 8);
}

// Keeps the end of the identifier, as app identifiers here are bundle paths and their last part
// tells them apart. Of 40 bytes the last 30 remain, while shorter text is returned whole.
std::string UninstallerSlice::shortAppID(std::string_view appID) {
    constexpr std::size_t shown = 30;
    return std::string(appID.size() > shown ? appID.substr(appID.size() - shown) : appID);
}

std::string UninstallerSlice::formattedMilliseconds(double milliseconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1fms", milliseconds);
    return text;
}

double UninstallerSlice::absoluteTimeNow() const {
    return Date::now().secondsSinceReferenceDate();
}

std::string UninstallerSlice::localizedText(std::string_view key, std::string_view english) const {
    return localization_.localizedString(key, english);
}

const AppUninstallerProviding& UninstallerSlice::engine() const {
    return *appUninstaller_;
}

// The client pointer may be null, so it is tested before isEnabled is called on it. The peer's
// setting and the client must both agree.
bool UninstallerSlice::isCrashReportingOn() const {
    return crashReporting_ && peers_.crashReportingEnabled() && crashReporting_->isEnabled();
}

// Starts a task and records it for stopTasks. Finished handles are dropped on each call, so the
// list does not grow with every timer read.
TaskHandle<> UninstallerSlice::runInBackground(std::function<void(std::stop_token)> task) {
    forgetFinishedTasks();
    TaskHandle<> handle = taskPool_->submit(std::move(task));
    // The list and the caller hold separate handles to the same task. A caller that resets its own
    // handle neither stops the task nor hides it from stopTasks.
    backgroundTasks_.push_back(handle);
    return handle;
}

void UninstallerSlice::forgetFinishedTasks() {
    std::erase_if(backgroundTasks_, [](const TaskHandle<>& task) { return task.isFinished(); });
}

// Requests the stop without waiting for it. The handle is empty afterwards, even though the task
// may still be winding down.
void UninstallerSlice::cancelTask(std::optional<TaskHandle<>>& task) {
    if (task)
        task->cancel();
    task.reset();
}

void UninstallerSlice::stopTasks() {
    // The timers stop first, so that they cannot start further reads while the tasks are being
    // ended.
    quitPollTimer_.stop();
    runningCopiesTimer_.stop();
    planAppRunningTimer_.stop();
    // All tasks are cancelled before the first wait, so they wind down side by side and not one
    // after another.
    for (TaskHandle<>& task : backgroundTasks_)
        task.cancel();
    for (TaskHandle<>& task : backgroundTasks_)
        task.wait();
    backgroundTasks_.clear();
    // Empties the named handles as well, so that tests for a pending pass, such as those that end
    // the sizing banner, no longer find one.
    for (std::optional<TaskHandle<>>* task :
         {&appInventoryRefreshTask_, &appInventorySizeTask_, &appInventoryFootprintTask_,
          &removedAppInventoryTask_, &appUninstallAccessRefreshTask_, &appUninstallPlanTask_})
        task->reset();
}

} // namespace kelvane

/*
 * Holds the per-profile state of the developer cleanup slice: detections, readiness, selections,
 * dry-run results and messages. A new detection list leads to a rebuilt id index and a recomputed
 * reclaimable total, while a readiness change recomputes the total alone. Readiness and message
 * edits are made on a copy that then goes through a setter. Much of the displayed text is stored
 * beside a recipe that can produce it again, so it can be reworded later. Background work is
 * tracked by handles, which the destructor cancels and waits for.
 */
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

// A profile with no entry counts as ready, so an empty map makes every profile ready. Only a
// stored state other than ready gives false.
bool DevCleanupSlice::isDevProfileReady(DevProfileID id) const {
    const auto found = devProfileReadinessStates_.find(id);
    return found == devProfileReadinessStates_.end() ||
           found->second == DevProfileReadinessState::ready;
}

// A profile without an entry is judged as if it were ready, through the default in
// devProfileReadinessState.
bool DevCleanupSlice::canStartDevProfileWork(DevProfileID id) const {
    return hasMeasuredSize(devProfileReadinessState(id));
}

DevProfileReadinessState DevCleanupSlice::devProfileReadinessState(DevProfileID id) const {
    const auto found = devProfileReadinessStates_.find(id);
    return found == devProfileReadinessStates_.end() ? DevProfileReadinessState::ready
                                                     : found->second;
}

// Paths that standardize to the same string collapse into one, so the result can be smaller than
// the input, and it comes out sorted rather than in input order.
std::set<std::string>
DevCleanupSlice::standardizedFilePaths(const std::vector<std::string>& paths) {
    std::set<std::string> standardized;
    for (const std::string& path : paths)
        standardized.insert(standardizedFilePath(path));
    return standardized;
}

// Takes over the dependencies, standardizes home once so later uses share one form, and creates a
// ContainerRuntimeCLI of its own when none was supplied.
DevCleanupSlice::DevCleanupSlice(Dependencies dependencies, Peers peers, QObject* parent)
    : QObject(parent), peers_(std::move(peers)), localization_(dependencies.localization),
      taskPool_(dependencies.taskPool), actions_(std::move(dependencies.actions)),
      devProfiles_(std::move(dependencies.devProfiles)),
      permissions_(std::move(dependencies.permissions)),
      home_(standardizedFilePath(dependencies.home)),
      folderPicker_(std::move(dependencies.folderPicker)), now_(std::move(dependencies.now)),
      crashReporting_(dependencies.crashReporting),
      dockerEstimate_(std::move(dependencies.dockerEstimate)),
      containerCLI_(dependencies.containerCLI ? std::move(dependencies.containerCLI)
                                              : std::make_shared<const ContainerRuntimeCLI>()) {
    // Single shot, so one start of the timer leads to one refresh rather than a repeating series.
    bootstrapDevProfilesRefreshTimer_.setSingleShot(true);
    connect(&bootstrapDevProfilesRefreshTimer_, &QTimer::timeout, this,
            &DevCleanupSlice::runBootstrapDevProfilesRefresh);
    connectGuidedReview();
    // A line removed from the map stays removed; a profile's next line brings its own recipe.
    wordedTexts_.keep<DevProfileTexts>(
        &devProfileStatusMessages_, [this] { return rewordedStatusMessages(); },
        [this](const DevProfileTexts& messages) { setDevProfileStatusMessages(messages); });
    wordedTexts_.keep<DevProfileTextLists>(
        &devProfileErrorMessages_, [this] { return rewordedErrorMessages(); },
        [this](const DevProfileTextLists& messages) { setDevProfileErrorMessages(messages); });
}

// Tasks are stopped in the destructor body because the members are still alive there; they are
// destroyed right after it.
DevCleanupSlice::~DevCleanupSlice() {
    stopTasks();
}

// The map is stored before the signal goes out, so a directly connected slot reads the new
// results. The signal is emitted even when the results equal the old ones.
void DevCleanupSlice::setDevProfileDryRunResults(std::map<DevProfileID, CleanupResult> results) {
    devProfileDryRunResults_ = std::move(results);
    Q_EMIT devProfileDryRunResultsChanged();
}

// The pointer refers into devProfileDetections_, so it must not be kept across a change of that
// vector. Null means the profile has no detection.
const DevProfileDetection* DevCleanupSlice::devProfileDetection(DevProfileID id) const {
    const auto found = devProfileDetectionIndex_.find(id);
    if (found == devProfileDetectionIndex_.end() || found->second >= devProfileDetections_.size())
        return nullptr;
    const DevProfileDetection& detection = devProfileDetections_[found->second];
    // Together with the range check above, the id comparison makes an index that lags behind the
    // vector give null instead of another profile's detection.
    return detection.profile.id == id ? &detection : nullptr;
}

// A stored selection wins even when it is empty, which keeps "nothing selected" distinct from
// "never chosen". Without a stored entry, every removal path of every item counts as selected.
std::set<std::string> DevCleanupSlice::effectiveDevProfileSelection(
    DevProfileID id, const std::vector<DevProfileGuidedReviewItem>& items) const {
    if (const auto found = devProfileSelectedPaths_.find(id);
        found != devProfileSelectedPaths_.end())
        return found->second;
    std::set<std::string> selection;
    for (const DevProfileGuidedReviewItem& item : items) {
        for (const std::string& path : item.removalPaths)
            selection.insert(standardizedFilePath(path));
    }
    return selection;
}

// Turns the selection into the list of paths to remove, in item order and without duplicates. The
// selection is matched by standardized path, so a path from the items is standardized before it is
// looked up.
std::vector<std::string> DevCleanupSlice::selectedGuidedRemovalPaths(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection)
        return {};
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    // Without guided items there is nothing to choose between, so all detected paths are returned
    // just as the detection holds them, not standardized.
    if (items.empty())
        return detection->existingPaths;
    const std::set<std::string> selection = effectiveDevProfileSelection(id, items);
    if (selection.empty())
        return {};
    std::vector<std::string> paths;
    std::set<std::string> appended;
    for (const DevProfileGuidedReviewItem& item : items) {
        std::vector<std::string> standardized;
        for (const std::string& path : item.removalPaths)
            standardized.push_back(standardizedFilePath(path));
        // An item is taken whole or not at all. With items {A, B} and {C} and a selection of A and
        // C, the first is skipped because B is missing, and the result is C alone. An item without
        // paths is skipped too, since all_of would be true for it.
        if (standardized.empty() ||
            !std::all_of(standardized.begin(), standardized.end(),
                         [&](const std::string& path) { return selection.contains(path); }))
            continue;
        for (std::string& path : standardized) {
            // Two items may share a path; the set lets only its first occurrence through. It
            // stores its own copy, so moving the string afterwards is fine.
            if (appended.insert(path).second)
                paths.push_back(std::move(path));
        }
    }
    return paths;
}

int DevCleanupSlice::measuredDevProfileCount() const {
    return static_cast<int>(std::count_if(devProfileDetections_.begin(),
                                          devProfileDetections_.end(),
                                          [&](const DevProfileDetection& detection) {
                                              return isDevProfileReady(detection.profile.id);
                                          }));
}

// Must run after each change of the vector, since positions shift. If an id occurs twice, the
// later position wins.
void DevCleanupSlice::rebuildDevProfileDetectionIndex() {
    devProfileDetectionIndex_.clear();
    for (std::size_t position = 0; position < devProfileDetections_.size(); ++position)
        devProfileDetectionIndex_[devProfileDetections_[position].profile.id] = position;
}

// Sums the estimates of profiles that are safe, enabled, ready and have at least one existing path
// and one byte. Ready estimates of 300 and 200 bytes plus an empty one give a total of 500 and a
// count of 2.
std::optional<DevCleanupReclaimableStatus>
DevCleanupSlice::computeDevCleanupReclaimableStatus() const {
    std::int64_t total = 0;
    std::int64_t count = 0;
    for (const DevProfileDetection& detection : devProfileDetections_) {
        if (detection.profile.risk != RiskLevel::safe || !detection.profile.cleanupEnabled ||
            detection.existingPaths.empty() || detection.estimatedBytes < 1 ||
            !isDevProfileReady(detection.profile.id))
            continue;
        // Held at the largest total rather than wrapping.
        total = detection.estimatedBytes > INT64_MAX - total ? INT64_MAX
                                                             : total + detection.estimatedBytes;
        ++count;
    }
    // Each counted profile adds at least one byte, so a total below 1 means that none qualified.
    // Callers then get no status rather than a zero one.
    if (total < 1)
        return std::nullopt;
    return DevCleanupReclaimableStatus{total, count};
}

// The index is rebuilt first, so code reacting to the new status can already look up profiles in
// the new list.
void DevCleanupSlice::devProfileDetectionsDidSet(const std::vector<DevProfileDetection>&) {
    rebuildDevProfileDetectionIndex();
    updateDevCleanupReclaimableStatus();
}

void DevCleanupSlice::devProfileReadinessStatesDidSet(const DevProfileReadinessStates&) {
    updateDevCleanupReclaimableStatus();
}

void DevCleanupSlice::updateDevCleanupReclaimableStatus() {
    setDevCleanupReclaimableStatus(computeDevCleanupReclaimableStatus());
}

// Changes one entry and leaves the other profiles' states as they are; the member itself changes
// only through the setter.
void DevCleanupSlice::setReadinessState(DevProfileID id, DevProfileReadinessState state) {
    DevProfileReadinessStates states = devProfileReadinessStates_;
    states[id] = state;
    setDevProfileReadinessStates(states);
}

// The recipe stays behind, which is harmless: rewording walks the messages, not the recipes, and
// setStatusMessage replaces the recipe.
void DevCleanupSlice::removeStatusMessage(DevProfileID id) {
    DevProfileTexts messages = devProfileStatusMessages_;
    messages.erase(id);
    setDevProfileStatusMessages(messages);
}

// The recipe is run for the current text before it is moved into the map, and it is stored before
// the setter runs, so a rewording triggered by the setter would already find the matching recipe.
void DevCleanupSlice::setStatusMessage(DevProfileID id, TextRecipe<std::string> message) {
    DevProfileTexts messages = devProfileStatusMessages_;
    messages[id] = message();
    statusMessageRecipes_.insert_or_assign(id, std::move(message));
    setDevProfileStatusMessages(messages);
}

void DevCleanupSlice::setErrorMessages(DevProfileID id,
                                       TextRecipe<std::vector<std::string>> messages) {
    DevProfileTextLists errors = devProfileErrorMessages_;
    errors[id] = messages();
    errorMessageRecipes_.insert_or_assign(id, std::move(messages));
    setDevProfileErrorMessages(errors);
}

// Leaves an empty list under the id, whereas removeErrorMessages drops the entry itself. The
// recipe has to go here, because the id is still in the map and the next rewording would bring the
// old lines back.
void DevCleanupSlice::clearErrorMessages(DevProfileID id) {
    DevProfileTextLists errors = devProfileErrorMessages_;
    errors[id] = {};
    errorMessageRecipes_.erase(id);
    setDevProfileErrorMessages(errors);
}

void DevCleanupSlice::removeErrorMessages(DevProfileID id) {
    DevProfileTextLists errors = devProfileErrorMessages_;
    errors.erase(id);
    errorMessageRecipes_.erase(id);
    setDevProfileErrorMessages(errors);
}

// Builds the lines afresh from their recipes without storing them. An entry that has no recipe,
// such as a cleared one, keeps its current lines.
DevProfileTextLists DevCleanupSlice::rewordedErrorMessages() const {
    DevProfileTextLists errors = devProfileErrorMessages_;
    for (auto& [id, lines] : errors)
        if (const auto recipe = errorMessageRecipes_.find(id); recipe != errorMessageRecipes_.end())
            lines = recipe->second();
    return errors;
}

DevProfileTexts DevCleanupSlice::rewordedStatusMessages() const {
    DevProfileTexts messages = devProfileStatusMessages_;
    for (auto& [id, text] : messages)
        if (const auto recipe = statusMessageRecipes_.find(id);
            recipe != statusMessageRecipes_.end())
            text = recipe->second();
    return messages;
}

QString DevCleanupSlice::dockerCleanupPresetTitle(DockerCleanupPreset preset) const {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return QString::fromStdString(
            localizedText("dev_cleanup.docker.preset.conservative", "Conservative"));
    case DockerCleanupPreset::balanced:
        return QString::fromStdString(
            localizedText("dev_cleanup.docker.preset.balanced", "Balanced"));
    case DockerCleanupPreset::aggressive:
        return QString::fromStdString(
            localizedText("dev_cleanup.docker.preset.aggressive", "Aggressive"));
    }
    // Reached only for a value outside the enumerators handled above, which then shows as an empty
    // string.
    return {};
}

QString DevCleanupSlice::dockerCleanupPresetSummary(DockerCleanupPreset preset) const {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return QString::fromStdString(
            localizedText("dev_cleanup.docker.preset.conservative.summary",
                          "Prunes build cache and unused networks only. Keeps images and "
                          "stopped containers."));
    case DockerCleanupPreset::balanced:
        return QString::fromStdString(
            localizedText("dev_cleanup.docker.preset.balanced.summary",
                          "Also prunes stopped containers and dangling images."));
    case DockerCleanupPreset::aggressive:
        return QString::fromStdString(localizedText(
            "dev_cleanup.docker.preset.aggressive.summary",
            "Prunes all unused images and cache. Highest reclaim, highest pull/rebuild cost."));
    }
    return {};
}

std::string DevCleanupSlice::localizedTitle(const DevProfile& profile) const {
    return localizedDevProfileTitle(localization_, profile);
}

// The recipe reads devProfileDetections_ each time it runs, so a later rewording gives the titles
// of the detections present at that moment, in their order.
void DevCleanupSlice::publishDetectedProfileTitles() {
    using Titles = std::vector<std::string>;
    TextRecipe<Titles> titles([this] {
        Titles words;
        for (const DevProfileDetection& detection : devProfileDetections_)
            words.push_back(localizedTitle(detection.profile));
        return words;
    });
    // The titles are set directly before the recipe is handed over, since it is moved from in the
    // next statement.
    detectedProfiles_.setTextsFromUtf8(titles());
    wordedTexts_.keep<Titles>(&detectedProfiles_, std::move(titles), [this](const Titles& words) {
        detectedProfiles_.setTextsFromUtf8(words);
    });
}

std::string DevCleanupSlice::localizedText(std::string_view key, std::string_view english) const {
    return localization_.localizedString(key, english);
}

// The plural form follows total, while the number put into the text is done. With done 2 and total
// 5, the wording is chosen for 5 and the number reads 2.
std::string DevCleanupSlice::countedItemsStatusText(std::string_view key, std::string_view english,
                                                    std::int64_t done, std::int64_t total,
                                                    std::int64_t bytes) const {
    const InterfaceLocale locale = localization_.interfaceLocale();
    return formatString(pluralText(localization_, key, english, total), locale,
                        groupedIntegerText(done, locale), fileByteCountFormatter(bytes, locale));
}

// Finished handles are dropped on each call, which keeps the list from growing with every task
// ever started. The list keeps its own handle beside the returned one, so stopTasks can reach the
// task even if the caller discards the result.
TaskHandle<> DevCleanupSlice::runInBackground(std::function<void(std::stop_token)> task) {
    forgetFinishedTasks();
    TaskHandle<> handle = taskPool_.submit(std::move(task));
    backgroundTasks_.push_back(handle);
    return handle;
}

void DevCleanupSlice::forgetFinishedTasks() {
    std::erase_if(backgroundTasks_, [](const TaskHandle<>& task) { return task.isFinished(); });
}

// Blocks until the tracked tasks have ended. The timer is stopped first, so it cannot start a new
// refresh while the others are being waited for.
void DevCleanupSlice::stopTasks() {
    bootstrapDevProfilesRefreshTimer_.stop();
    for (std::optional<TaskHandle<>>* task :
         {&devProfilesRefreshTask_, &devCleanupAccessRefreshTask_, &permissionsRefreshTask_}) {
        if (*task) {
            (*task)->cancel();
            (*task)->wait();
            task->reset();
        }
    }
    for (TaskHandle<>& task : backgroundTasks_) {
        // Cancelling comes before waiting, so a task that watches its stop token can end early
        // instead of holding up the wait for its full run.
        task.cancel();
        task.wait();
    }
    backgroundTasks_.clear();
}

} // namespace kelvane

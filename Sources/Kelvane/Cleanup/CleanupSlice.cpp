/*
 * Keeps the list of items collected for cleanup, moves them to the Trash or deletes them, and
 * offers an undo for moves. A cleanup or undo checks its preconditions, sets isCleanupRunning_,
 * does the file work on a pool thread and posts the result back to the main thread, where the
 * handlers clear the flag and update lists, history, totals and texts. Both share that one flag,
 * so neither starts while the other runs. Changes to the stored history form a chain in which each
 * waits for the one before. Status and error texts are handed over as functions that word them,
 * not as finished strings.
 */
#include "Kelvane/Cleanup/CleanupSlice.h"

#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/OperationLogStore.h"
#include "Analytics/AnalyticsService.h"
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/Cleanup/CleanupGuardrail.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/Core/ByteTotals.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/DiskMapExpansion.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/ItemRevealer.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>

namespace kelvane {
namespace {

// Tag given for changes made by toggling, removing or clearing, where no caller names a source.
constexpr std::string_view selectionSourceTag = "selection";

// Where added items came from, worded to follow "Added 3 items"; the tag itself is analytics'.
std::string collectorSourceText(LocalizationLookup& lookup, std::string_view sourceTag) {
    // The wording goes by the analytics source, not by the raw tag, so tags that map to the same
    // source read the same. A source other than the two tested here is worded as a selection.
    const std::string source = collectorAnalyticsSource(sourceTag);
    if (source == "largest")
        return lookup.localizedString("collector.source.large_files", "from Large Files");
    if (source == "drag_and_drop")
        return lookup.localizedString("collector.source.drag_and_drop", "by drag and drop");
    return lookup.localizedString("collector.source.selection", "from the selection");
}

// Gives no value for an empty history, which also keeps std::ranges::max from being called on an
// empty range, where its result is undefined.
std::optional<Date> newestTimestamp(const std::vector<OperationLogEntry>& history) {
    if (history.empty())
        return std::nullopt;
    return std::ranges::max(history, {}, &OperationLogEntry::timestamp).timestamp;
}

} // namespace

// Submits a task and keeps its handle so that stopTasks can wait for it. Handles of finished tasks
// are dropped at each submission, or the list would grow for as long as the object lives. The new
// handle goes to the back, and changeOperationLog relies on finding it there.
template <typename Task>
void CleanupSlice::runInBackground(Task&& task) {
    std::erase_if(backgroundTasks_, [](const TaskHandle<>& handle) { return handle.isFinished(); });
    backgroundTasks_.push_back(taskPool_->submit(std::forward<Task>(task)));
}

// An undo's change of an entry must find the entry its move appended.
template <typename Change>
void CleanupSlice::changeOperationLog(Change change, std::string_view failureKey,
                                      std::string_view failureEnglish) {
    // The handle of the preceding change is copied into the task, so replacing
    // lastOperationLogChange_ below does not affect what this task waits for. The two string views
    // are used after this call has returned, so they must refer to text that outlives the task,
    // such as the literals passed in this code.
    runInBackground([this, store = operationLogStore_, previous = lastOperationLogChange_,
                     change = std::move(change), failureKey, failureEnglish](std::stop_token) {
        // The wait takes place on the pool thread, so the caller is not held up. With an append, a
        // replace and a clear submitted in that order, the replace waits for the append and the
        // clear for the replace.
        if (previous)
            previous->wait();
        reportOperationLogFailure(change(*store), failureKey, failureEnglish);
    });
    // Becomes what the next change waits for. Without this step two changes submitted close
    // together could reach the store in either order.
    lastOperationLogChange_ = backgroundTasks_.back();
}

// For changes that save something: a failure is reported with the wording for saving, whereas
// clearCleanupHistory brings its own.
template <typename Change>
void CleanupSlice::saveOperationLogChange(Change change) {
    changeOperationLog(std::move(change), "cleanup.history.save_failed",
                       "Cleanup history could not be saved: %@");
}

CleanupSlice::CleanupSlice(Dependencies dependencies, Peers peers, QObject* parent)
    : QObject(parent), localization_(dependencies.localization),
      taskPool_(std::move(dependencies.taskPool)), actions_(std::move(dependencies.actions)),
      operationLogStore_(std::move(dependencies.operationLogStore)),
      homePath_(std::move(dependencies.homePath)), peers_(std::move(peers)),
      track_(std::move(dependencies.track)), now_(std::move(dependencies.now)),
      trash_(std::move(dependencies.trash)), itemRevealer_(std::move(dependencies.itemRevealer)),
      printLine_(std::move(dependencies.printLine)) {
    setCleanupStatusMessage([this] { return collectorStatusText(); });
    undoCountdownTimer_.setInterval(undoCountdownTickMilliseconds);
    connect(&undoCountdownTimer_, &QTimer::timeout, this, &CleanupSlice::tickUndoCountdown);
    // The byte total is derived from the model through these signals, so methods that call
    // setNodes do not update it themselves. trackCollectorUpdated reads the total and is therefore
    // called after setNodes.
    connect(&collectorNodes_, &FileNodeListModel::rowsInserted, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::rowsRemoved, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::dataChanged, this,
            &CleanupSlice::updateCollectorTotalBytes);
}

CleanupSlice::~CleanupSlice() {
    // Background tasks capture this, so they must have ended before the members they use are
    // destroyed.
    stopTasks();
}

// Zero when there is no offer, as for undoMovedBytes.
qint64 CleanupSlice::undoMovedItemsCount() const {
    return undoMoveToast_ ? undoMoveToast_->movedItemsCount : 0;
}

qint64 CleanupSlice::undoMovedBytes() const {
    return undoMoveToast_ ? undoMoveToast_->movedBytes : 0;
}

void CleanupSlice::updateCollectorTotalBytes() {
    const qint64 total = outermostNodesByteTotal(collectorNodes_.nodes());
    // The signal is emitted for a changed total only, although one change of the list may bring
    // several model signals.
    if (total == collectorTotalBytes_)
        return;
    collectorTotalBytes_ = total;
    Q_EMIT collectorTotalBytesChanged();
}

// Appends the nodes whose paths are not yet collected and returns how many were added. Returns 0
// when no usable node was given or when the collector already holds them all; in both cases the
// list stays as it was and no analytics event is sent, but the status text is set.
qint64 CleanupSlice::addNodesToCollector(const std::vector<FileNode>& nodes,
                                         const QString& sourceTag) {
    std::vector<FileNode> candidates = uniqueNodesByPath(nodes);
    // A node without a path could not be cleaned or told apart from another, since paths identify
    // items throughout this class.
    std::erase_if(candidates, [](const FileNode& node) { return node.path.empty(); });
    if (candidates.empty()) {
        setCleanupStatusMessage([this] { return collectorStatusText(); });
        return 0;
    }
    // The set holds views into the strings of the model's nodes, not copies. It must not be used
    // once setNodes below has replaced the list.
    std::unordered_set<std::string_view> collectedPaths;
    for (const FileNode& node : collectorNodes_.nodes())
        collectedPaths.insert(node.path);
    std::vector<FileNode> added;
    // Only an equal path counts as already collected. With /a in the collector, a single candidate
    // /a/b is still added.
    for (FileNode& candidate : candidates)
        if (!collectedPaths.contains(candidate.path))
            added.push_back(std::move(candidate));
    if (added.empty()) {
        setCleanupStatusMessage([this, count = static_cast<std::int64_t>(candidates.size())] {
            return pluralText(localization_, "collector.status.already_contains_selected",
                              "{count, plural, =1 {Collector already contains the selected item.} "
                              "other {Collector already contains the selected items.}}",
                              count);
        });
        return 0;
    }
    const auto addedCount = static_cast<std::int64_t>(added.size());
    // Moving nodes out of candidates leaves its size unchanged, so it still counts the moved ones.
    // With five candidates of which two are already collected, addedCount is 3 and skipped is 2.
    // Nodes dropped by the two filters at the top are in neither number.
    const auto skipped = static_cast<std::int64_t>(candidates.size()) - addedCount;
    std::vector<FileNode> next = collectorNodes_.nodes();
    next.insert(next.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
    collectorNodes_.setNodes(std::move(next));
    // Comes after setNodes because the event reports the count and bytes of the list as it now
    // stands.
    trackCollectorUpdated("add", sourceTag);

    const std::string tag = sourceTag.toStdString();
    if (skipped < 1)
        setCleanupStatusMessage([=, this] {
            return QString::fromStdString(formatString(
                pluralText(localization_, "collector.status.added",
                           "Added {count, plural, =1 {# item} other {# items}} %@.", addedCount),
                localization_.interfaceLocale(), collectorSourceText(localization_, tag)));
        });
    else
        setCleanupStatusMessage([=, this] {
            return QString::fromStdString(formatString(
                pluralText(localization_, "collector.status.added_with_duplicates",
                           "Added {added, plural, =1 {# item} other {# items}} %@. Skipped "
                           "{skipped, plural, =1 {# duplicate} other {# duplicates}}.",
                           {{"added", addedCount}, {"skipped", skipped}}),
                localization_.interfaceLocale(), collectorSourceText(localization_, tag)));
        });
    return addedCount;
}

// Adds the node if its path is not collected and removes it if it is. Either way the status text
// and analytics are taken care of, by addNodesToCollector in the first case and here in the
// second.
void CleanupSlice::toggleCollector(const FileNode& node) {
    const std::vector<FileNode>& collected = collectorNodes_.nodes();
    const auto found = std::find_if(collected.begin(), collected.end(),
                                    [&](const FileNode& item) { return item.path == node.path; });
    if (found == collected.end()) {
        addNodesToCollector({node}, QString::fromUtf8(selectionSourceTag));
        return;
    }
    std::vector<FileNode> remaining = collected;
    // The position found in the model's list is applied to the copy, which has the same order. An
    // iterator into one vector cannot be used to erase from the other.
    remaining.erase(remaining.begin() + (found - collected.begin()));
    collectorNodes_.setNodes(std::move(remaining));
    trackCollectorUpdated("remove", QString::fromUtf8(selectionSourceTag));
    setCleanupStatusMessage([this] { return collectorStatusText(); });
}

void CleanupSlice::removeFromCollector(const std::string& removedPath) {
    std::vector<FileNode> remaining = collectorNodes_.nodes();
    const auto removed =
        std::erase_if(remaining, [&](const FileNode& node) { return node.path == removedPath; });
    // A path that is not collected changes neither the list nor the analytics, but the status text
    // is still set to the collector's present state.
    if (removed > 0) {
        collectorNodes_.setNodes(std::move(remaining));
        trackCollectorUpdated("remove", QString::fromUtf8(selectionSourceTag));
    }
    setCleanupStatusMessage([this] { return collectorStatusText(); });
}

void CleanupSlice::clearCollector() {
    // Read before the list is emptied, so that clearing an empty collector sends no event. When
    // the event is sent, the list is already empty and its count is 0.
    const bool hadItems = !collectorNodes_.nodes().empty();
    collectorNodes_.setNodes({});
    if (hadItems)
        trackCollectorUpdated("clear", QString::fromUtf8(selectionSourceTag));
    setCleanupStatusMessage(
        [=, this] { return localizedText("collector.status.empty", "Collector is empty."); });
}

// Unlike clearCollector, this sends no analytics event, and it also withdraws error lines, the
// fallback for opening the Trash and the undo offer, since they belong to the scan being replaced.
void CleanupSlice::resetCollectorForNewScan() {
    collectorNodes_.setNodes({});
    setCleanupStatusMessage(
        [=, this] { return localizedText("collector.status.empty", "Collector is empty."); });
    clearErrorLines();
    setShowUndoFallbackOpenTrash(false);
    clearUndoMoveToast();
}

void CleanupSlice::trackCollectorUpdated(std::string_view action, const QString& sourceTag) {
    // Tracking is optional: without a callback the event is not built at all.
    if (!track_)
        return;
    const auto count = static_cast<std::int64_t>(collectorNodes_.nodes().size());
    // Count and bytes go out as buckets, not as exact values.
    track_(AnalyticsEvent::collectorUpdated,
           {{AnalyticsPropertyKey::surface, collectorAnalyticsSource(sourceTag.toStdString())},
            {AnalyticsPropertyKey::action, std::string(action)},
            {AnalyticsPropertyKey::targetCountBucket, AnalyticsService::countBucket(count)},
            {AnalyticsPropertyKey::reclaimBytesBucket,
             AnalyticsService::bytesBucket(collectorTotalBytes_)}});
}

// Reads the list at the moment it is run, so a status function that calls it words the collector
// as it is then, not as it was when the message was set.
QString CleanupSlice::collectorStatusText() {
    const std::vector<FileNode>& collected = collectorNodes_.nodes();
    if (collected.empty())
        return localizedText("collector.status.empty", "Collector is empty.");
    return QString::fromStdString(
        pluralText(localization_, "collector.status.has_items",
                   "Collector has {count, plural, =1 {# item} other {# items}}.",
                   static_cast<std::int64_t>(collected.size())));
}

std::optional<CleanupGuardrailBlock>
CleanupSlice::cleanupGuardrailBlock(const std::vector<FileNode>& targets,
                                    bool isCollectorCleanup) const {
    return cleanupGuardrailBlockOf(targets, isCollectorCleanup, homePath_, localization_);
}

// Returns true when cleanup may go ahead. On a block it removes the lines of an earlier failure,
// so that they are not taken for the cause, and shows the guardrail's message in their place.
bool CleanupSlice::checkCleanupGuardrail(const std::vector<FileNode>& targets,
                                         bool isCollectorCleanup) {
    const auto block = cleanupGuardrailBlock(targets, isCollectorCleanup);
    if (!block)
        return true;
    clearErrorLines();
    setCleanupStatusMessage([this, displayPath = block->displayPath, isCollectorCleanup] {
        return cleanupGuardrailMessage(localization_, displayPath, isCollectorCleanup);
    });
    return false;
}

// Both actions have the same preconditions.
bool CleanupSlice::canStartCollectorCleanup(CleanupActionKind /*action*/) {
    if (collectorNodes_.nodes().empty()) {
        setCleanupStatusMessage(
            [=, this] { return localizedText("collector.status.empty", "Collector is empty."); });
        return false;
    }
    // Refused without a message, so that the progress text of the running cleanup or undo stays in
    // place.
    if (isCleanupRunning_)
        return false;
    return checkCleanupGuardrail(collectorNodes_.nodes(), true);
}

// Starts a cleanup and returns before the files have been touched. The outcome reaches
// handleCleanupResult on the main thread. A call during another cleanup or an undo does nothing.
void CleanupSlice::applyCleanupAction(CleanupActionKind action,
                                      const std::vector<FileNode>& targets,
                                      bool isCollectorCleanup) {
    if (isCleanupRunning_)
        return;
    // Each path must be given to the engine once, and the attempted count in the texts is based on
    // this list.
    const std::vector<FileNode> uniqueTargets = uniqueNodesByPath(targets);
    if (uniqueTargets.empty()) {
        setCleanupStatusMessage([=, this] {
            return localizedText("common.select_at_least_one_item", "Select at least one item.");
        });
        clearErrorLines();
        return;
    }
    // The guardrail is checked here even if canStartCollectorCleanup has already done so, because
    // callers may come by another way, as isCollectorCleanup being false shows.
    if (!checkCleanupGuardrail(uniqueTargets, isCollectorCleanup))
        return;
    std::vector<std::string> paths;
    paths.reserve(uniqueTargets.size());
    for (const FileNode& target : uniqueTargets)
        paths.push_back(target.path);
    // Set before the task is submitted, so that a second call on this thread is refused from now
    // on, and not only once the task starts.
    setIsCleanupRunning(true);
    clearErrorLines();
    setShowUndoFallbackOpenTrash(false);
    setCleanupStatusMessage([this, action, count = static_cast<std::int64_t>(paths.size())] {
        const std::string actionTitle =
            action == CleanupActionKind::moveToTrash
                ? localization_.localizedString("cleanup.action.move_to_trash", "Move to Trash")
                : localization_.localizedString("cleanup.action.delete_permanently.lowercase",
                                                "Delete permanently");
        return formatString(pluralText(localization_, "cleanup.status.in_progress",
                                       "%@ in progress for {count, plural, =1 {# item} other "
                                       "{# items}}...",
                                       count),
                            localization_.interfaceLocale(), actionTitle);
    });
    // The task gets its own copies of what it needs, because the collector may change while it
    // runs. The search for hand-overs is obtained from the scan here, on the calling thread, and
    // run later in the task.
    runInBackground([this, engine = actions_, action, paths = std::move(paths), isCollectorCleanup,
                     targets = uniqueTargets,
                     findHandOvers = peers_.scan.linkedBytesHandOverSearch()](std::stop_token) {
        CleanupResult result = engine->perform(action, paths, false);
        // Needs the finished result, so it must follow perform.
        std::vector<LinkedBytesHandOver> handOvers = findHandOvers(result);
        // Models, texts and the running flag are changed on the main thread only after the file
        // work is done.
        postToMain(this, [this, action, isCollectorCleanup, result = std::move(result),
                          targets = std::move(targets), handOvers = std::move(handOvers)] {
            setIsCleanupRunning(false);
            handleCleanupResult(action, result, isCollectorCleanup, targets, handOvers);
        });
    });
}

// Applies a finished cleanup. The order matters in two places: the history entry is made before
// the undo offer, which carries the entry's ID, and the closing signal comes when lists, history,
// texts and offer are up to date.
void CleanupSlice::handleCleanupResult(CleanupActionKind action, const CleanupResult& result,
                                       bool isCollectorCleanup,
                                       const std::vector<FileNode>& targets,
                                       const std::vector<LinkedBytesHandOver>& handOvers) {
    setErrorLines(result.itemErrors);
    // A target found gone leaves the lists and the totals as a cleaned one does: what the disk
    // says wins, and the row would only fail again.
    std::vector<std::string> leftTheDisk = result.successfulPaths;
    for (const std::string& path : result.pathsFoundGone())
        leftTheDisk.push_back(path);
    removeCleanedPaths(leftTheDisk, targets, handOvers);
    std::optional<UUID> historyEntryID;
    // Items found gone leave the lists but are not counted as cleaned. If three paths succeed and
    // two are found gone, five are passed to removeCleanedPaths and the history entry counts
    // three. A run without a success makes no entry.
    if (result.successfulItemsCount >= 1)
        historyEntryID = recordCleanupOperation(action, result.successfulItemsCount,
                                                result.successfulFreedBytes, now_());
    trackCleanupApplied(action, result, isCollectorCleanup);
    setCleanupStatusMessage([this, action, succeeded = result.successfulItemsCount,
                             attempted = result.attemptedItemsCount,
                             freed = result.successfulFreedBytes] {
        return cleanupSummaryText(action, succeeded, attempted, freed);
    });
    // A permanent deletion, or a move that left no undo records, withdraws the offer of an earlier
    // move, so an offer on show belongs to the latest cleanup handled here.
    if (action == CleanupActionKind::moveToTrash && !result.undoRecords.empty())
        showUndoMoveToast(result.undoRecords, result.successfulFreedBytes, historyEntryID);
    else
        clearUndoMoveToast();
    // Counts as a good moment only when everything attempted succeeded without an error. The first
    // test rules out an empty run, where 0 of 0 would pass the second.
    if (result.successfulItemsCount >= 1 &&
        result.successfulItemsCount == result.attemptedItemsCount && result.itemErrors.empty())
        peers_.recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied,
                                       result.successfulFreedBytes);
    Q_EMIT cleanupResultHandled();
}

// Keeps the errors themselves, not the finished lines, so that the lines can be worded again
// through the localization.
void CleanupSlice::setErrorLines(std::vector<CleanupItemError> errors) {
    TextRecipe<std::vector<QString>> lines = [this, errors = std::move(errors)] {
        std::vector<QString> texts;
        for (const std::string& line : itemErrorLines(errors, maximumErrorLines, localization_))
            texts.push_back(QString::fromStdString(line));
        return texts;
    };
    // The lines are worded once right away. This has to happen before the function is moved into
    // wordedTexts_ by the next statement.
    cleanupErrorMessages_.setTexts(lines());
    wordedTexts_.keep<std::vector<QString>>(
        &cleanupErrorMessages_, std::move(lines),
        [this](const std::vector<QString>& texts) { cleanupErrorMessages_.setTexts(texts); });
}

void CleanupSlice::clearErrorLines() {
    // Forgotten before the lines are emptied, so the kept function cannot bring the old errors
    // back.
    wordedTexts_.forget(&cleanupErrorMessages_);
    cleanupErrorMessages_.setTexts({});
}

// Takes the paths that left the disk out of the scan and the collector. An empty list returns
// early and leaves both untouched.
void CleanupSlice::removeCleanedPaths(const std::vector<std::string>& successfulPaths,
                                      const std::vector<FileNode>& targets,
                                      const std::vector<LinkedBytesHandOver>& handOvers) {
    if (successfulPaths.empty())
        return;
    std::vector<CleanedItem> cleaned;
    for (const std::string& path : successfulPaths) {
        // A path that matches no target is still reported to the scan, but without a size and
        // kind.
        const auto target = std::ranges::find(targets, path, &FileNode::path);
        cleaned.push_back(target == targets.end()
                              ? CleanedItem{path}
                              : CleanedItem{path, target->sizeInBytes, target->kind});
    }
    peers_.scan.removeCleanedItems(cleaned, handOvers);
    std::vector<FileNode> kept = collectorNodes_.nodes();
    // An item inside a cleaned folder is gone with it: when /a is cleaned, a collected /a/b is
    // dropped too. The model is set again only if something was dropped.
    if (std::erase_if(kept, [&](const FileNode& node) {
            return isPathAtOrBelowAny(node.path, successfulPaths);
        }) > 0)
        collectorNodes_.setNodes(std::move(kept));
}

void CleanupSlice::trackCleanupApplied(CleanupActionKind action, const CleanupResult& result,
                                       bool isCollectorCleanup) {
    if (!track_)
        return;
    // Three of three without errors is "success", none of three "failed", and two of three
    // "partial". Three of three with an item error is also "partial". The empty run is tested
    // first, because 0 successes out of 0 would otherwise be called "failed".
    std::string outcome = "partial";
    if (result.attemptedItemsCount == 0)
        outcome = "empty";
    else if (result.successfulItemsCount == 0)
        outcome = "failed";
    else if (result.successfulItemsCount == result.attemptedItemsCount && result.itemErrors.empty())
        outcome = "success";
    track_(
        AnalyticsEvent::cleanupApplied,
        {{AnalyticsPropertyKey::surface, std::string(isCollectorCleanup ? "collector" : "largest")},
         {AnalyticsPropertyKey::action,
          std::string(action == CleanupActionKind::moveToTrash ? "move_to_trash"
                                                               : "delete_permanently")},
         {AnalyticsPropertyKey::result, outcome},
         {AnalyticsPropertyKey::targetCountBucket,
          AnalyticsService::countBucket(result.attemptedItemsCount)},
         {AnalyticsPropertyKey::freedBytesBucket,
          AnalyticsService::bytesBucket(result.successfulFreedBytes)}});
}

// Fills the four places in order: verb, succeeded, attempted, freed size. Three of four items
// moved gives "Moved to Trash 3 / 4 · " in English, followed by the size and a full stop. A
// translation has to suit this order of values.
QString CleanupSlice::cleanupSummaryText(CleanupActionKind action, std::int64_t succeeded,
                                         std::int64_t attempted, std::int64_t freedBytes) {
    const std::string verb =
        action == CleanupActionKind::deletePermanently
            ? localization_.localizedString("cleanup.result.verb.deleted", "Deleted")
            : localization_.localizedString("cleanup.result.verb.moved_to_trash", "Moved to Trash");
    const InterfaceLocale locale = localization_.interfaceLocale();
    return QString::fromStdString(
        formatString(localization_.localizedString("cleanup.result.summary", "%@ %@ / %@ · %@."),
                     locale, verb, groupedIntegerText(succeeded, locale),
                     groupedIntegerText(attempted, locale), byteCountText(freedBytes)));
}

std::string CleanupSlice::byteCountText(std::int64_t bytes) const {
    return fileByteCountFormatter(bytes, localization_.interfaceLocale());
}

// Puts a new entry at the head of the shown history, appends it to the store and returns its ID,
// by which an undo later finds it. Returns no ID when neither an item nor a byte is to be
// recorded.
std::optional<UUID> CleanupSlice::recordCleanupOperation(CleanupActionKind action,
                                                         std::int64_t targetsCount,
                                                         std::int64_t bytesFreed, Date at) {
    if (targetsCount < 1 && bytesFreed < 1)
        return std::nullopt;
    const OperationLogEntry entry{UUID::random(), at, action,
                                  std::max<std::int64_t>(targetsCount, 0),
                                  std::max<std::int64_t>(bytesFreed, 0)};
    std::vector<OperationLogEntry> history = cleanupHistory_.entries();
    history.insert(history.begin(), entry);
    // The limit cuts the oldest entries from the shown list. The store is sent just the new entry,
    // so this cut does not reach it.
    if (history.size() > static_cast<std::size_t>(localOperationLogVisibleLimit))
        history.resize(localOperationLogVisibleLimit);
    cleanupHistory_.setEntries(std::move(history));
    peers_.countCleanupOperation(targetsCount, bytesFreed, at);
    // The change owns a copy of the entry, because it runs after this method has returned.
    saveOperationLogChange([entry](OperationLogStoring& store) { return store.append(entry); });
    peers_.refreshSystemDiskSpace();
    return entry.id;
}

void CleanupSlice::undoLastMoveToTrash() {
    if (!undoMoveToast_ || isCleanupRunning_)
        return;
    // Copied before clearUndoMoveToast, which resets the member; the task needs the records and
    // parts afterwards.
    const UndoMoveToast offer = *undoMoveToast_;
    // Remembers which offer is being undone once the offer itself is gone, so that
    // handleUndoResults can name it in its signal.
    undoingOfferID_ = offer.id;
    clearUndoMoveToast();
    setShowUndoFallbackOpenTrash(false);
    clearErrorLines();
    setCleanupStatusMessage(
        [=, this] { return localizedText("collector.undo.in_progress", "Undo in progress..."); });
    setIsCleanupRunning(true);
    runInBackground([this, engine = actions_, offer,
                     sizeRestoredItems = peers_.scan.restoredSizesSearch()](std::stop_token) {
        std::vector<std::pair<CleanupUndoResult, std::optional<UUID>>> results;
        std::map<std::string, std::int64_t> sizesNow;
        auto next = offer.records.begin();
        // The records of all parts lie one after another, and each part knows how many are its
        // own. With parts of 3 and 2 records, the first undo takes records 0 to 2 and the second 3
        // and 4. The counts must add up to the number of records, or the range would run past the
        // end. Separate undos keep each result tied to its own history entry.
        for (const UndoMovePart& part : offer.parts) {
            const auto end = next + static_cast<std::ptrdiff_t>(part.recordsCount);
            CleanupUndoResult result = engine->undo(std::vector<TrashUndoRecord>(next, end));
            // Measured in the task, after the items are back in place. A path already in the map
            // keeps its first size, as std::map::merge does not overwrite.
            sizesNow.merge(sizeRestoredItems(result));
            results.emplace_back(std::move(result), part.historyEntryID);
            next = end;
        }
        postToMain(this, [this, results = std::move(results), sizesNow = std::move(sizesNow)] {
            handleUndoResults(results, sizesNow);
        });
    });
}

namespace {

// Sums the counts and bytes and joins the lists in the order of the parts, for the texts and peers
// that treat the undo as one. The history IDs are left out, so handleUndoResults goes back to the
// separate results for them.
CleanupUndoResult
mergedUndoResult(const std::vector<std::pair<CleanupUndoResult, std::optional<UUID>>>& results) {
    CleanupUndoResult merged;
    for (const auto& [result, historyEntryID] : results) {
        merged.attemptedItemsCount += result.attemptedItemsCount;
        merged.restoredItemsCount += result.restoredItemsCount;
        merged.restoredBytes += result.restoredBytes;
        merged.restoredPaths.insert(merged.restoredPaths.end(), result.restoredPaths.begin(),
                                    result.restoredPaths.end());
        merged.restoredSizes.insert(merged.restoredSizes.end(), result.restoredSizes.begin(),
                                    result.restoredSizes.end());
        merged.restoredFootprints.insert(merged.restoredFootprints.end(),
                                         result.restoredFootprints.begin(),
                                         result.restoredFootprints.end());
        merged.itemErrors.insert(merged.itemErrors.end(), result.itemErrors.begin(),
                                 result.itemErrors.end());
    }
    return merged;
}

} // namespace

void CleanupSlice::handleUndoResults(
    const std::vector<std::pair<CleanupUndoResult, std::optional<UUID>>>& results,
    const std::map<std::string, std::int64_t>& sizesNow) {
    const CleanupUndoResult result = mergedUndoResult(results);
    setIsCleanupRunning(false);
    // Taking the ID and emptying the member in one step makes sure that it serves one signal only.
    // The signal is sent even if nothing was restored, with the result saying so.
    if (const std::optional<UUID> offerID = std::exchange(undoingOfferID_, std::nullopt))
        Q_EMIT moveToTrashUndone(*offerID, result);
    setErrorLines(result.itemErrors);
    // Any item that could not be restored brings up the fallback, even if others were.
    setShowUndoFallbackOpenTrash(!result.itemErrors.empty());
    // With nothing restored, the scan, the history and the disk space have not changed through
    // this undo, so the rest is skipped.
    if (result.restoredItemsCount < 1) {
        setCleanupStatusMessage([=, this] {
            return localizedText("collector.undo.no_items_restored",
                                 "Undo did not restore any items.");
        });
        return;
    }
    setCleanupStatusMessage(
        [this, restored = result.restoredItemsCount, bytes = result.restoredBytes] {
            return QString::fromStdString(formatString(
                pluralText(localization_, "collector.undo.restored_summary",
                           "Undo restored {count, plural, =1 {# item} other {# items}} · %@.",
                           restored),
                localization_.interfaceLocale(), byteCountText(bytes)));
        });
    peers_.scan.restoreCleanedItems(result.restoredPaths, sizesNow);
    // Each part is counted out of its own history entry. A part without an entry, or one that
    // restored nothing, leaves the history alone.
    for (const auto& [partResult, historyEntryID] : results)
        if (historyEntryID && partResult.restoredItemsCount >= 1)
            countOutUndoneItems(*historyEntryID, partResult);
    peers_.appUninstallItemsRestored(result.restoredPaths);
    peers_.refreshSystemDiskSpace();
}

// Takes restored items out of a history entry. An entry of 5 items and 300 bytes becomes 3 and 200
// when 2 items of 100 bytes together return; when all 5 return, the entry is removed.
void CleanupSlice::countOutUndoneItems(const UUID& historyEntryID,
                                       const CleanupUndoResult& result) {
    std::vector<OperationLogEntry> history = cleanupHistory_.entries();
    const auto entry = std::ranges::find(history, historyEntryID, &OperationLogEntry::id);
    // The entry may no longer be in the list, for instance after clearCleanupHistory or when newer
    // entries pushed it past the limit. Nothing is counted out then.
    if (entry == history.end())
        return;
    // The state before the change, needed for the differences and the timestamp below. It must be
    // a copy, since the entry is changed in place and may be erased.
    const OperationLogEntry counted = *entry;
    entry->targetsCount =
        std::max<std::int64_t>(entry->targetsCount - result.restoredItemsCount, 0);
    entry->bytesFreed = std::max<std::int64_t>(entry->bytesFreed - result.restoredBytes, 0);
    const OperationLogEntry revised = *entry;
    const bool wholeRunUndone = revised.targetsCount == 0;
    if (wholeRunUndone)
        history.erase(entry);
    // Passes what was really subtracted after the floor at zero: if 120 bytes return to an entry
    // of 100, 100 are counted out. The entry's timestamp is given only when the entry goes, and
    // the newest timestamp is taken from the list after that removal, so it is empty if no entry
    // is left.
    if (peers_.countOutUndoneCleanup)
        peers_.countOutUndoneCleanup(
            counted.targetsCount - revised.targetsCount, counted.bytesFreed - revised.bytesFreed,
            wholeRunUndone ? std::optional(counted.timestamp) : std::nullopt,
            newestTimestamp(history));
    // Removal and replacement go through the same chain as the append, and so find the entry in
    // the store even if the undo follows the move at once.
    if (wholeRunUndone) {
        saveOperationLogChange(
            [historyEntryID](OperationLogStoring& store) { return store.remove(historyEntryID); });
    } else {
        saveOperationLogChange(
            [revised](OperationLogStoring& store) { return store.replace(revised); });
    }
    cleanupHistory_.setEntries(std::move(history));
}

// Replaces any offer on show with a new one made of a single part, and returns its ID, which
// joinUndoMoveToast needs to add further moves to it.
UUID CleanupSlice::showUndoMoveToast(std::vector<TrashUndoRecord> records, std::int64_t movedBytes,
                                     std::optional<UUID> historyEntryID,
                                     SidebarDestination origin) {
    clearUndoMoveToast();
    const Date createdAt = now_();
    const auto movedItemsCount = static_cast<std::int64_t>(records.size());
    // The number of records is taken here and above, before the records are moved into the offer.
    std::vector<UndoMovePart> parts{{records.size(), historyEntryID}};
    const UUID offerID = UUID::random();
    setUndoMoveToast(
        UndoMoveToast{offerID, createdAt, createdAt.addingSeconds(undoOfferLifetimeSeconds),
                      std::move(records), movedItemsCount, movedBytes, std::move(parts), origin});
    startUndoCountdown();
    return offerID;
}

// Adds a later move to the offer with this ID, so that one undo reverses both. Returns false and
// changes nothing if that offer has expired, been used or been replaced.
bool CleanupSlice::joinUndoMoveToast(const UUID& offerID, std::vector<TrashUndoRecord> records,
                                     std::int64_t movedBytes, std::optional<UUID> historyEntryID) {
    if (!undoMoveToast_ || undoMoveToast_->id != offerID)
        return false;
    UndoMoveToast offer = *undoMoveToast_;
    // The part is added at the end, as are its records below. Both must keep the same order,
    // because undoLastMoveToTrash assigns records to parts by position.
    offer.parts.push_back({records.size(), historyEntryID});
    offer.movedItemsCount += static_cast<std::int64_t>(records.size());
    offer.movedBytes += movedBytes;
    offer.records.insert(offer.records.end(), std::make_move_iterator(records.begin()),
                         std::make_move_iterator(records.end()));
    // The full lifetime starts again from the joined move, for the earlier records too.
    offer.expiresAt = now_().addingSeconds(undoOfferLifetimeSeconds);
    setUndoMoveToast(std::move(offer));
    startUndoCountdown();
    return true;
}

void CleanupSlice::startUndoCountdown() {
    // Shows the full time at once instead of waiting for the first tick. The countdown is display
    // only; expiresAt decides when the offer ends.
    setUndoCountdownSeconds(static_cast<qint64>(undoOfferLifetimeSeconds));
    undoCountdownTimer_.start();
}

void CleanupSlice::clearUndoMoveToast() {
    undoCountdownTimer_.stop();
    setUndoMoveToast(std::nullopt);
    setUndoCountdownSeconds(0);
}

// Works out the seconds left from the clock at each tick instead of counting ticks, so late or
// missed ticks do not lengthen the offer.
void CleanupSlice::tickUndoCountdown() {
    if (!undoMoveToast_) {
        undoCountdownTimer_.stop();
        return;
    }
    const UUID offerID = undoMoveToast_->id;
    // Rounded up, so that the display reaches 0 only when the time is over: 0.2 seconds left shows
    // 1. A time already past gives a negative number, which the next line raises to 0.
    const double remaining = std::ceil(undoMoveToast_->expiresAt.secondsSince(now_()));
    const auto seconds = static_cast<std::int64_t>(std::max(remaining, 0.0));
    updateUndoCountdown(offerID, seconds);
    if (seconds < 1)
        expireUndoMoveToast(offerID);
}

// The ID keeps a countdown meant for one offer from changing the display of another.
void CleanupSlice::updateUndoCountdown(const UUID& offerID, std::int64_t seconds) {
    if (undoMoveToast_ && undoMoveToast_->id == offerID)
        setUndoCountdownSeconds(seconds);
}

// Ends the offer as clearUndoMoveToast does, but only if it is still the one named, so a newer
// offer survives.
void CleanupSlice::expireUndoMoveToast(const UUID& offerID) {
    if (!undoMoveToast_ || undoMoveToast_->id != offerID)
        return;
    undoCountdownTimer_.stop();
    setUndoMoveToast(std::nullopt);
    setUndoCountdownSeconds(0);
}

void CleanupSlice::revealTrashInFinder() {
    if (!trash_)
        return;
    const std::string trashPath = trash_->homeTrashPath();
    struct stat status {};
    // lstat looks at the entry itself and does not follow a symbolic link, so a link in the
    // Trash's place counts as available.
    if (::lstat(trashPath.c_str(), &status) != 0) {
        setCleanupStatusMessage([=, this] {
            return localizedText("collector.trash_folder_unavailable",
                                 "Trash folder is not available.");
        });
        return;
    }
    if (itemRevealer_)
        itemRevealer_->showTrash(trashPath);
}

void CleanupSlice::emptyTrash() {
    // Only the direct distribution channel empties the Trash here; on any other the folder is
    // shown and the user empties it.
    if (peers_.distributionChannel != AppleDistributionChannel::direct) {
        revealTrashInFinder();
        return;
    }
    if (!trash_)
        return;
    // The task holds its own copies of the trash and print callback. A nonzero result is read as
    // an errno value for the printed line.
    runInBackground([this, trash = trash_, printLine = printLine_](std::stop_token) {
        if (const int error = trash->empty(); error != 0 && printLine)
            printLine("❌ Empty trash failed: " + std::string(std::strerror(error)));
        // Posted after a failure as well as a success, so the disk space shown is brought up to
        // date either way.
        postToMain(this, [this] { peers_.refreshSystemDiskSpace(); });
    });
}

// The shown list is emptied at once, while the stored one is cleared in its turn after earlier
// changes, so a pending append cannot put an entry back after the clear. If the store fails, the
// status text reports it and the shown list stays empty.
void CleanupSlice::clearCleanupHistory() {
    cleanupHistory_.setEntries({});
    changeOperationLog([](OperationLogStoring& store) { return store.clear(); },
                       "cleanup.history.clear_failed", "Cleanup history could not be cleared: %@");
}

// Called on the pool thread at the end of a store change. A value in outcome is the failure, and
// an empty one means the change succeeded.
void CleanupSlice::reportOperationLogFailure(const SaveOutcome& outcome, std::string_view key,
                                             std::string_view english) {
    if (!outcome)
        return;
    // The failure is copied, because outcome is a reference that does not outlast the task. It is
    // worded on the main thread, where the status message is set.
    postToMain(this, [this, failure = *outcome, key, english] {
        setCleanupStatusMessage([=, this] {
            return QString::fromStdString(formatString(
                localization_.localizedString(key, english), localization_.interfaceLocale(),
                errorDescriptionText(failure, localization_)));
        });
    });
}

// Waits for each task to end and does not ask it to stop, so a cleanup under way or a pending
// history change is completed first. The calling thread is blocked until then.
void CleanupSlice::stopTasks() {
    for (const TaskHandle<>& task : backgroundTasks_)
        task.wait();
    backgroundTasks_.clear();
}

QString CleanupSlice::localizedText(std::string_view key, std::string_view english) {
    return QString::fromStdString(localization_.localizedString(key, english));
}

} // namespace kelvane

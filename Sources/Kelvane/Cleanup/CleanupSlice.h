#pragma once

#include "Kelvane/Cleanup/OperationLogEntryListModel.h"
#include "Kelvane/Cleanup/UndoMoveToast.h"
#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Date.h"
#include "Support/Logging.h"
#include "Support/SaveFailure.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Qt 6.4's moc cannot parse the concepts these headers bring in.
#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupResult.h"
#include "DomainModels/CleanupActionKind.h"
#include "Kelvane/Cleanup/CleanupActionRequest.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#endif

namespace kelvane {

class ActionsEngineType;
class FreedesktopTrash;
class ItemRevealer;
class LocalizationLookup;
class OperationLogStoring;
class ScanSlice;
class TaskPool;
enum class AppStoreReviewValueMoment;
enum class AppleDistributionChannel;

/// The collector, the guardrail against high-risk roots, the cleanup and undo runs with their
/// status lines, the undo offer after a move to the Trash and the cleanup history. Main thread
/// only; the engine's work runs on the task pool and its answer comes back through the event
/// loop. `isCleanupRunning` is the one guard against overlapping runs. A cleanup prunes the scan
/// slice's lists and counts in the onboarding slice's usage metrics.
class CleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    Q_PROPERTY(FileNodeListModel* collectorNodes READ collectorNodes CONSTANT)
    Q_PROPERTY(
        qint64 collectorTotalBytes READ collectorTotalBytes NOTIFY collectorTotalBytesChanged)
    KELVANE_WORDED_PROPERTY(QString, cleanupStatusMessage, setCleanupStatusMessage);
    Q_PROPERTY(TextListModel* cleanupErrorMessages READ cleanupErrorMessages CONSTANT)
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    Q_PROPERTY(OperationLogEntryListModel* cleanupHistory READ cleanupHistory CONSTANT)
    /// The live undo offer; QML reads it through the three properties below.
    KELVANE_STATE(std::optional<UndoMoveToast>, undoMoveToast, setUndoMoveToast);
    Q_PROPERTY(bool hasUndoMoveToast READ hasUndoMoveToast NOTIFY undoMoveToastChanged)
    Q_PROPERTY(qint64 undoMovedItemsCount READ undoMovedItemsCount NOTIFY undoMoveToastChanged)
    Q_PROPERTY(qint64 undoMovedBytes READ undoMovedBytes NOTIFY undoMoveToastChanged)
    KELVANE_PROPERTY(qint64, undoCountdownSeconds, setUndoCountdownSeconds) = 0;
    KELVANE_PROPERTY(bool, showUndoFallbackOpenTrash, setShowUndoFallbackOpenTrash) = false;

public:
    /// Operation-log entries shown as the clean-up history.
    static constexpr int localOperationLogVisibleLimit = 120;
    /// Error lines shown of one result.
    static constexpr std::size_t maximumErrorLines = 8;
    /// How long an undo offer lives, and how often its countdown is refreshed.
    static constexpr double undoOfferLifetimeSeconds = 10;
    static constexpr int undoCountdownTickMilliseconds = 250;

    struct Dependencies {
        /// Must outlive the slice.
        LocalizationLookup& localization;
        std::shared_ptr<TaskPool> taskPool;
        /// Runs the cleanups and their undo; blocks, so it is reached from the task pool only.
        std::shared_ptr<const ActionsEngineType> actions;
        /// Keeps the cleanup history.
        std::shared_ptr<OperationLogStoring> operationLogStore;
        /// The home folder against which the guardrail reads the high-risk roots.
        std::string homePath;
        /// Records the collector's and the cleanups' analytics events.
        AnalyticsTracker track;
        /// The clock of the undo offer and of the recorded operations.
        std::function<Date()> now = Date::now;
        /// The user's trash folders, which Empty Trash empties and Open Trash shows; none offers
        /// neither.
        std::shared_ptr<const FreedesktopTrash> trash = nullptr;
        /// Shows the Trash in the file manager.
        std::shared_ptr<ItemRevealer> itemRevealer = nullptr;
        /// Receives the line of a failed Empty Trash.
        LogSink printLine = nullptr;
    };

    /// What the slice asks of the other slices and of the view model.
    struct Peers {
        /// Its lists lose the cleaned paths; must outlive the slice.
        ScanSlice& scan;
        // Of the onboarding slice, built after this one.
        std::function<void(std::int64_t targets, std::int64_t freedBytes, Date at)>
            countCleanupOperation;
        /// Takes back what an undo restored of a counted operation; `wholeRunAt`, the time of
        /// the operation, when the undo left nothing of it, and then the time of the newest
        /// operation the history still holds.
        std::function<void(std::int64_t restoredTargets, std::int64_t restoredBytes,
                           std::optional<Date> wholeRunAt,
                           std::optional<Date> latestRemainingRunAt)>
            countOutUndoneCleanup;
        std::function<void(AppStoreReviewValueMoment kind, std::int64_t bytes)>
            recordReviewValueMoment;
        /// Of the uninstaller slice: a restore by undo makes its last uninstall's outcome and the
        /// sizes it measured of the restored paths stale.
        std::function<void(const std::vector<std::string>& restoredPaths)>
            appUninstallItemsRestored;
        /// Reads the free space of the home folder's volume again.
        std::function<void()> refreshSystemDiskSpace;
        /// Only a build distributed directly empties the Trash itself.
        AppleDistributionChannel distributionChannel;
    };

    CleanupSlice(Dependencies dependencies, Peers peers, QObject* parent = nullptr);
    ~CleanupSlice() override;

    FileNodeListModel* collectorNodes() { return &collectorNodes_; }
    const FileNodeListModel* collectorNodes() const { return &collectorNodes_; }
    /// The sum of the collected nodes' `sizeInBytes`, each negative size counted as 0 and a node
    /// inside a collected folder not at all, held at the largest qint64 rather than wrapping; 0
    /// for an empty collector.
    qint64 collectorTotalBytes() const { return collectorTotalBytes_; }
    Q_SIGNAL void collectorTotalBytesChanged();
    TextListModel* cleanupErrorMessages() { return &cleanupErrorMessages_; }
    const TextListModel* cleanupErrorMessages() const { return &cleanupErrorMessages_; }
    OperationLogEntryListModel* cleanupHistory() { return &cleanupHistory_; }
    const OperationLogEntryListModel* cleanupHistory() const { return &cleanupHistory_; }
    bool hasUndoMoveToast() const { return undoMoveToast_.has_value(); }
    /// An offer lives for a move made on `origin`.
    bool hasUndoMoveToastFrom(SidebarDestination origin) const {
        return undoMoveToast_.has_value() && undoMoveToast_->origin == origin;
    }
    qint64 undoMovedItemsCount() const;
    qint64 undoMovedBytes() const;

    // ---- The collector

    /// Adds the nodes whose paths are not collected yet (first of each path, empty paths
    /// dropped) and writes the status line; answers how many were added.
    qint64 addNodesToCollector(const std::vector<FileNode>& nodes, const QString& sourceTag);
    /// Removes the collected item with the node's path, or adds the node from "selection".
    void toggleCollector(const FileNode& node);
    /// Removes every collected item at `path` (compared by bytes) and writes the status line.
    void removeFromCollector(const std::string& path);
    Q_INVOKABLE void removeFromCollector(const QString& path) {
        removeFromCollector(path.toStdString());
    }
    Q_INVOKABLE void clearCollector();
    /// Empties the collector without an analytics event, writes the empty status, empties the
    /// error lines and withdraws the undo offer and its Open Trash fallback: a new scan makes
    /// them stale.
    void resetCollectorForNewScan();
    /// Records "collector_updated" for the collector as it now is: `action` ("add", "remove" or
    /// "clear") and the surface of `sourceTag`.
    void trackCollectorUpdated(std::string_view action, const QString& sourceTag);

    // ---- The guardrail and the cleanup run

    /// The high-risk root among `targets` that is reported, read against the home folder now.
    std::optional<CleanupGuardrailBlock> cleanupGuardrailBlock(const std::vector<FileNode>& targets,
                                                               bool isCollectorCleanup) const;
    /// True when no target is a high-risk root; otherwise empties the error lines, writes the
    /// block's message as the status and answers false.
    bool checkCleanupGuardrail(const std::vector<FileNode>& targets, bool isCollectorCleanup);
    /// The collector is not empty, no run is active and the guardrail lets it pass.
    bool canStartCollectorCleanup(CleanupActionKind action);
    /// Starts the engine on the targets (first of each path) after the guardrail; the answer is
    /// handled by `handleCleanupResult`. Does nothing at all while a run is active.
    void applyCleanupAction(CleanupActionKind action, const std::vector<FileNode>& targets,
                            bool isCollectorCleanup);
    /// The engine's answer: error lines, the cleaned paths pruned from every list (and, by the
    /// sizes of the `targets` the run was given, from the folders and totals above them), the
    /// history, the analytics event, the summary, the undo offer and the review moment. The
    /// bytes of `handOvers` stay in the scan under the names of their files that stay.
    void handleCleanupResult(CleanupActionKind action, const CleanupResult& result,
                             bool isCollectorCleanup, const std::vector<FileNode>& targets = {},
                             const std::vector<LinkedBytesHandOver>& handOvers = {});
    /// Adds a finished cleanup of any feature to the history, the usage counters and the
    /// operation log (written in the background), then refreshes the free space; answers the
    /// history entry's id. Nothing happens when both counts are below 1.
    std::optional<UUID> recordCleanupOperation(CleanupActionKind action, std::int64_t targetsCount,
                                               std::int64_t bytesFreed, Date at);

    // ---- Undo, the offer and the Trash

    /// Hands the live offer's records to the engine's undo. Does nothing without an offer or
    /// while a run is active (the offer then stays).
    Q_INVOKABLE void undoLastMoveToTrash();
    /// The engine's answers to an undo of the offer's moves, each with the move's history entry:
    /// handled as one answer, whose restored items return to the scan's lists and map at
    /// `sizesNow` (ScanSlice::restoredSizesSearch), while each entry counts only what of its own
    /// move stayed in the Trash (it goes when nothing stayed).
    void
    handleUndoResults(const std::vector<std::pair<CleanupUndoResult, std::optional<UUID>>>& results,
                      const std::map<std::string, std::int64_t>& sizesNow);
    /// Makes a new ten-second offer for `records`, replacing the live one; `historyEntryID` is
    /// the move's entry in the cleanup history. Returns the new offer's identifier.
    UUID showUndoMoveToast(std::vector<TrashUndoRecord> records, std::int64_t movedBytes,
                           std::optional<UUID> historyEntryID = std::nullopt,
                           SidebarDestination origin = SidebarDestination::storageCleanup);
    /// Adds a further move to the live offer `offerID`, whose ten seconds start again, so that
    /// one undo puts back every move of a batch. Returns false, changing nothing, when that
    /// offer is no longer live.
    bool joinUndoMoveToast(const UUID& offerID, std::vector<TrashUndoRecord> records,
                           std::int64_t movedBytes, std::optional<UUID> historyEntryID);
    /// Withdraws the live offer and stops its countdown.
    Q_INVOKABLE void clearUndoMoveToast();
    /// One step of the countdown, which the timer runs every 250 ms: writes the whole seconds
    /// left (rounded up) and withdraws the offer at or after its expiry.
    void tickUndoCountdown();
    /// Writes `seconds` as the countdown when the live offer is `offerID`.
    void updateUndoCountdown(const UUID& offerID, std::int64_t seconds);
    /// Withdraws the live offer when it is `offerID`.
    void expireUndoMoveToast(const UUID& offerID);
    /// The offer whose undo is running, from the moment its offer is withdrawn for the undo
    /// until the undo's answer is handled.
    const std::optional<UUID>& undoingOfferID() const { return undoingOfferID_; }
    /// Shows the home trash in the file manager, or says it is not available.
    Q_INVOKABLE void revealTrashInFinder();
    /// Empties the user's trashes in the background for a build distributed directly, then
    /// refreshes the free space; any other build only shows the Trash.
    Q_INVOKABLE void emptyTrash();

    /// Empties the history at once and the operation log in the background.
    Q_INVOKABLE void clearCleanupHistory();

    /// Waits for the slice's background runs to return.
    void stopTasks();

    // ---- What the presenters take from the slice's surroundings
    /// The user's home folder, which the guardrail and the confirmation texts read paths against.
    const std::string& homePath() const { return homePath_; }

Q_SIGNALS:
    /// A cleanup answer was handled (the views drop their selections of cleaned paths).
    void cleanupResultHandled();
    /// The undo of the offer `offerID` came back with `result`, before the scan's lists took it.
    void moveToTrashUndone(const kelvane::UUID& offerID, const kelvane::CleanupUndoResult& result);

private:
    void updateCollectorTotalBytes();
    // "Collector is empty." or "Collector has %@ item(s)." for the items collected now.
    QString collectorStatusText();
    QString localizedText(std::string_view key, std::string_view english);
    // The failed items' lines, worded again after a change of the interface language.
    void setErrorLines(std::vector<CleanupItemError> errors);
    void clearErrorLines();
    void removeCleanedPaths(const std::vector<std::string>& successfulPaths,
                            const std::vector<FileNode>& targets,
                            const std::vector<LinkedBytesHandOver>& handOvers);
    void countOutUndoneItems(const UUID& historyEntryID, const CleanupUndoResult& result);
    void startUndoCountdown();
    // Runs `change` on the operation log in the background, after every change made before it; a
    // failed save shows the text of `failureKey` in the status line.
    template <typename Change>
    void changeOperationLog(Change change, std::string_view failureKey,
                            std::string_view failureEnglish);
    // `changeOperationLog` for a change whose failure reads as a history that was not saved.
    template <typename Change>
    void saveOperationLogChange(Change change);
    void trackCleanupApplied(CleanupActionKind action, const CleanupResult& result,
                             bool isCollectorCleanup);
    QString cleanupSummaryText(CleanupActionKind action, std::int64_t succeeded,
                               std::int64_t attempted, std::int64_t freedBytes);
    std::string byteCountText(std::int64_t bytes) const;
    // From any thread: a failed save of the operation log replaces the status line's success.
    void reportOperationLogFailure(const SaveOutcome& outcome, std::string_view key,
                                   std::string_view english);
    // Runs `task` on the task pool; the slice waits for it before it goes.
    template <typename Task>
    void runInBackground(Task&& task);

    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    std::shared_ptr<TaskPool> taskPool_;
    std::shared_ptr<const ActionsEngineType> actions_;
    std::shared_ptr<OperationLogStoring> operationLogStore_;
    std::string homePath_;
    Peers peers_;
    AnalyticsTracker track_;
    std::function<Date()> now_;
    std::shared_ptr<const FreedesktopTrash> trash_;
    std::shared_ptr<ItemRevealer> itemRevealer_;
    LogSink printLine_;
    FileNodeListModel collectorNodes_{this};
    qint64 collectorTotalBytes_ = 0;
    TextListModel cleanupErrorMessages_{this};
    OperationLogEntryListModel cleanupHistory_{this};
    QTimer undoCountdownTimer_;
    std::optional<UUID> undoingOfferID_;
    std::vector<TaskHandle<>> backgroundTasks_;
    std::optional<TaskHandle<>> lastOperationLogChange_;
};

} // namespace kelvane

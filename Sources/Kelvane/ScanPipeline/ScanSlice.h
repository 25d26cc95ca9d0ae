#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/App/FileNodeListModel.h"
#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/TextListModel.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/LargestNodeType.h"
#include "QueryEngine/LargestSort.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class FolderPicker;
class LocalizationLookup;
class Settings;

/// A disk-map node's path to its child positions from the root.
using DiskMapIndexByPath = std::map<std::string, std::vector<int>>;
/// The node file of each session, by session id, until the index store has taken it over.
using NodesFileBySession = std::map<UUID, std::string>;
/// The resolved folder of each granted root, by its root path.
using ResolvedRootsByPath = std::map<std::string, std::string>;

/// The disk scan: its state and live figures, post-processing, the latest session, the disk map,
/// the largest items, the scan roots and the granted folders.
class ScanSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(ScanState, scanState, setScanState);
    KELVANE_STATE(std::optional<LiveScanRuntime>, liveScanRuntime, setLiveScanRuntime);
    Q_PROPERTY(FileNodeListModel* scanTopFoundNodes READ scanTopFoundNodes CONSTANT)
    Q_PROPERTY(TextListModel* scanWarnings READ scanWarnings CONSTANT)
    KELVANE_STATE(std::optional<UUID>, activeScanRunID, setActiveScanRunID);
    KELVANE_PROPERTY(bool, isDockProgressTrackingActive, setIsDockProgressTrackingActive) = false;

    Q_PROPERTY(FileNodeListModel* previewNodes READ previewNodes CONSTANT)
    Q_PROPERTY(FileNodeListModel* largestNodes READ largestNodes CONSTANT)
    KELVANE_PROPERTY(QString, largestSearchQuery, setLargestSearchQuery);
    KELVANE_PROPERTY(qint64, largestMinimumSizeMB, setLargestMinimumSizeMB) = 0;
    KELVANE_STATE(LargestNodeType, largestNodeType, setLargestNodeType) = LargestNodeType::all;
    KELVANE_STATE(LargestSort, largestSort, setLargestSort) = LargestSort::sizeDescending;
    KELVANE_PROPERTY(qint64, largestPageSize, setLargestPageSize) = 120;
    KELVANE_PROPERTY(bool, largestHasMore, setLargestHasMore) = false;
    KELVANE_PROPERTY(qint64, largestNextOffset, setLargestNextOffset) = 0;
    KELVANE_PROPERTY(bool, largestIsLoading, setLargestIsLoading) = false;
    KELVANE_STATE(std::optional<QString>, largestErrorMessage, setLargestErrorMessage);
    KELVANE_PROPERTY(double, largestQueryLatencyMS, setLargestQueryLatencyMS) = 0;
    KELVANE_PROPERTY(bool, largestQueryCacheHit, setLargestQueryCacheHit) = false;
    KELVANE_PROPERTY(qint64, largestScannedCandidates, setLargestScannedCandidates) = 0;
    KELVANE_STATE(std::int64_t, largestQueryGeneration, setLargestQueryGeneration) = 0;

    KELVANE_PROPERTY(bool, isScanPostProcessing, setIsScanPostProcessing) = false;
    Q_PROPERTY(QString scanPostProcessingMessage READ scanPostProcessingMessage WRITE
                   setScanPostProcessingMessage NOTIFY scanPostProcessingMessageChanged)
    KELVANE_STATE(std::optional<Date>, scanPostProcessingStartedAt, setScanPostProcessingStartedAt);

    KELVANE_STATE(std::optional<DiskMapNode>, diskMapRootNode, setDiskMapRootNode);
    KELVANE_PROPERTY(QString, diskMapCurrentPath, setDiskMapCurrentPath);
    KELVANE_STATE(std::optional<QString>, diskMapSelectedPath, setDiskMapSelectedPath);
    KELVANE_STATE(std::optional<QString>, diskMapErrorMessage, setDiskMapErrorMessage);
    KELVANE_STATE(DiskMapIndexByPath, diskMapIndexByPath, setDiskMapIndexByPath);
    KELVANE_STATE(std::optional<UUID>, diskMapSessionID, setDiskMapSessionID);

    KELVANE_STATE(std::optional<ScanSession>, latestSession, setLatestSession);
    KELVANE_PROPERTY(bool, hasRestoredLatestSessionFromStore,
                     setHasRestoredLatestSessionFromStore) = false;
    KELVANE_STATE(NodesFileBySession, pendingNodesFileURL, setPendingNodesFileURL);
    /// A folder path.
    KELVANE_PROPERTY(QString, scanRoot, setScanRoot);
    KELVANE_STATE(std::optional<QString>, homeCustomScanPath, setHomeCustomScanPath);

    KELVANE_STATE(std::vector<GrantedRootAccess>, grantedRootAccesses, setGrantedRootAccesses);
    KELVANE_STATE(ResolvedRootsByPath, grantedRootResolvedURLsByPath,
                  setGrantedRootResolvedURLsByPath);

    KELVANE_PROPERTY(bool, turboColdModeEnabled, setTurboColdModeEnabled,
                     discardTurboColdScanner) = false;
    KELVANE_PROPERTY(qint64, turboColdLargestNodeLimit, setTurboColdLargestNodeLimit,
                     discardTurboColdScanner) = 4000;
    /// The scanner built for the turbo-cold settings, kept until they are written again.
    KELVANE_STATE(std::shared_ptr<const ScannerEngine>, turboColdScanner, setTurboColdScanner);

public:
    static constexpr std::string_view homeCustomScanPathDefaultsKey =
        "kelvane.home.custom.scan.path.v1";
    static constexpr std::string_view homeCustomScanBookmarkDefaultsKey =
        "kelvane.home.custom.scan.bookmark.v1";
    static constexpr std::string_view homeScanBookmarkDefaultsKey = "kelvane.home.scan.bookmark.v1";
    static constexpr std::string_view grantedRootsRegistryDefaultsKey =
        "kelvane.permissions.granted_roots.v1";
    static constexpr std::string_view largestFiltersDefaultsKey = "kelvane.largest.filters.v1";

    /// The application never runs sandboxed here, so the home folder is always reachable.
    Q_PROPERTY(bool hasHomeFolderAccess READ hasHomeFolderAccess CONSTANT)

public:
    /// `homePath` is the user's real home folder, the first scan root. `settings` and
    /// `localization` must outlive the slice; `clock` stamps the post-processing message.
    ScanSlice(const std::string& homePath, Settings& settings, LocalizationLookup& localization,
              std::shared_ptr<FolderPicker> folderPicker, std::function<Date()> clock = Date::now,
              QObject* parent = nullptr);
    /// Stops the scan's tasks and waits for them.
    ~ScanSlice() override;

    const QString& scanPostProcessingMessage() const { return scanPostProcessingMessage_; }
    /// Stores the message, then dates it: an empty message clears
    /// `scanPostProcessingStartedAt`, a new one sets it to now, the same one again sets it only
    /// when it has none.
    void setScanPostProcessingMessage(const QString& message);
    Q_SIGNAL void scanPostProcessingMessageChanged();

    bool hasHomeFolderAccess() const { return true; }

    /// Asks the user for the custom scan folder, starting at `initialPath` (its parent when it
    /// is no folder; an empty text leaves the start to the picker). A chosen folder becomes
    /// `homeCustomScanPath` and is stored; returns whether one was. Starts no scan.
    Q_INVOKABLE bool chooseCustomScanFolder(const QString& initialPath = {});
    /// Stores `homeCustomScanPath` in the settings, or removes the key when it is absent or
    /// empty.
    void persistHomeCustomScanPath();
    /// Stops the scan, its post-processing and a disk-map restore; the scan ends cancelled at
    /// the live figures when there are any, else idle.
    Q_INVOKABLE void cancelScan();
    /// The status line of post-processing for `detail`: trimmed, and while post-processing
    /// runs, after the note that the user can keep working.
    std::string postProcessingStatusDetail(std::string_view detail) const;

    const std::optional<TaskHandle<>>& scanTask() const { return scanTask_; }
    void setScanTask(std::optional<TaskHandle<>> task) { scanTask_ = std::move(task); }
    const std::optional<TaskHandle<>>& scanPostProcessingTask() const {
        return scanPostProcessingTask_;
    }
    void setScanPostProcessingTask(std::optional<TaskHandle<>> task) {
        scanPostProcessingTask_ = std::move(task);
    }
    /// The disk-map build of a restored session.
    const std::optional<TaskHandle<>>& restoredDiskMapLoadTask() const {
        return restoredDiskMapLoadTask_;
    }
    void setRestoredDiskMapLoadTask(std::optional<TaskHandle<>> task) {
        restoredDiskMapLoadTask_ = std::move(task);
    }
    /// Cancels the scan's tasks and waits for them to return.
    void stopTasks();

    FileNodeListModel* scanTopFoundNodes() { return &scanTopFoundNodes_; }
    const FileNodeListModel* scanTopFoundNodes() const { return &scanTopFoundNodes_; }
    TextListModel* scanWarnings() { return &scanWarnings_; }
    const TextListModel* scanWarnings() const { return &scanWarnings_; }
    FileNodeListModel* previewNodes() { return &previewNodes_; }
    const FileNodeListModel* previewNodes() const { return &previewNodes_; }
    FileNodeListModel* largestNodes() { return &largestNodes_; }
    const FileNodeListModel* largestNodes() const { return &largestNodes_; }

    /// The disk-map node at a child-position path (as `diskMapIndexByPath` holds them); none
    /// without a map or for a position the map does not have.
    std::optional<DiskMapNode> diskMapNode(const std::vector<int>& indexPath) const;

private:
    Settings& settings_;
    LocalizationLookup& localization_;
    std::shared_ptr<FolderPicker> folderPicker_;
    std::function<Date()> clock_;
    QString scanPostProcessingMessage_;
    std::optional<TaskHandle<>> scanTask_;
    std::optional<TaskHandle<>> scanPostProcessingTask_;
    std::optional<TaskHandle<>> restoredDiskMapLoadTask_;
    FileNodeListModel scanTopFoundNodes_{this};
    TextListModel scanWarnings_{this};
    FileNodeListModel previewNodes_{this};
    FileNodeListModel largestNodes_{this};

    // Any write of a turbo-cold setting, also of the same value, makes the next scan build its
    // scanner afresh.
    template <typename Value>
    void discardTurboColdScanner(const Value&) {
        setTurboColdScanner(nullptr);
    }
};

} // namespace kelvane

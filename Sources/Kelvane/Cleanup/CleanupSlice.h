#pragma once

#include "Kelvane/App/AnalyticsTracker.h"
#include "Kelvane/App/FileNodeListModel.h"
#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/TextListModel.h"
#include "Kelvane/Cleanup/OperationLogEntryListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The collector and the clean-ups run from it, with their history.
class CleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    Q_PROPERTY(FileNodeListModel* collectorNodes READ collectorNodes CONSTANT)
    Q_PROPERTY(
        qint64 collectorTotalBytes READ collectorTotalBytes NOTIFY collectorTotalBytesChanged)
    KELVANE_PROPERTY(QString, cleanupStatusMessage, setCleanupStatusMessage);
    Q_PROPERTY(TextListModel* cleanupErrorMessages READ cleanupErrorMessages CONSTANT)
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    Q_PROPERTY(OperationLogEntryListModel* cleanupHistory READ cleanupHistory CONSTANT)
    KELVANE_PROPERTY(qint64, undoCountdownSeconds, setUndoCountdownSeconds) = 0;
    KELVANE_PROPERTY(bool, showUndoFallbackOpenTrash, setShowUndoFallbackOpenTrash) = false;

public:
    /// Operation-log entries shown as the clean-up history.
    static constexpr int localOperationLogVisibleLimit = 120;

    /// `track` records the collector's analytics events.
    CleanupSlice(LocalizationLookup& localization, AnalyticsTracker track,
                 QObject* parent = nullptr);

    FileNodeListModel* collectorNodes() { return &collectorNodes_; }
    const FileNodeListModel* collectorNodes() const { return &collectorNodes_; }
    /// The sum of the collected nodes' `sizeInBytes`, each negative size counted as 0, held at
    /// the largest qint64 rather than wrapping; 0 for an empty collector.
    qint64 collectorTotalBytes() const { return collectorTotalBytes_; }
    Q_SIGNAL void collectorTotalBytesChanged();
    TextListModel* cleanupErrorMessages() { return &cleanupErrorMessages_; }
    const TextListModel* cleanupErrorMessages() const { return &cleanupErrorMessages_; }
    OperationLogEntryListModel* cleanupHistory() { return &cleanupHistory_; }
    const OperationLogEntryListModel* cleanupHistory() const { return &cleanupHistory_; }

    /// Adds the nodes whose paths are not collected yet (first of each path, empty paths
    /// dropped) and writes the status line; answers how many were added.
    qint64 addNodesToCollector(const std::vector<FileNode>& nodes, const QString& sourceTag);
    /// Removes the collected item with the node's path, or adds the node from "selection".
    void toggleCollector(const FileNode& node);
    Q_INVOKABLE void removeFromCollector(const QString& path);
    Q_INVOKABLE void clearCollector();
    /// Records "collector_updated" for the collector as it now is: `action` ("add", "remove" or
    /// "clear") and the surface of `sourceTag`.
    void trackCollectorUpdated(std::string_view action, const QString& sourceTag);

    /// Ends the undo offer of the last move to the Trash: its countdown stops at 0.
    void clearUndoMoveToast() { setUndoCountdownSeconds(0); }

private:
    void updateCollectorTotalBytes();
    // "Collector is empty." or "Collector has %@ item(s)." for the items collected now.
    QString collectorStatusText();
    QString localizedText(std::string_view key, std::string_view english);

    LocalizationLookup& localization_;
    AnalyticsTracker track_;
    FileNodeListModel collectorNodes_{this};
    qint64 collectorTotalBytes_ = 0;
    TextListModel cleanupErrorMessages_{this};
    OperationLogEntryListModel cleanupHistory_{this};
};

} // namespace kelvane

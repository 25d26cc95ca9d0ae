#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/OperationLogEntry.h"
#include "Kelvane/App/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The collector and the clean-ups run from it, with their history.
class CleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(std::vector<FileNode>, collectorNodes, setCollectorNodes);
    KELVANE_PROPERTY(QString, cleanupStatusMessage, setCleanupStatusMessage);
    KELVANE_STATE(std::vector<QString>, cleanupErrorMessages, setCleanupErrorMessages);
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    KELVANE_STATE(std::vector<OperationLogEntry>, cleanupHistory, setCleanupHistory);
    KELVANE_PROPERTY(qint64, undoCountdownSeconds, setUndoCountdownSeconds) = 0;
    KELVANE_PROPERTY(bool, showUndoFallbackOpenTrash, setShowUndoFallbackOpenTrash) = false;

public:
    /// Operation-log entries shown as the clean-up history.
    static constexpr int localOperationLogVisibleLimit = 120;

    explicit CleanupSlice(LocalizationLookup& localization, QObject* parent = nullptr);
};

} // namespace kelvane

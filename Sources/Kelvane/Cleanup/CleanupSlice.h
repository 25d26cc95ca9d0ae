#pragma once

#include "Kelvane/App/FileNodeListModel.h"
#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/TextListModel.h"
#include "Kelvane/Cleanup/OperationLogEntryListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>

namespace kelvane {

class LocalizationLookup;

/// The collector and the clean-ups run from it, with their history.
class CleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    Q_PROPERTY(FileNodeListModel* collectorNodes READ collectorNodes CONSTANT)
    KELVANE_PROPERTY(QString, cleanupStatusMessage, setCleanupStatusMessage);
    Q_PROPERTY(TextListModel* cleanupErrorMessages READ cleanupErrorMessages CONSTANT)
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    Q_PROPERTY(OperationLogEntryListModel* cleanupHistory READ cleanupHistory CONSTANT)
    KELVANE_PROPERTY(qint64, undoCountdownSeconds, setUndoCountdownSeconds) = 0;
    KELVANE_PROPERTY(bool, showUndoFallbackOpenTrash, setShowUndoFallbackOpenTrash) = false;

public:
    /// Operation-log entries shown as the clean-up history.
    static constexpr int localOperationLogVisibleLimit = 120;

    explicit CleanupSlice(LocalizationLookup& localization, QObject* parent = nullptr);

    FileNodeListModel* collectorNodes() { return &collectorNodes_; }
    const FileNodeListModel* collectorNodes() const { return &collectorNodes_; }
    TextListModel* cleanupErrorMessages() { return &cleanupErrorMessages_; }
    const TextListModel* cleanupErrorMessages() const { return &cleanupErrorMessages_; }
    OperationLogEntryListModel* cleanupHistory() { return &cleanupHistory_; }
    const OperationLogEntryListModel* cleanupHistory() const { return &cleanupHistory_; }

private:
    FileNodeListModel collectorNodes_{this};
    TextListModel cleanupErrorMessages_{this};
    OperationLogEntryListModel cleanupHistory_{this};
};

} // namespace kelvane

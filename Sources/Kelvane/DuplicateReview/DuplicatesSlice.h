#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace kelvane {

/// The duplicate review of files and folders.
class DuplicatesSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(bool, duplicateReviewCloudDownloadAcknowledged,
                     setDuplicateReviewCloudDownloadAcknowledged) = false;
    /// Set to a new id to ask Disk Analysis to show its disk map.
    KELVANE_STATE(std::optional<UUID>, duplicateReviewOpenDiskMapRequestID,
                  setDuplicateReviewOpenDiskMapRequestID);
    KELVANE_PROPERTY(bool, isDuplicateApplyPreviewRunning,
                     setIsDuplicateApplyPreviewRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateFolderApplyPreviewRunning,
                     setIsDuplicateFolderApplyPreviewRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateApplyRunning, setIsDuplicateApplyRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateFolderApplyRunning, setIsDuplicateFolderApplyRunning) = false;
    /// The status line of the running preview or cleanup of exact-file duplicates.
    KELVANE_PROPERTY(QString, duplicateApplyStatusMessage, setDuplicateApplyStatusMessage);
    /// The same for exact-folder duplicates.
    KELVANE_PROPERTY(QString, duplicateFolderApplyStatusMessage,
                     setDuplicateFolderApplyStatusMessage);
    KELVANE_PROPERTY(bool, isDuplicateReviewRefreshingExternalVolumes,
                     setIsDuplicateReviewRefreshingExternalVolumes) = false;
    KELVANE_PROPERTY(quint64, duplicateReviewReviewStateRevision,
                     setDuplicateReviewReviewStateRevision) = 0;
    KELVANE_PROPERTY(quint64, duplicateReviewSelectionRevision,
                     setDuplicateReviewSelectionRevision) = 0;
    KELVANE_PROPERTY(bool, hasLoadedDuplicateReviewUserStates,
                     setHasLoadedDuplicateReviewUserStates) = false;

public:
    explicit DuplicatesSlice(QObject* parent = nullptr) : QObject(parent) {}

    /// Called by Disk Analysis once it has opened its disk map for `requestID`: clears the
    /// pending request when it is that one, so a request that replaced it stays pending.
    void consumeDuplicateReviewOpenDiskMapRequest(const std::optional<UUID>& requestID) {
        if (requestID && requestID == duplicateReviewOpenDiskMapRequestID_)
            setDuplicateReviewOpenDiskMapRequestID(std::nullopt);
    }
};

} // namespace kelvane

#pragma once

#include <QMetaType>
#include <QStringList>

namespace kelvane {

/// The preflight of the current selection as the views read it; `isPresent` is false while no
/// plan is shown.
struct AppUninstallPreflightRecord {
    Q_GADGET
    Q_PROPERTY(bool isPresent MEMBER isPresent CONSTANT)
    Q_PROPERTY(int selectedCount MEMBER selectedCount CONSTANT)
    Q_PROPERTY(qint64 selectedBytes MEMBER selectedBytes CONSTANT)
    Q_PROPERTY(int selectedCautionCount MEMBER selectedCautionCount CONSTANT)
    Q_PROPERTY(int privacySensitiveSelectedCount MEMBER privacySensitiveSelectedCount CONSTANT)
    Q_PROPERTY(bool isTargetAppRunning MEMBER isTargetAppRunning CONSTANT)
    Q_PROPERTY(QStringList warningMessages MEMBER warningMessages CONSTANT)

public:
    bool isPresent = false;
    int selectedCount = 0;
    qint64 selectedBytes = 0;
    int selectedCautionCount = 0;
    int privacySensitiveSelectedCount = 0;
    bool isTargetAppRunning = false;
    QStringList warningMessages;

    friend bool operator==(const AppUninstallPreflightRecord&,
                           const AppUninstallPreflightRecord&) = default;
};

} // namespace kelvane

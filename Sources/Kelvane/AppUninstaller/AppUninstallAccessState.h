#pragma once

#include <QObject>

namespace kelvane {

// Holds the enumerations for Qt's meta-object system, through which QML reads them by their case
// names.
struct AppUninstallAccessStateEnum {
    Q_GADGET

public:
    /// The access situation of the uninstaller's current target, as the access banner shows it.
    enum class AppUninstallAccessState {
        idle,
        checking,
        needsConsent,
        returnedFromSettings,
        retryReady,
        partialSuccess,
        ready
    };
    Q_ENUM(AppUninstallAccessState)

    /// The removal step that a permission denial interrupted, retried once access is granted.
    enum class AppUninstallRetryAction { previewRemoval, moveToTrash };
    Q_ENUM(AppUninstallRetryAction)
};

using AppUninstallAccessState = AppUninstallAccessStateEnum::AppUninstallAccessState;
using AppUninstallRetryAction = AppUninstallAccessStateEnum::AppUninstallRetryAction;

} // namespace kelvane

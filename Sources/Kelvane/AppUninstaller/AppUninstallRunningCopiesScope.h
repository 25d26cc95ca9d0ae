#pragma once

#include <QObject>

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML writes it by its case
// names.
struct AppUninstallRunningCopiesScopeEnum {
    Q_GADGET

public:
    /// Whose running copies the slice keeps reading while a confirmation is open: none, those of
    /// the plan's application (the removal sheet) or those of the bundles the administrator
    /// removal deletes.
    enum class AppUninstallRunningCopiesScope { none, planApplication, administratorRemoval };
    Q_ENUM(AppUninstallRunningCopiesScope)
};

using AppUninstallRunningCopiesScope =
    AppUninstallRunningCopiesScopeEnum::AppUninstallRunningCopiesScope;

} // namespace kelvane

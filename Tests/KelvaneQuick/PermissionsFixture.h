#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>

namespace kelvane::testing {

/// Permissions states for its tests (`PermissionsFixture`, import KelvaneTesting), set on a view
/// model of `RootShellFixture.makeViewModel()` as a finished check would have written them,
/// once the launch's own check has ended.
class PermissionsFixture : public QObject {
    Q_OBJECT

public:
    /// "notChecked" (nothing found yet, the first check running), "blocked" (Documents needs a
    /// folder grant, one optional area, a missing granted folder), "supplemental" (only the
    /// optional area), "clear" (everything readable) or "granted" (clear, with two granted
    /// folders).
    Q_INVOKABLE void showState(kelvane::ShellViewModel* viewModel, const QString& state) const;
    /// Tips off, so that no tip covers the screen.
    Q_INVOKABLE void hideTips(kelvane::ShellViewModel* viewModel) const;
    /// No tip of another screen active, as after that screen's tip was dismissed.
    Q_INVOKABLE void clearActiveTip(kelvane::ShellViewModel* viewModel) const;
    /// Removes the fixture home's folder `name` from the disk, as the user would in a shell.
    Q_INVOKABLE void removeFolder(kelvane::ShellViewModel* viewModel, const QString& name) const;
    /// Selects the Permissions destination, as its sidebar row does.
    Q_INVOKABLE void openPermissions(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

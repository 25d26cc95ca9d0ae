#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>

namespace kelvane::testing {

/// What the tests of the Home screen's frame, mode and scan sources set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`HomeFixture`, import
/// KelvaneTesting).
class HomeFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The start-up restore of the latest session ended (or not yet).
    Q_INVOKABLE void setRestored(kelvane::ShellViewModel* viewModel, bool restored) const;
    /// The stored text of a setting, "" when none is stored.
    Q_INVOKABLE QString storedSetting(kelvane::ShellViewModel* viewModel, const QString& key) const;
    Q_INVOKABLE void storeSetting(kelvane::ShellViewModel* viewModel, const QString& key,
                                  const QString& value) const;
    /// The selected sidebar destination's raw value ("home", "storageCleanup", …).
    Q_INVOKABLE QString selectedDestination(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

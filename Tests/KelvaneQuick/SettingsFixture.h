#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>

namespace kelvane::testing {

/// What the tests of the Settings screen set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`SettingsFixture`, import
/// KelvaneTesting): the crash-reporting state, local counters and the analytics snapshot.
class SettingsFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void showCrashReporting(kelvane::ShellViewModel* viewModel, bool enabled,
                                        bool active) const;
    /// Counters and both dates set, as after a few scans and a cleanup.
    Q_INVOKABLE void showUsage(kelvane::ShellViewModel* viewModel) const;
    /// `backendName` as the analytics service names it; `storedEvents` and a last event.
    Q_INVOKABLE void showAnalytics(kelvane::ShellViewModel* viewModel, const QString& backendName,
                                   bool remoteEnabled, int storedEvents) const;
};

} // namespace kelvane::testing

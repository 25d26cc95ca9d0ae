#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>

namespace kelvane::testing {

/// What the tests of the Home screen's guided start, first scan and first result set on a view
/// model of `RootShellFixture.makeViewModel()` that QML cannot set itself (`HomeFirstRunFixture`,
/// import KelvaneTesting).
class HomeFirstRunFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// A home scan that has started but published no live figures yet.
    Q_INVOKABLE void startScanWithoutRuntime(kelvane::ShellViewModel* viewModel) const;
    /// Whether the start-up restore of the latest session has finished.
    Q_INVOKABLE void setRestored(kelvane::ShellViewModel* viewModel, bool restored) const;
};

} // namespace kelvane::testing

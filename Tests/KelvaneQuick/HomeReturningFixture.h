#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QStringList>

namespace kelvane::testing {

/// What the tests of the Home screen's returning dashboard and its cards set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`HomeReturningFixture`, import
/// KelvaneTesting).
class HomeReturningFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The system volume's free space as the titlebar reads it; a total below 1 removes it.
    Q_INVOKABLE void setSystemDiskSpace(kelvane::ShellViewModel* viewModel, double freeBytes,
                                        double totalBytes) const;
    /// The names of the detected developer profiles, in order.
    Q_INVOKABLE void setDetectedProfiles(kelvane::ShellViewModel* viewModel,
                                         const QStringList& names) const;
};

} // namespace kelvane::testing

#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>

namespace kelvane::testing {

/// What the tests of the Home screen's frame, mode and scan sources set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`HomeFixture`, import
/// KelvaneTesting).
class HomeFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace kelvane::testing

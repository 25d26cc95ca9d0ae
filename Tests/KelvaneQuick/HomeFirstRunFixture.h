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
};

} // namespace kelvane::testing

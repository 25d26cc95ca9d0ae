#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>

namespace kelvane::testing {

/// What the tests of the Home screen's returning dashboard and its cards set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`HomeReturningFixture`, import
/// KelvaneTesting).
class HomeReturningFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace kelvane::testing

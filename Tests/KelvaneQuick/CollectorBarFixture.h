#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QStringList>

namespace kelvane::testing {

/// Collector bar states for its tests (`CollectorBarFixture`, import KelvaneTesting), set on a
/// view model of `RootShellFixture.makeViewModel()`.
class CollectorBarFixture : public QObject {
    Q_OBJECT

public:
    /// Collects one file node per path, each of `bytes`.
    Q_INVOKABLE void collect(kelvane::ShellViewModel* viewModel, const QStringList& paths,
                             qint64 bytes) const;
};

} // namespace kelvane::testing

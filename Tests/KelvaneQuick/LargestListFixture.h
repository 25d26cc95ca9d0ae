#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QStringList>

namespace kelvane::testing {

/// Large Files tab states for its tests (`LargestListFixture`, import KelvaneTesting), set on a
/// view model of `RootShellFixture.makeViewModel()`: what a scan, a query and a cleanup would have
/// written, which QML cannot write.
class LargestListFixture : public QObject {
    Q_OBJECT

public:
    /// A live undo offer for `count` items of `bytes`, as a move to the Trash leaves it.
    Q_INVOKABLE void showUndoOffer(kelvane::ShellViewModel* viewModel, qint64 count,
                                   qint64 bytes) const;
};

} // namespace kelvane::testing

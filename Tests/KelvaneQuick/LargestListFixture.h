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
    /// A live undo offer for `count` items of `bytes`, as a move to the Trash made on the
    /// workspace `origin` (a case name) leaves it.
    Q_INVOKABLE void showUndoOffer(kelvane::ShellViewModel* viewModel, qint64 count, qint64 bytes,
                                   const QString& origin = QStringLiteral("storageCleanup")) const;
    /// A finished scan of the home folder as the latest session, and its first page of eight
    /// items (files, folders, a link and an item of no known kind, one without a date) with more
    /// to come, as a query answered it in 12.5 ms.
    Q_INVOKABLE void showListedItems(kelvane::ShellViewModel* viewModel) const;
    /// The latest session of `showListedItems` while its first page is still loading.
    Q_INVOKABLE void showLoadingFirstPage(kelvane::ShellViewModel* viewModel) const;
    /// The line shown after an undo that left items in the Trash.
    Q_INVOKABLE void showUndoFallback(kelvane::ShellViewModel* viewModel) const;
    /// `count` recorded cleanups, newest first.
    Q_INVOKABLE void fillHistory(kelvane::ShellViewModel* viewModel, int count) const;
    /// The listed item at `row` put into the collector.
    Q_INVOKABLE void collectListedItem(kelvane::ShellViewModel* viewModel, int row) const;
};

} // namespace kelvane::testing

#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>

namespace kelvane::testing {

/// Duplicate Review states for its tests (`DuplicateReviewFixture`, import KelvaneTesting), set
/// on a view model of `RootShellFixture.makeViewModel()`: what a scan, a selection and a removal
/// preview would have written, which QML cannot write.
class DuplicateReviewFixture : public QObject {
    Q_OBJECT

public:
    /// An exact-file scan in its partial hashing stage, with live counters.
    Q_INVOKABLE void showScanning(kelvane::ShellViewModel* viewModel) const;
    /// A completed exact-file scan with two groups (one of three copies, one ticked) and a
    /// warning from the last preview.
    Q_INVOKABLE void showCompleted(kelvane::ShellViewModel* viewModel) const;
    /// Move selected to Trash unlocked, as a clean preview of the selection leaves it.
    Q_INVOKABLE void makeMoveToTrashReady(kelvane::ShellViewModel* viewModel) const;
    /// An exact-file scan whose root could not be read.
    Q_INVOKABLE void showFailed(kelvane::ShellViewModel* viewModel) const;
    /// An exact-folder scan in the folder mode that has confirmed three groups so far.
    Q_INVOKABLE void showFoldersScanning(kelvane::ShellViewModel* viewModel) const;
    /// A completed exact-folder scan in the folder mode with two groups (one folder of the first
    /// ticked, the second flagged and overlapping) and a warning from the last folder preview.
    Q_INVOKABLE void showFoldersCompleted(kelvane::ShellViewModel* viewModel) const;
    /// Move selected folders to Trash unlocked, as a clean folder preview leaves it.
    Q_INVOKABLE void makeFolderMoveToTrashReady(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

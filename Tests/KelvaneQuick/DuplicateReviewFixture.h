#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QTemporaryDir>

namespace kelvane::testing {

/// Duplicate Review states for its tests (`DuplicateReviewFixture`, import KelvaneTesting), set
/// on a view model of `RootShellFixture.makeViewModel()`: what a scan, a selection and a removal
/// preview would have written, which QML cannot write.
class DuplicateReviewFixture : public QObject {
    Q_OBJECT

public:
    /// An exact-file scan in its partial hashing stage, with live counters.
    Q_INVOKABLE void showScanning(kelvane::ShellViewModel* viewModel) const;
    /// A completed exact-file scan with two groups (one of three copies, one ticked), two issue
    /// groups shown and one hidden, a disk map holding one copy, and a warning from the last
    /// preview.
    Q_INVOKABLE void showCompleted(kelvane::ShellViewModel* viewModel) const;
    /// The screen's preview of a text file of a few lines, written to a temporary folder.
    Q_INVOKABLE void showTextPreview(kelvane::ShellViewModel* viewModel);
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
    /// A completed exact-folder scan of one group "trees" of two safe-ish folders.
    Q_INVOKABLE void showFolderGroup(kelvane::ShellViewModel* viewModel) const;
    /// How many folders the stored selection of a folder group holds for removal.
    Q_INVOKABLE int selectedFolderCount(kelvane::ShellViewModel* viewModel,
                                        const QString& groupID) const;

private:
    QTemporaryDir previewFolder_;
};

} // namespace kelvane::testing

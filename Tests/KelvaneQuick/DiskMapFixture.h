#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane::testing {

/// Disk maps for the Disk Map tab's tests (`DiskMapFixture`, import KelvaneTesting), published
/// into a view model of `RootShellFixture.makeViewModel()`, and the navigation state read back.
class DiskMapFixture : public QObject {
    Q_OBJECT

public:
    /// The root of the home-like tree.
    Q_INVOKABLE QString homePath() const;
    /// A home folder of a few GB: Downloads, Movies, .cache, Documents (with a Reports folder),
    /// Pictures, Music and small files, one named with bytes that are not UTF-8.
    Q_INVOKABLE void publishHomeTree(kelvane::ShellViewModel* viewModel) const;
    /// A folder whose items all hold 0 bytes: nothing to draw.
    /// Three folders nested six levels deep beside a file, for the labels of deep maps.
    Q_INVOKABLE void publishDeepTree(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void publishEmptyTree(kelvane::ShellViewModel* viewModel) const;
    /// A home folder whose "Deep" folder (4.1 GB) lies at the depth limit, its items not loaded,
    /// beside a file.
    Q_INVOKABLE void publishCappedTree(kelvane::ShellViewModel* viewModel) const;
    /// A finished scan still post-processing: its map is the childless synthetic placeholder.
    Q_INVOKABLE void publishPostProcessingPlaceholder(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void setPostProcessing(kelvane::ShellViewModel* viewModel, bool running) const;
    /// Trashes "Movies/holiday.mkv" of the home tree as one name of a file whose other name,
    /// "Backup/holiday.mkv", stays and takes over its bytes; the undo gives them back.
    Q_INVOKABLE void trashANameOfALinkedFile(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void undoTrashOfTheLinkedName(kelvane::ShellViewModel* viewModel) const;
    /// Makes the tab's "diskMapInspect" tip the active coach mark.
    Q_INVOKABLE void activateInspectTip(kelvane::ShellViewModel* viewModel) const;

    /// The selected path, empty when none.
    Q_INVOKABLE QString selectedPath(kelvane::ShellViewModel* viewModel) const;
    /// Whether the selected path is the bytes of the Latin-1 named file, which no text can hold.
    Q_INVOKABLE bool isLatin1FileSelected(kelvane::ShellViewModel* viewModel) const;
    /// The path of the folder shown, empty without a map.
    Q_INVOKABLE QString currentPath(kelvane::ShellViewModel* viewModel) const;
    /// The names of the breadcrumb, root first.
    Q_INVOKABLE QStringList breadcrumbNames(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

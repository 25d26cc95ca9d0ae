#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace kelvane::testing {

/// Scan states for the Disk Analysis tests (`DiskAnalysisFixture`, import KelvaneTesting), set on
/// a view model of `RootShellFixture.makeViewModel()`: what a scan, the duplicate review and
/// onboarding would have written, which QML cannot write.
class DiskAnalysisFixture : public QObject {
    Q_OBJECT

public:
    /// The root of the scans the fixture publishes.
    Q_INVOKABLE QString homePath() const;
    /// A home scan running at `scanned` items of `estimated` (-1: no estimate) with `bytes`
    /// found, its live runtime and five files found so far, largest first.
    Q_INVOKABLE void setScanning(kelvane::ShellViewModel* viewModel, qint64 scanned,
                                 qint64 estimated, qint64 bytes) const;
    /// A scan of `rootPath` completed: 48,213 items, 12 GB, 37 inaccessible, with top folders
    /// and categories; it is also the latest session.
    Q_INVOKABLE void completeScan(kelvane::ShellViewModel* viewModel,
                                  const QString& rootPath) const;
    /// Cancelled at 1,234 items of the home folder.
    Q_INVOKABLE void setCancelled(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void setFailed(kelvane::ShellViewModel* viewModel, const QString& message) const;
    /// Idle, with the completed home scan of `completeScan` restored as the latest session,
    /// `inaccessible` items of it unreadable.
    Q_INVOKABLE void setIdleWithSession(kelvane::ShellViewModel* viewModel,
                                        qint64 inaccessible) const;
    /// The disk map of the latest session, built: its root holds Downloads, Movies and .cache.
    Q_INVOKABLE void showDiskMap(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void setWarnings(kelvane::ShellViewModel* viewModel,
                                 const QStringList& warnings) const;
    /// The custom scan folder; an empty path removes it.
    Q_INVOKABLE void setCustomPath(kelvane::ShellViewModel* viewModel, const QString& path) const;
    /// A scan permission plan of one choose-folder step for the home folder; `blocking` says
    /// whether the step blocks the scan.
    Q_INVOKABLE void setPermissionPlan(kelvane::ShellViewModel* viewModel, bool blocking) const;
    /// Makes the coach mark of that raw name active; an empty name makes none active.
    Q_INVOKABLE void setActiveCoachMark(kelvane::ShellViewModel* viewModel,
                                        const QString& name) const;
    /// The raw name of the active coach mark, empty when none.
    Q_INVOKABLE QString activeCoachMark(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void setTipsEnabled(kelvane::ShellViewModel* viewModel, bool enabled) const;
    /// Marks the onboarding step of that raw name seen.
    Q_INVOKABLE void markStepSeen(kelvane::ShellViewModel* viewModel, const QString& step) const;
    Q_INVOKABLE bool isStepSeen(kelvane::ShellViewModel* viewModel, const QString& step) const;
    /// Asks Disk Analysis to show its disk map, as the duplicate review does; answers the new
    /// request id.
    Q_INVOKABLE QString requestOpenDiskMap(kelvane::ShellViewModel* viewModel) const;
    /// The pending open-disk-map request id, empty when none.
    Q_INVOKABLE QString openDiskMapRequest(kelvane::ShellViewModel* viewModel) const;
    /// A new folder (`directory`) or regular file in a temporary folder that lives as long as
    /// the fixture; answers its path.
    Q_INVOKABLE QString makeScratchEntry(bool directory);

    /// Post-processing of the latest scan running or ended.
    Q_INVOKABLE void setPostProcessing(kelvane::ShellViewModel* viewModel, bool running) const;
    /// Three small files of the home folder as the scan's preview items.
    Q_INVOKABLE void showPreviewNodes(kelvane::ShellViewModel* viewModel) const;
    /// The raw name of the sidebar destination shown.
    Q_INVOKABLE QString selectedDestination(kelvane::ShellViewModel* viewModel) const;

private:
    std::vector<std::unique_ptr<QTemporaryDir>> scratchFolders_;
};

} // namespace kelvane::testing

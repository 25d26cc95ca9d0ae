#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>

namespace kelvane::testing {

/// What the Reports screen's tests set on a view model of `RootShellFixture.makeViewModel()`
/// (`ReportsFixture`, import KelvaneTesting).
class ReportsFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Stores `count` snapshots of one folder, each larger than the one before, with a folder
    /// inside a folder, loose files and a removed folder, and loads them.
    Q_INVOKABLE void storeSnapshots(kelvane::ShellViewModel* viewModel, int count) const;
    /// Stores `count` captures of one scan of that folder, seconds apart: one source session, one
    /// label, one footprint; and loads them.
    Q_INVOKABLE void storeCapturesOfOneScan(kelvane::ShellViewModel* viewModel, int count) const;
    /// A finished latest scan of that folder.
    Q_INVOKABLE void showLatestScan(kelvane::ShellViewModel* viewModel) const;
    /// Duplicate evidence of two scans with locations.
    Q_INVOKABLE void showDuplicateReport(kelvane::ShellViewModel* viewModel) const;
    /// Tips off, so that no coach mark covers the screen.
    Q_INVOKABLE void hideTips(kelvane::ShellViewModel* viewModel) const;
    /// No running list load, comparison, capture or export.
    Q_INVOKABLE bool isIdle(kelvane::ShellViewModel* viewModel) const;
    /// The number of snapshots the store keeps.
    Q_INVOKABLE int storedSnapshotCount(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

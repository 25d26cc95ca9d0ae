#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>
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
    /// The view model's home folder, which the guardrail refuses to clean.
    Q_INVOKABLE QString homePath(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void setCleanupRunning(kelvane::ShellViewModel* viewModel, bool isRunning) const;
    Q_INVOKABLE void setCleanupErrors(kelvane::ShellViewModel* viewModel,
                                      const QStringList& errors) const;
    /// Stores the Disk Analysis tab and shows Disk Analysis.
    Q_INVOKABLE void showDiskAnalysisTab(kelvane::ShellViewModel* viewModel,
                                         const QString& tab) const;
    /// Makes the collector's tip the active one, as the list's selection tip hands over to it.
    Q_INVOKABLE void handOverCollectorTip(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing

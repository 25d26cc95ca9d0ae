#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace kelvane::testing {

class ViewModelFixture;

/// Plans of Tool under the plan column's action block (`AppUninstallPlanActionsFixture`, import
/// KelvaneTesting), one per rule of the primary action, set on a view model of
/// `RootShellFixture.makeViewModel()` with access checked and ready.
class AppUninstallPlanActionsFixture : public QObject {
    Q_OBJECT

public:
    /// "preview" (a safe and a caution file, no preview), "move" (previewed), "review" (700 MB
    /// to review beside a small safe step), "additional" (review files only, hidden), "recheck"
    /// (every file gone), "retry" (the last removal can run again after a re-check) or
    /// "permission" (the system refused to remove /Applications/Tool.app).
    Q_INVOKABLE void showPlan(kelvane::ShellViewModel* viewModel, const QString& state) const;
    /// A preview of the selection ends with six issues, after the system refused to remove
    /// /Applications/Tool.app.
    Q_INVOKABLE void finishPreviewWithIssues(kelvane::ShellViewModel* viewModel) const;
    /// A view model of a store build ("appStore") or a direct one ("direct") after the system
    /// refused to remove /Applications/Tool.app.
    Q_INVOKABLE kelvane::ShellViewModel* makeDeniedViewModel(const QString& channel);

    AppUninstallPlanActionsFixture();
    ~AppUninstallPlanActionsFixture() override;

private:
    struct Entry {
        std::unique_ptr<ViewModelFixture> fixture;
        std::unique_ptr<ShellViewModel> viewModel;
    };
    std::vector<Entry> entries_;
};

} // namespace kelvane::testing

#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace kelvane::testing {

class ViewModelFixture;

/// View models for the root shell's tests (`RootShellFixture`, import KelvaneTesting), each on
/// in-memory settings, a temporary home and a system disk with 250 GB of 1 TB free, with the
/// state the tests set that QML cannot write.
class RootShellFixture : public QObject {
    Q_OBJECT

public:
    RootShellFixture();
    ~RootShellFixture() override;

    /// A new view model, kept until the fixture goes.
    Q_INVOKABLE kelvane::ShellViewModel* makeViewModel();
    /// Puts `count` files of 1 GB each in the collector.
    Q_INVOKABLE void fillCollector(kelvane::ShellViewModel* viewModel, int count);
    Q_INVOKABLE void showDevCleanupEstimate(kelvane::ShellViewModel* viewModel, qint64 bytes,
                                            qint64 safeProfiles);
    Q_INVOKABLE void askSatisfaction(kelvane::ShellViewModel* viewModel);
    Q_INVOKABLE void requestReview(kelvane::ShellViewModel* viewModel);
    Q_INVOKABLE bool hasPendingReviewRequest(kelvane::ShellViewModel* viewModel) const;
    Q_INVOKABLE void requestFeedback(kelvane::ShellViewModel* viewModel);
    Q_INVOKABLE bool hasPendingFeedbackRequest(kelvane::ShellViewModel* viewModel) const;
    /// The URLs the view model of `index` asked the desktop to open.
    Q_INVOKABLE int openedUrlCount(int index) const;
    /// Makes `code` the interface language of `viewModel` and of the components' own lookup
    /// (`TestLocalization`), as the language switch in Settings does.
    Q_INVOKABLE void showInLanguage(kelvane::ShellViewModel* viewModel, const QString& code);
    void setComponentsLocalization(LocalizationLookup* lookup) { componentsLocalization_ = lookup; }

private:
    struct Entry {
        std::unique_ptr<ViewModelFixture> fixture;
        std::unique_ptr<ShellViewModel> viewModel;
    };
    std::vector<Entry> entries_;
    LocalizationLookup* componentsLocalization_ = nullptr;
};

} // namespace kelvane::testing

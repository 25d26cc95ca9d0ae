#include "Kelvane/Cleanup/CleanupConfirmationPresenter.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Cleanup/CleanupConfirmation.h"
#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

CleanupConfirmationPresenter::CleanupConfirmationPresenter(QObject* parent) : QObject(parent) {}

LocalizationLookup& CleanupConfirmationPresenter::lookup() const {
    return viewModel_->localization()->lookup();
}

QString CleanupConfirmationPresenter::title() const {
    if (!pending_ || viewModel_ == nullptr)
        return {};
    return QString::fromStdString(cleanupConfirmationTitle(lookup(), pending_->action));
}

QString CleanupConfirmationPresenter::message() const {
    if (!pending_ || viewModel_ == nullptr)
        return {};
    return QString::fromStdString(
        cleanupConfirmationMessage(lookup(), *pending_, viewModel_->container().home.path()));
}

QString CleanupConfirmationPresenter::buttonTitle() const {
    if (!pending_ || viewModel_ == nullptr)
        return {};
    return QString::fromStdString(cleanupConfirmationButtonTitle(lookup(), pending_->action));
}

QString CleanupConfirmationPresenter::cancelTitle() const {
    if (viewModel_ == nullptr)
        return {};
    return QString::fromStdString(lookup().localizedString("common.cancel", "Cancel"));
}

bool CleanupConfirmationPresenter::requestSingleCleanup(CleanupActionKind action,
                                                        const FileNode& node) {
    if (viewModel_ == nullptr || !viewModel_->cleanup()->checkCleanupGuardrail({node}, false))
        return false;
    setPending(CleanupActionRequest::make(action, CleanupActionRequest::Single{node}));
    return true;
}

bool CleanupConfirmationPresenter::requestCollectorCleanup(CleanupActionKind action) {
    if (viewModel_ == nullptr || !viewModel_->cleanup()->canStartCollectorCleanup(action))
        return false;
    setPending(CleanupActionRequest::make(action, CleanupActionRequest::Collector{}));
    return true;
}

void CleanupConfirmationPresenter::confirm() {
    if (!pending_ || viewModel_ == nullptr)
        return;
    const CleanupActionRequest request = *pending_;
    setPending(std::nullopt);
    CleanupSlice& cleanup = *viewModel_->cleanup();
    const auto execution = confirmedCleanup(
        request, cleanup.collectorNodes()->nodes(),
        [&cleanup](CleanupActionKind action) { return cleanup.canStartCollectorCleanup(action); });
    if (execution)
        cleanup.applyCleanupAction(execution->action, execution->targets,
                                   execution->isCollectorCleanup);
}

void CleanupConfirmationPresenter::dismiss() {
    setPending(std::nullopt);
}

void CleanupConfirmationPresenter::setPending(std::optional<CleanupActionRequest> request) {
    if (pending_ == request)
        return;
    pending_ = std::move(request);
    Q_EMIT pendingCleanupActionChanged();
}

} // namespace kelvane

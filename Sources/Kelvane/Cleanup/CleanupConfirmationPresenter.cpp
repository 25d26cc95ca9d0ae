/*
 * Holds at most one pending cleanup between a view's request and the user's answer. A request must
 * pass a check in the cleanup slice before it becomes pending; confirm clears it and hands the
 * resolved targets to the slice, while dismiss only clears it. Changes to it go through
 * setPending, whose signal also tells views to read the alert texts again, as these are computed
 * from the pending request on each read.
 */
#include "Kelvane/Cleanup/CleanupConfirmationPresenter.h"

#include "Kelvane/Cleanup/CleanupConfirmation.h"
#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

CleanupConfirmationPresenter::CleanupConfirmationPresenter(QObject* parent) : QObject(parent) {}

LocalizationLookup& CleanupConfirmationPresenter::lookup() const {
    // Dereferences localization_ unchecked, so callers test hasSlices first.
    return localization_->lookup();
}

QString CleanupConfirmationPresenter::title() const {
    if (!pending_ || !hasSlices())
        return {};
    return QString::fromStdString(cleanupConfirmationTitle(lookup(), pending_->action));
}

QString CleanupConfirmationPresenter::message() const {
    if (!pending_ || !hasSlices())
        return {};
    return QString::fromStdString(
        cleanupConfirmationMessage(lookup(), *pending_, cleanup_->homePath()));
}

QString CleanupConfirmationPresenter::buttonTitle() const {
    if (!pending_ || !hasSlices())
        return {};
    return QString::fromStdString(cleanupConfirmationButtonTitle(lookup(), pending_->action));
}

QString CleanupConfirmationPresenter::cancelTitle() const {
    if (!hasSlices())
        return {};
    return QString::fromStdString(lookup().localizedString("common.cancel", "Cancel"));
}

bool CleanupConfirmationPresenter::requestSingleCleanup(CleanupActionKind action,
                                                        const FileNode& node) {
    // A refusal returns before setPending, so a request that was already pending stays as it was.
    if (!hasSlices() || !cleanup_->checkCleanupGuardrail({node}, false))
        return false;
    setPending(CleanupActionRequest::make(action, CleanupActionRequest::Single{node}));
    return true;
}

bool CleanupConfirmationPresenter::requestCollectorCleanup(CleanupActionKind action) {
    if (!hasSlices() || !cleanup_->canStartCollectorCleanup(action))
        return false;
    setPending(CleanupActionRequest::make(action, CleanupActionRequest::Collector{}));
    return true;
}

void CleanupConfirmationPresenter::confirm() {
    if (!pending_ || !hasSlices())
        return;
    // A copy, because the next line empties pending_ and a reference into it would dangle.
    const CleanupActionRequest request = *pending_;
    // Cleared before the cleanup runs, so a second confirm arriving meanwhile finds nothing to
    // run.
    setPending(std::nullopt);
    CleanupSlice& cleanup = *cleanup_;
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
    // Requests compare by identifier too, so a repeated request for the same item still signals,
    // whereas a dismiss with nothing pending does not.
    if (pending_ == request)
        return;
    pending_ = std::move(request);
    Q_EMIT pendingCleanupActionChanged();
}

} // namespace kelvane

/*
 * Hooks outputsChanged, the notifier of both banner colours, into the inherited change relay.
 */
#include "Kelvane/DesignSystem/KLStatusBannerPresenter.h"

namespace kelvane {

KLStatusBannerPresenter::KLStatusBannerPresenter(QObject* parent) : FeedbackTonePresenter(parent) {
    relayChanges(&KLStatusBannerPresenter::outputsChanged);
}

} // namespace kelvane

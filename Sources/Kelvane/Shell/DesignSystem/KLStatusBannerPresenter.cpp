/*
 * Passes changed, which the base class also emits for a new tone, on as outputsChanged.
 */
#include "Kelvane/Shell/DesignSystem/KLStatusBannerPresenter.h"

namespace kelvane {

KLStatusBannerPresenter::KLStatusBannerPresenter(QObject* parent) : FeedbackTonePresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &KLStatusBannerPresenter::outputsChanged);
}

} // namespace kelvane

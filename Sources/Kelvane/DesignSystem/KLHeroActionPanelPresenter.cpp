/*
 * Announces the panel's outputs whenever the eyebrow, line limit or tint changes; an input left
 * out here would leave bindings stale.
 */
#include "Kelvane/DesignSystem/KLHeroActionPanelPresenter.h"

namespace kelvane {

KLHeroActionPanelPresenter::KLHeroActionPanelPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&KLHeroActionPanelPresenter::outputsChanged,
                 &KLHeroActionPanelPresenter::eyebrowChanged,
                 &KLHeroActionPanelPresenter::messageLineLimitChanged,
                 &KLHeroActionPanelPresenter::tintChanged);
}

} // namespace kelvane

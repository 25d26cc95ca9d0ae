/*
 * Feeds the panel's eyebrow, message line limit and tint into changed, which then goes out as
 * outputsChanged. An input left out of the list would not refresh the outputs.
 */
#include "Kelvane/Shell/DesignSystem/KLHeroActionPanelPresenter.h"

namespace kelvane {

KLHeroActionPanelPresenter::KLHeroActionPanelPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &KLHeroActionPanelPresenter::outputsChanged);
    using Presenter = KLHeroActionPanelPresenter;
    for (const auto signal :
         {&Presenter::eyebrowChanged, &Presenter::messageLineLimitChanged, &Presenter::tintChanged})
        connect(this, signal, this, &ComponentPresenter::changed);
}

} // namespace kelvane

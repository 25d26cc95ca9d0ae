/*
 * Passes each changed signal on as the card's own outputsChanged, which its QML properties can
 * name.
 */
#include "Kelvane/Shell/DesignSystem/KLContentStateCardPresenter.h"

namespace kelvane {

KLContentStateCardPresenter::KLContentStateCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &KLContentStateCardPresenter::outputsChanged);
}

} // namespace kelvane

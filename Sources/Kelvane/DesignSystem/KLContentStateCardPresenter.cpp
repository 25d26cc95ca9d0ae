/*
 * Ties the card's colour outputs to the base presenter's changes, having no inputs of its own.
 */
#include "Kelvane/DesignSystem/KLContentStateCardPresenter.h"

namespace kelvane {

KLContentStateCardPresenter::KLContentStateCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&KLContentStateCardPresenter::outputsChanged);
}

} // namespace kelvane

/*
 * Announces the card's outputs when its tint, which colours the border, or its message line limit
 * changes.
 */
#include "Kelvane/DesignSystem/KLInlineExplanationCardPresenter.h"

namespace kelvane {

KLInlineExplanationCardPresenter::KLInlineExplanationCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&KLInlineExplanationCardPresenter::outputsChanged,
                 &KLInlineExplanationCardPresenter::tintChanged,
                 &KLInlineExplanationCardPresenter::messageLineLimitChanged);
}

} // namespace kelvane

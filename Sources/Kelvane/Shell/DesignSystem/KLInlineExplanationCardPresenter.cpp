/*
 * Feeds the tint and the message line limit into changed, and passes that on as outputsChanged, so
 * a new input and a new colour scheme take the same path.
 */
#include "Kelvane/Shell/DesignSystem/KLInlineExplanationCardPresenter.h"

namespace kelvane {

KLInlineExplanationCardPresenter::KLInlineExplanationCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this,
            &KLInlineExplanationCardPresenter::outputsChanged);
    using Presenter = KLInlineExplanationCardPresenter;
    for (const auto signal : {&Presenter::tintChanged, &Presenter::messageLineLimitChanged})
        connect(this, signal, this, &ComponentPresenter::changed);
}

} // namespace kelvane

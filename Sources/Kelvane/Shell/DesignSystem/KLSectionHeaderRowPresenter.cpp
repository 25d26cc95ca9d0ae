/*
 * Joins the message, its line limit and the status into changed, which goes out as outputsChanged.
 * A new input that affects an output must be added to the list.
 */
#include "Kelvane/Shell/DesignSystem/KLSectionHeaderRowPresenter.h"

namespace kelvane {

KLSectionHeaderRowPresenter::KLSectionHeaderRowPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &KLSectionHeaderRowPresenter::outputsChanged);
    using Presenter = KLSectionHeaderRowPresenter;
    for (const auto signal : {&Presenter::messageChanged, &Presenter::messageLineLimitChanged,
                              &Presenter::statusChanged})
        connect(this, signal, this, &ComponentPresenter::changed);
}

} // namespace kelvane

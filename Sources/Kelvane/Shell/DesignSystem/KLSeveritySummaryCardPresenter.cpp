#include "Kelvane/Shell/DesignSystem/KLSeveritySummaryCardPresenter.h"

namespace kelvane {

KLSeveritySummaryCardPresenter::KLSeveritySummaryCardPresenter(QObject* parent)
    : FeedbackTonePresenter(parent) {
    using Presenter = KLSeveritySummaryCardPresenter;
    for (const auto signal : {&Presenter::highlightsChanged, &Presenter::availableWidthChanged,
                              &Presenter::chipRowWidthChanged})
        connect(this, signal, this, &ComponentPresenter::changed);
}

} // namespace kelvane

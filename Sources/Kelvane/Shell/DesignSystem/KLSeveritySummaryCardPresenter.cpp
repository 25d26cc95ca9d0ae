/*
 * Joins the highlights and both widths into changed, which goes out as outputsChanged. The tone
 * needs no entry here, because FeedbackTonePresenter already turns toneChanged into changed, so
 * the chip and border colours follow it.
 */
#include "Kelvane/Shell/DesignSystem/KLSeveritySummaryCardPresenter.h"

namespace kelvane {

KLSeveritySummaryCardPresenter::KLSeveritySummaryCardPresenter(QObject* parent)
    : FeedbackTonePresenter(parent) {
    connect(this, &ComponentPresenter::changed, this,
            &KLSeveritySummaryCardPresenter::outputsChanged);
    using Presenter = KLSeveritySummaryCardPresenter;
    for (const auto signal : {&Presenter::highlightsChanged, &Presenter::availableWidthChanged,
                              &Presenter::chipRowWidthChanged})
        connect(this, signal, this, &ComponentPresenter::changed);
}

} // namespace kelvane

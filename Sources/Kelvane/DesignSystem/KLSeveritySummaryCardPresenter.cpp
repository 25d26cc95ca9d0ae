/*
 * Feeds highlightsChanged into the relay behind outputsChanged, because showsHighlights is
 * computed from the highlights and notifies through outputsChanged.
 */
#include "Kelvane/DesignSystem/KLSeveritySummaryCardPresenter.h"

namespace kelvane {

KLSeveritySummaryCardPresenter::KLSeveritySummaryCardPresenter(QObject* parent)
    : FeedbackTonePresenter(parent) {
    relayChanges(&KLSeveritySummaryCardPresenter::outputsChanged,
                 &KLSeveritySummaryCardPresenter::highlightsChanged);
}

} // namespace kelvane

/*
 * Relays tone changes to the signal behind symbolName and toneColor, so their bindings refresh.
 */
#include "Kelvane/DesignSystem/FeedbackTonePresenter.h"

namespace kelvane {

FeedbackTonePresenter::FeedbackTonePresenter(QObject* parent) : ComponentPresenter(parent) {
    relayChanges(&FeedbackTonePresenter::toneOutputsChanged, &FeedbackTonePresenter::toneChanged);
}

} // namespace kelvane

/*
 * Turns a new tone into changed, and each changed, including one from dark, into
 * toneOutputsChanged for the QML bindings.
 */
#include "Kelvane/Shell/DesignSystem/FeedbackTonePresenter.h"

namespace kelvane {

FeedbackTonePresenter::FeedbackTonePresenter(QObject* parent) : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &FeedbackTonePresenter::toneOutputsChanged);
    connect(this, &FeedbackTonePresenter::toneChanged, this, &ComponentPresenter::changed);
}

} // namespace kelvane

#include "Kelvane/Shell/DesignSystem/FeedbackTonePresenter.h"

namespace kelvane {

FeedbackTonePresenter::FeedbackTonePresenter(QObject* parent) : ComponentPresenter(parent) {
    connect(this, &FeedbackTonePresenter::toneChanged, this, &ComponentPresenter::changed);
}

} // namespace kelvane

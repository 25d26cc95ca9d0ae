/*
 * Supplies the localized wording and the light or dark card colours of the satisfaction question,
 * each getter computing its value when read from the current localization and appearance.
 */
#include "Kelvane/Onboarding/SatisfactionPrePromptPresenter.h"

namespace kelvane {

SatisfactionPrePromptPresenter::SatisfactionPrePromptPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // The getters cache nothing and their properties notify through outputsChanged alone, so a new
    // localization has to be passed on to that signal for bindings to read the texts again.
    relayChanges(&SatisfactionPrePromptPresenter::outputsChanged,
                 &SatisfactionPrePromptPresenter::localizationChanged);
}

QString SatisfactionPrePromptPresenter::questionText() const {
    return localizedText(localization(), "app_store_review.satisfaction_prompt.title",
                         "Are you happy with the result?");
}

QString SatisfactionPrePromptPresenter::yesText() const {
    return localizedText(localization(), "app_store_review.satisfaction_prompt.yes", "Yes");
}

QString SatisfactionPrePromptPresenter::notQuiteText() const {
    return localizedText(localization(), "app_store_review.satisfaction_prompt.not_quite",
                         "Not quite");
}

QColor SatisfactionPrePromptPresenter::fillColor() const {
    // Both base colours are opaque, so the opacity is applied once, below, for either appearance.
    const QColor fill = dark() ? QColor::fromRgbF(0.15f, 0.17f, 0.20f) : QColor(Qt::white);
    return withOpacity(fill, 0.95);
}

QColor SatisfactionPrePromptPresenter::borderColor() const {
    return dark() ? withOpacity(Qt::white, 0.12) : withOpacity(Qt::black, 0.08);
}

} // namespace kelvane

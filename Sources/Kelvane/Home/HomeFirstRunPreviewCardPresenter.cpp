/*
 * Connects the card's tint to the shared output signal and builds the one font that is sized
 * directly instead of from a text style.
 */
#include "Kelvane/Home/HomeFirstRunPreviewCardPresenter.h"

namespace kelvane {

HomeFirstRunPreviewCardPresenter::HomeFirstRunPreviewCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&HomeFirstRunPreviewCardPresenter::outputsChanged,
                 &HomeFirstRunPreviewCardPresenter::tintChanged);
}

QFont HomeFirstRunPreviewCardPresenter::symbolFont() const {
    QFont font;
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace kelvane

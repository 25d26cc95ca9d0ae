/*
 * Turns the expanded flag into a localized state text.
 */
#include "Kelvane/DesignSystem/KLDisclosurePresenter.h"

namespace kelvane {

KLDisclosurePresenter::KLDisclosurePresenter(QObject* parent) : ComponentPresenter(parent) {
    // The text depends on both the localizer and the flag; leaving either out would let QML
    // bindings go stale.
    relayChanges(&KLDisclosurePresenter::outputsChanged,
                 &KLDisclosurePresenter::localizationChanged,
                 &KLDisclosurePresenter::expandedChanged);
}

QString KLDisclosurePresenter::stateDescription() const {
    return expanded() ? localizedText(localization(), "disclosure.state.expanded", "expanded")
                      : localizedText(localization(), "disclosure.state.collapsed", "collapsed");
}

} // namespace kelvane

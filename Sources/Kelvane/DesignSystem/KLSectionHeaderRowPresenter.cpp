/*
 * Relays the heading's inputs to its outputs and decides whether the actions fit beside the title.
 */
#include "Kelvane/DesignSystem/KLSectionHeaderRowPresenter.h"

namespace kelvane {

KLSectionHeaderRowPresenter::KLSectionHeaderRowPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // availableWidth is left out on purpose: naturalWidth and leastWidth notify through
    // outputsChanged and must not react to the width given.
    relayChanges(&KLSectionHeaderRowPresenter::outputsChanged,
                 &KLSectionHeaderRowPresenter::messageChanged,
                 &KLSectionHeaderRowPresenter::messageLineLimitChanged,
                 &KLSectionHeaderRowPresenter::statusChanged,
                 &KLSectionHeaderRowPresenter::titleWordWidthChanged,
                 &KLSectionHeaderRowPresenter::titleLineWidthChanged,
                 &KLSectionHeaderRowPresenter::statusWidthChanged,
                 &KLSectionHeaderRowPresenter::actionsWidthChanged,
                 &KLSectionHeaderRowPresenter::hasActionsChanged);
    connect(this, &ComponentPresenter::changed, this,
            &KLSectionHeaderRowPresenter::arrangementChanged);
    connect(this, &KLSectionHeaderRowPresenter::availableWidthChanged, this,
            &KLSectionHeaderRowPresenter::arrangementChanged);
}

bool KLSectionHeaderRowPresenter::showsActionsBelow() const {
    // Unknown widths are 0, so the actions stay beside the title until both have been measured.
    if (!hasActions() || actionsWidth() <= 0 || availableWidth() <= 0)
        return false;
    // With 200 available, actions of 80 plus 12 leave 108; a 90 wide word and a 30 wide pill plus
    // 4 need 124, so the actions go below.
    return availableWidth() - actionsRoom() < titleWordWidth() + statusRoom();
}

} // namespace kelvane

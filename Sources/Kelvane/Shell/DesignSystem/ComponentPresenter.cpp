/*
 * Relays a change of dark as changed, and turns a line limit of zero or less into no limit.
 */
#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

#include <limits>

namespace kelvane {

ComponentPresenter::ComponentPresenter(QObject* parent) : QObject(parent) {
    connect(this, &ComponentPresenter::darkChanged, this, &ComponentPresenter::changed);
}

int ComponentPresenter::maximumLineCount(int lineLimit) {
    return lineLimit > 0 ? lineLimit : std::numeric_limits<int>::max();
}

} // namespace kelvane

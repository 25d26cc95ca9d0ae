#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

#include <limits>

namespace kelvane {

ComponentPresenter::ComponentPresenter(QObject* parent) : QObject(parent) {
    connect(this, &ComponentPresenter::darkChanged, this, &ComponentPresenter::changed);
}

int ComponentPresenter::maximumLineCount(const QVariant& lineLimit) {
    bool isNumber = false;
    const qlonglong limit = lineLimit.toLongLong(&isNumber);
    if (!lineLimit.isValid() || !isNumber || limit <= 0)
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::min<qlonglong>(limit, std::numeric_limits<int>::max()));
}

} // namespace kelvane

#include "Kelvane/Shell/RootShell/ShellLayoutPresenter.h"

#include <algorithm>

namespace kelvane {

ShellLayoutPresenter::ShellLayoutPresenter(QObject* parent) : QObject(parent) {
    for (const auto inputChanged : {&ShellLayoutPresenter::hasCollectorNodesChanged,
                                    &ShellLayoutPresenter::isCleanupRunningChanged,
                                    &ShellLayoutPresenter::sidebarCollapsedChanged,
                                    &ShellLayoutPresenter::windowChromeTopInsetChanged})
        connect(this, inputChanged, this, &ShellLayoutPresenter::outputsChanged);
}

qreal ShellLayoutPresenter::layoutTopInset() const {
    return std::clamp(windowChromeTopInset(), qreal{0}, qreal{72});
}

qreal ShellLayoutPresenter::stripTopPadding() const {
    return std::max(windowChromeTopInset() + 8, qreal{14});
}

} // namespace kelvane

/*
 * Computes layout values on demand from the current input properties, keeping no derived copy. The
 * constructor relays the inputs' change signals to shared ones, which tell bindings to read the
 * values again.
 */
#include "Kelvane/Shell/RootShell/ShellLayoutPresenter.h"

#include <algorithm>

namespace kelvane {

ShellLayoutPresenter::ShellLayoutPresenter(QObject* parent) : QObject(parent) {
    // An input that affects an output must be listed here, or bindings keep showing the old value.
    for (const auto inputChanged : {&ShellLayoutPresenter::hasCollectorNodesChanged,
                                    &ShellLayoutPresenter::isCleanupRunningChanged,
                                    &ShellLayoutPresenter::hasCleanupErrorsChanged,
                                    &ShellLayoutPresenter::hasUndoOfferChanged,
                                    &ShellLayoutPresenter::footerOffersUndoChanged,
                                    &ShellLayoutPresenter::sidebarCollapsedChanged,
                                    &ShellLayoutPresenter::windowChromeTopInsetChanged,
                                    &ShellLayoutPresenter::availableScreenWidthChanged,
                                    &ShellLayoutPresenter::availableScreenHeightChanged})
        connect(this, inputChanged, this, &ShellLayoutPresenter::outputsChanged);
    // These four also announce a footer build change; the others, such as `sidebarCollapsed`,
    // reach `outputsChanged` alone.
    for (const auto inputChanged : {&ShellLayoutPresenter::hasCollectorNodesChanged,
                                    &ShellLayoutPresenter::isCleanupRunningChanged,
                                    &ShellLayoutPresenter::hasCleanupErrorsChanged,
                                    &ShellLayoutPresenter::hasUndoOfferChanged})
        connect(this, inputChanged, this, &ShellLayoutPresenter::footerBuildChanged);
}

qreal ShellLayoutPresenter::layoutTopInset() const {
    // Keeps the inset within 0 to 72: -5 gives 0 and 100 gives 72.
    return std::clamp(windowChromeTopInset(), qreal{0}, qreal{72});
}

namespace {

// Lowers a minimum of 900 to 800 when 800 is available. An available size of 0 or less sets no
// limit, so 900 stays instead of collapsing to 0.
qreal fittedToScreen(qreal layoutMinimum, qreal available) {
    return available > 0 ? std::min(layoutMinimum, available) : layoutMinimum;
}

} // namespace

qreal ShellLayoutPresenter::windowMinimumWidth() const {
    return fittedToScreen(minimumWindowWidth(), availableScreenWidth());
}

qreal ShellLayoutPresenter::windowMinimumHeight() const {
    return fittedToScreen(minimumWindowHeight(), availableScreenHeight());
}

} // namespace kelvane

/*
 * Works out a top inset from a window's metrics and decides when a new measurement is worth taking
 * over.
 */
#include "Kelvane/Shell/RootShell/WindowChromeInsetReader.h"

#include <cmath>

namespace kelvane {

double measuredTopInset(const std::optional<WindowChromeMetrics>& window) {
    if (!window || window->isFullScreen)
        return 0;
    if (!window->hasFullSizeContentView && !window->titlebarAppearsTransparent)
        return 0;
    // A frame of 800 over a content layout of 772 gives 28; 800 over 799 gives 0.
    const double inset = window->frameHeight - window->contentLayoutHeight;
    return inset > 1 ? inset : 0;
}

bool shouldApplyTopInset(double currentInset, double measuredInset) {
    return std::abs(currentInset - measuredInset) > 0.5;
}

WindowChromeMetrics desktopDecoratedWindowMetrics() {
    // With both titlebar flags false, measuredTopInset returns 0 before it looks at the heights.
    return {};
}

} // namespace kelvane

/*
 * Maps the workspace's size to a layout class, and that class to the sizes and spacings that go
 * with it. The functions are pure and keep no state.
 */
#include "Kelvane/AppUninstaller/AppUninstallerLayoutClass.h"

namespace kelvane {

AppUninstallerLayoutClass appUninstallerLayoutClass(double width, double height) {
    if (width >= 1100 && height >= 760)
        return AppUninstallerLayoutClass::spacious;
    // Both dimensions must pass, so 1200 × 700 misses spacious by height and lands here, while
    // 1200 × 600 is compact despite its width.
    if (width >= 940 && height >= 680)
        return AppUninstallerLayoutClass::standard;
    return AppUninstallerLayoutClass::compact;
}

AppUninstallerLayoutMetrics appUninstallerLayoutMetrics(AppUninstallerLayoutClass layoutClass) {
    switch (layoutClass) {
    case AppUninstallerLayoutClass::spacious:
        return {16, 18, 28, 14, 400, 12, 28, true};
    case AppUninstallerLayoutClass::standard:
        return {12, 14, 26, 10, 336, 10, 18, true};
    case AppUninstallerLayoutClass::compact:
        break;
    }
    return {10, 14, 24, 12, 0, 8, 14, false};
}

double stackedInventoryListHeight(double workspaceHeight) {
    return 0.6 * workspaceHeight;
}

double appUninstallerPlanSpacing(AppUninstallerLayoutClass layoutClass) {
    switch (layoutClass) {
    case AppUninstallerLayoutClass::spacious:
        return 12;
    case AppUninstallerLayoutClass::standard:
        return 10;
    case AppUninstallerLayoutClass::compact:
        break;
    }
    return 8;
}

} // namespace kelvane

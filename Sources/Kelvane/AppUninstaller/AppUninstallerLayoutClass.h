#pragma once

#include <QObject>

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads it by its names.
struct AppUninstallerLayoutClassEnum {
    Q_GADGET

public:
    /// How much room the uninstaller workspace has: two roomy columns, two tighter columns, or
    /// the inventory above the plan in one scrolling page.
    enum class AppUninstallerLayoutClass { spacious, standard, compact };
    Q_ENUM(AppUninstallerLayoutClass)
};

using AppUninstallerLayoutClass = AppUninstallerLayoutClassEnum::AppUninstallerLayoutClass;

/// Spacious from 1100 × 760, standard from 940 × 680, else compact (thresholds inclusive).
AppUninstallerLayoutClass appUninstallerLayoutClass(double width, double height);

/// The sizes that follow the layout class, in points.
struct AppUninstallerLayoutMetrics {
    double columnSpacing;
    double outerMargin;
    double titleSize;
    double areaSpacing;
    /// 0 in the compact class, where the inventory takes the full width.
    double inventoryColumnWidth;
    double inventoryStackSpacing;
    double modeTabSpacing;
    bool isSideBySide;

    friend bool operator==(const AppUninstallerLayoutMetrics&,
                           const AppUninstallerLayoutMetrics&) = default;
};

AppUninstallerLayoutMetrics appUninstallerLayoutMetrics(AppUninstallerLayoutClass layoutClass);

/// The spacing of the plan's stacks: 12, 10 or 8 from the roomiest class down.
double appUninstallerPlanSpacing(AppUninstallerLayoutClass layoutClass);

/// The inventory list's height in the compact class, where the header and the inventory scroll
/// away with the plan: 0.6 of the workspace's height, which under the window's toolbar is at
/// least half the window's.
double stackedInventoryListHeight(double workspaceHeight);

} // namespace kelvane

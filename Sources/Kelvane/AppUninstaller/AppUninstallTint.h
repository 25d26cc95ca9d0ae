#pragma once

#include <QObject>

namespace kelvane {

// Holds the enumeration for Qt's meta-object system; QML reads its case names and maps them to
// the design system's colours.
struct AppUninstallTintEnum {
    Q_GADGET

public:
    /// The colour family a piece of the plan column is drawn in.
    enum class AppUninstallTint { blue, green, orange, red, gray };
    Q_ENUM(AppUninstallTint)
};

using AppUninstallTint = AppUninstallTintEnum::AppUninstallTint;

} // namespace kelvane

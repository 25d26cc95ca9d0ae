#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct AppInventorySortEnum {
    Q_GADGET

public:
    /// The order of the uninstaller's inventory.
    enum class AppInventorySort { nameAscending, footprintDescending, sourceRootAscending };
    Q_ENUM(AppInventorySort)
};

using AppInventorySort = AppInventorySortEnum::AppInventorySort;

template <>
struct RawEnumTraits<AppInventorySort> {
    static constexpr std::array<std::pair<AppInventorySort, std::string_view>, 3> cases{{
        {AppInventorySort::nameAscending, "nameAscending"},
        {AppInventorySort::footprintDescending, "footprintDescending"},
        {AppInventorySort::sourceRootAscending, "sourceRootAscending"},
    }};
};

} // namespace kelvane

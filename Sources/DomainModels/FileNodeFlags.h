#pragma once

#include "Support/RecordFields.h"

namespace kelvane {

struct FileNodeFlags {
    /// The scanner could read the item.
    bool isAccessible = false;
    /// The item is a package: a folder presented as one item, such as an application bundle.
    bool isPackage = false;

    friend bool operator==(const FileNodeFlags&, const FileNodeFlags&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"isAccessible", &FileNodeFlags::isAccessible},
            Field{"isPackage", &FileNodeFlags::isPackage},
        };
    }
};

} // namespace kelvane

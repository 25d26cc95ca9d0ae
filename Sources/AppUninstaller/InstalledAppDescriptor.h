#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One installed application; its identity is its bundle path.
struct InstalledAppDescriptor {
    std::string displayName;
    /// As read from the bundle, untrimmed.
    std::optional<std::string> bundleID;
    /// The short version string as read from the bundle, untrimmed.
    std::optional<std::string> version;
    /// Standardised; for an application that is gone, a made-up path that does not exist.
    std::string bundlePath;
    /// 0 from discovery; plan building takes a value above 0 as the known bundle size.
    std::int64_t bundleSizeBytes = 0;
    /// The folder that directly contains the bundle, or a fixed label for a made-up descriptor.
    std::string sourceRootPath;

    const std::string& id() const { return bundlePath; }

    friend bool operator==(const InstalledAppDescriptor&, const InstalledAppDescriptor&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"displayName", &InstalledAppDescriptor::displayName},
            Field{"bundleID", &InstalledAppDescriptor::bundleID},
            Field{"version", &InstalledAppDescriptor::version},
            Field{"bundlePath", &InstalledAppDescriptor::bundlePath},
            Field{"bundleSizeBytes", &InstalledAppDescriptor::bundleSizeBytes},
            Field{"sourceRootPath", &InstalledAppDescriptor::sourceRootPath},
        };
    }
};

} // namespace kelvane

#pragma once

#include "Support/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// What the name of a device-support version folder tells: "iPhone15,2 17.2 (21C62)".
struct DeviceSupportFolderName {
    std::optional<std::string> model;
    std::optional<std::string> version;
    std::optional<std::string> build;

    friend bool operator==(const DeviceSupportFolderName&,
                           const DeviceSupportFolderName&) = default;
};

/// The model, version and build of a trimmed folder name of the form "<model> <version>
/// (<build>)"; all absent for any other form, and each absent when empty.
DeviceSupportFolderName parseDeviceSupportFolderName(std::string_view folderName);

/// "iOS 17.2" for "com.apple.CoreSimulator.SimRuntime.iOS-17-2"; the identifier itself when its
/// last component holds nothing but "-"; none for an absent or empty identifier.
std::optional<std::string>
simulatorRuntimeDisplayName(const std::optional<std::string>& identifier);

/// Midnight UTC of an archive group folder named like "2024-03-05"; none for any other name.
std::optional<Date> parseArchiveGroupDate(const std::optional<std::string>& groupName);

} // namespace kelvane

#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What an Xcode archive's "Info.plist" and its place tell about it.
struct XcodeArchiveMetadata {
    std::optional<std::string> name;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> schemeName;
    std::optional<Date> creationDate;
    /// The folder holding the archive, such as a date folder.
    std::optional<std::string> sourceGroupName;

    friend bool operator==(const XcodeArchiveMetadata&, const XcodeArchiveMetadata&) = default;
};

/// What a simulator device's "device.plist" and folder tell about it.
struct CoreSimulatorDeviceMetadata {
    std::optional<std::string> name;
    /// "iOS 17.0".
    std::optional<std::string> runtimeName;
    /// As stored; not interpreted.
    std::optional<std::int64_t> stateCode;
    /// The device's UDID.
    std::optional<std::string> identifier;
    std::optional<Date> modifiedAt;

    friend bool operator==(const CoreSimulatorDeviceMetadata&,
                           const CoreSimulatorDeviceMetadata&) = default;
};

/// What a device-support version folder's name and "Info.plist" tell about it.
struct DeviceSupportMetadata {
    /// "iPhone15,2 · iOS 17.0".
    std::string title;
    std::optional<std::string> modelIdentifier;
    std::optional<std::string> runtimeName;
    std::optional<std::string> buildVersion;
    std::optional<Date> collectedAt;

    friend bool operator==(const DeviceSupportMetadata&, const DeviceSupportMetadata&) = default;
};

// The review items of Xcode's data folders. Each lists its roots (standardised, in the given
// order) at most two levels deep, reads the property lists beside the data and measures every
// item with `pathByteSize`. Hidden entries and symbolic links never become items; what cannot be
// read is left out or read as empty. Nothing is cached; any thread may call them at once.

/// One archive item per ".xcarchive" folder directly in a root or in a folder directly inside
/// one; one support item for every other entry. Larger first, then by title.
std::vector<DevProfileGuidedReviewItem>
xcodeArchiveReviewItems(const std::vector<std::string>& roots);

/// One device item per folder in a root's "Devices" folder; one support item per other entry of
/// the root. Devices first, then larger first, then by title.
std::vector<DevProfileGuidedReviewItem>
coreSimulatorReviewItems(const std::vector<std::string>& roots);

/// One device item per folder directly in a root (a device-support version); one support item
/// per other entry. Devices first, then larger first, then by title.
std::vector<DevProfileGuidedReviewItem>
deviceSupportReviewItems(const std::vector<std::string>& roots);

/// The archive folder at `archivePath`, found in `groupName`'s folder.
XcodeArchiveMetadata readXcodeArchiveMetadata(const std::string& archivePath,
                                              const std::string& groupName);

CoreSimulatorDeviceMetadata readCoreSimulatorDeviceMetadata(const std::string& devicePath,
                                                            const std::string& folderName,
                                                            std::optional<Date> modifiedAt);

DeviceSupportMetadata readDeviceSupportMetadata(const std::string& versionPath,
                                                std::optional<Date> modifiedAt);

} // namespace kelvane

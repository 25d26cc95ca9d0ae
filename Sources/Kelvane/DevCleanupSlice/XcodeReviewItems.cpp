/*
 * Builds the review items for Xcode archives, simulator data and device-support folders. Each
 * public builder standardises its roots, lists them, turns entries into items and sorts the
 * result; a root that cannot be listed is skipped. Names, dates and identifiers come from the
 * property list inside a bundle where it has them, with folder names and modification times as
 * fallbacks. The read functions gather these values into plain records, and the small converters
 * copy them into the items' shared metadata type.
 */
#include "Kelvane/DevCleanupSlice/XcodeReviewItems.h"

#include "Kelvane/Core/ViewModelOrderings.h"
#include "Kelvane/DevCleanupSlice/ReviewFolderListing.h"
#include "Kelvane/DevCleanupSlice/XcodeNames.h"
#include "Kelvane/DevCleanupSlice/XcodePropertyList.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;
using Kind = DevProfileGuidedReviewItem::Kind;
using Metadata = DevProfileGuidedReviewItem::Metadata;

constexpr std::string_view archiveExtension = ".xcarchive";

// The suffix match is case-sensitive, and a plain file with this ending is not taken for an
// archive.
bool isArchiveBundle(const ReviewFolderEntry& entry) {
    return entry.isDirectory && entry.name.ends_with(archiveExtension);
}

// The title is the last part of the path; without metadata the item carries no date.
Item supportItem(const std::string& path, std::optional<Metadata> metadata = std::nullopt) {
    return singlePathReviewItem(path, std::string(lastPathComponent(path)), Kind::support,
                                std::move(metadata));
}

Item datedSupportItem(const ReviewFolderEntry& entry) {
    Metadata metadata;
    // The modification time fills the creation date field, as no property list is read for these
    // entries.
    metadata.creationDate = entry.modifiedAt;
    return supportItem(entry.path, std::move(metadata));
}

Metadata archiveItemMetadata(const XcodeArchiveMetadata& archive) {
    Metadata metadata;
    metadata.bundleIdentifier = archive.bundleIdentifier;
    metadata.schemeName = archive.schemeName;
    metadata.creationDate = archive.creationDate;
    metadata.sourceGroupName = archive.sourceGroupName;
    return metadata;
}

Metadata simulatorItemMetadata(const CoreSimulatorDeviceMetadata& device) {
    Metadata metadata;
    // The device's modification time goes into the creation date field, the date slot that the
    // kinds of item here share.
    metadata.creationDate = device.modifiedAt;
    metadata.runtimeName = device.runtimeName;
    metadata.stateCode = device.stateCode;
    metadata.identifier = device.identifier;
    return metadata;
}

Metadata deviceSupportItemMetadata(const DeviceSupportMetadata& version) {
    Metadata metadata;
    metadata.creationDate = version.collectedAt;
    metadata.runtimeName = version.runtimeName;
    metadata.buildVersion = version.buildVersion;
    metadata.modelIdentifier = version.modelIdentifier;
    return metadata;
}

// Entry paths are built from these roots and become the items' ids, so the roots are normalised
// before listing.
std::vector<std::string> standardizedRoots(const std::vector<std::string>& roots) {
    std::vector<std::string> standardized;
    standardized.reserve(roots.size());
    for (const auto& root : roots)
        standardized.push_back(standardizedFilePath(root));
    return standardized;
}

void appendXcodeArchiveReviewItem(const std::string& archivePath, const std::string& groupName,
                                  std::vector<Item>& items) {
    const auto metadata = readXcodeArchiveMetadata(archivePath, groupName);
    std::string_view bundleName = lastPathComponent(archivePath);
    // The path must end in the archive extension, or this would cut off other characters or run
    // past the start. Both callers check with isArchiveBundle first. "App.xcarchive" leaves "App",
    // used as the title when the archive has no name of its own.
    bundleName.remove_suffix(archiveExtension.size());
    items.push_back(singlePathReviewItem(archivePath,
                                         metadata.name.value_or(std::string(bundleName)),
                                         Kind::archiveBundle, archiveItemMetadata(metadata)));
}

// A folder in an archive root groups archives (Xcode makes one per day); one that holds no
// archive, or cannot be listed, is offered as a whole beside its entries.
void collectArchiveGroup(const ReviewFolderEntry& group, std::vector<Item>& archives,
                         std::vector<std::string>& others) {
    const auto entries = listReviewFolder(group.path);
    // The listing leaves out hidden entries and links, so a group that holds only those counts as
    // empty and is offered whole.
    if (!entries || entries->empty()) {
        others.push_back(group.path);
        return;
    }
    bool holdsArchive = false;
    for (const auto& entry : *entries) {
        if (isArchiveBundle(entry)) {
            appendXcodeArchiveReviewItem(entry.path, group.name, archives);
            holdsArchive = true;
        } else {
            // A group with "App.xcarchive" and "notes.txt" yields the archive and the text file;
            // one with only "notes.txt" yields that file and, after the loop, the group itself.
            others.push_back(entry.path);
        }
    }
    if (!holdsArchive)
        others.push_back(group.path);
}

// Adds the prefix only where it is missing: "17.2" and "iOS 17.2" both give "iOS 17.2".
std::optional<std::string> deviceSupportRuntimeName(const std::optional<std::string>& version) {
    if (!version)
        return std::nullopt;
    return version->starts_with("iOS ") ? *version : "iOS " + *version;
}

// Uses the parts that are known: model and runtime give "iPhone15,2 · iOS 17.2", one of them alone
// stands by itself, and with neither the folder name is the title.
std::string deviceSupportTitle(const std::optional<std::string>& model,
                               const std::optional<std::string>& runtimeName,
                               std::string_view folderName) {
    const bool hasRuntime = runtimeName && !runtimeName->empty();
    if (model)
        return hasRuntime ? *model + " \u00B7 " + *runtimeName : *model;
    return hasRuntime ? *runtimeName : std::string(folderName);
}

void collectSimulatorDevices(const std::string& devicesPath, std::vector<Item>& items) {
    const auto devices = listReviewFolder(devicesPath);
    // An unlistable folder adds nothing, and the items collected so far stay.
    if (!devices)
        return;
    for (const auto& device : *devices) {
        // Loose files beside the device folders get no item.
        if (!device.isDirectory)
            continue;
        const auto metadata =
            readCoreSimulatorDeviceMetadata(device.path, device.name, device.modifiedAt);
        // The folder name stands in for a missing device name, so the title does not depend on a
        // readable property list.
        items.push_back(singlePathReviewItem(device.path, metadata.name.value_or(device.name),
                                             Kind::deviceBundle, simulatorItemMetadata(metadata)));
    }
}

} // namespace

XcodeArchiveMetadata readXcodeArchiveMetadata(const std::string& archivePath,
                                              const std::string& groupName) {
    // A missing or unreadable list reads as empty, so the fields taken from it are absent and the
    // fallbacks below apply.
    const auto info = XcodePropertyList::read(joinedPath(archivePath, "Info.plist"));
    XcodeArchiveMetadata metadata{
        .name = info.string("Name"),
        .bundleIdentifier = info.nestedString("ApplicationProperties", "CFBundleIdentifier"),
        .schemeName = info.string("SchemeName"),
        .creationDate = info.date("CreationDate"),
        .sourceGroupName = std::string(lastPathComponent(parentPath(archivePath))),
    };
    // When the parent's name equals the archive's own, it does not serve as a group, and the name
    // passed by the caller is used.
    if (metadata.sourceGroupName == lastPathComponent(archivePath))
        metadata.sourceGroupName = groupName;
    // Must come after the group name is settled, since the date is read from it: an undated
    // archive in "2024-03-05" gets midnight UTC of that day. Any other group name leaves the date
    // absent.
    if (!metadata.creationDate)
        metadata.creationDate = parseArchiveGroupDate(metadata.sourceGroupName);
    return metadata;
}

CoreSimulatorDeviceMetadata readCoreSimulatorDeviceMetadata(const std::string& devicePath,
                                                            const std::string& folderName,
                                                            std::optional<Date> modifiedAt) {
    const auto device = XcodePropertyList::read(joinedPath(devicePath, "device.plist"));
    return CoreSimulatorDeviceMetadata{
        .name = device.string("name"),
        .runtimeName = simulatorRuntimeDisplayName(device.string("runtime")),
        .stateCode = device.number("state"),
        .identifier = device.string("UDID").value_or(folderName),
        .modifiedAt = modifiedAt,
    };
}

DeviceSupportMetadata readDeviceSupportMetadata(const std::string& versionPath,
                                                std::optional<Date> modifiedAt) {
    const std::string_view folderName = lastPathComponent(versionPath);
    const auto parsed = parseDeviceSupportFolderName(folderName);
    const auto info = XcodePropertyList::read(joinedPath(versionPath, "Info.plist"));
    // The version in the folder name wins; the property list is asked only when the name did not
    // parse. Model and build have no such fallback and stay absent then.
    const auto version = parsed.version ? parsed.version : info.string("Version");
    const auto runtimeName = deviceSupportRuntimeName(version);
    auto collectedAt = info.date("DateCollected");
    // The folder's modification time stands in when the list holds no collection date.
    if (!collectedAt)
        collectedAt = modifiedAt;
    return DeviceSupportMetadata{
        .title = deviceSupportTitle(parsed.model, runtimeName, folderName),
        .modelIdentifier = parsed.model,
        .runtimeName = runtimeName,
        .buildVersion = parsed.build,
        .collectedAt = collectedAt,
    };
}

std::vector<Item> xcodeArchiveReviewItems(const std::vector<std::string>& roots) {
    std::vector<Item> items;
    std::vector<std::string> others;
    for (const auto& root : standardizedRoots(roots)) {
        const auto entries = listReviewFolder(root);
        if (!entries)
            continue;
        const std::string rootName(lastPathComponent(root));
        for (const auto& entry : *entries) {
            // An archive is a folder too, so this test must come before the group branch;
            // otherwise the bundle would be opened and its contents offered one by one.
            if (isArchiveBundle(entry))
                appendXcodeArchiveReviewItem(entry.path, rootName, items);
            else if (!entry.isDirectory)
                others.push_back(entry.path);
            else
                collectArchiveGroup(entry, items, others);
        }
    }
    // The other paths are sorted by folder name before they join the archives. As the final sort
    // is stable, items it ranks equal keep this order, with archives ahead of the rest.
    std::ranges::stable_sort(others, guidedReviewFolderNameOrder);
    for (const auto& path : others)
        items.push_back(supportItem(path));
    std::ranges::stable_sort(items, guidedReviewItemOrder);
    return items;
}

std::vector<Item> coreSimulatorReviewItems(const std::vector<std::string>& roots) {
    std::vector<Item> items;
    for (const auto& root : standardizedRoots(roots)) {
        const auto entries = listReviewFolder(root);
        if (!entries)
            continue;
        for (const auto& entry : *entries) {
            // Only a folder with exactly this name is opened for its devices; a file called
            // "Devices" becomes a plain support item like its neighbours.
            if (entry.isDirectory && entry.name == "Devices")
                collectSimulatorDevices(entry.path, items);
            else
                items.push_back(datedSupportItem(entry));
        }
    }
    // Items that rank equal stay in the order of their roots and, within a root, in the order of
    // the listing.
    std::ranges::stable_sort(items, deviceReviewItemOrder);
    return items;
}

std::vector<Item> deviceSupportReviewItems(const std::vector<std::string>& roots) {
    std::vector<Item> items;
    for (const auto& root : standardizedRoots(roots)) {
        const auto entries = listReviewFolder(root);
        if (!entries)
            continue;
        for (const auto& entry : *entries) {
            // Only folders are parsed as versions; a loose file is offered under its own name with
            // its modification time.
            if (!entry.isDirectory) {
                items.push_back(datedSupportItem(entry));
                continue;
            }
            const auto metadata = readDeviceSupportMetadata(entry.path, entry.modifiedAt);
            // The title was already put together with the metadata and always has a fallback, so
            // none is needed here.
            items.push_back(singlePathReviewItem(entry.path, metadata.title, Kind::deviceBundle,
                                                 deviceSupportItemMetadata(metadata)));
        }
    }
    std::ranges::stable_sort(items, deviceReviewItemOrder);
    return items;
}

} // namespace kelvane

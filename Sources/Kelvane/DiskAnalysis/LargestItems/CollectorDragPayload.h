#pragma once

#include "DomainModels/FileNode.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The one record that carries an item dragged from a list or the disk map to the collector, its
/// JSON form, and the conversions on both ends of a drag.
namespace kelvane {

/// The drag's own type, offered first; then the same JSON as `application/json`, then the path
/// as `text/plain`. Never file URLs, so a file manager cannot act on a dragged item.
inline constexpr std::string_view collectorItemMimeType = "application/x-kelvane-collector-item";
inline constexpr std::string_view jsonMimeType = "application/json";
inline constexpr std::string_view plainTextMimeType = "text/plain";
inline constexpr std::string_view uriListMimeType = "text/uri-list";

struct CollectorDragPayload {
    std::string path;
    std::string name;
    /// Never negative when a producer made it.
    std::int64_t sizeInBytes = 0;
    /// The raw value of a FileNodeKind.
    std::string kindRawValue;
    std::optional<Date> modifiedAt;
    /// A disk-map node that stands for a group of items or a residual.
    bool isSynthetic = false;

    friend bool operator==(const CollectorDragPayload&, const CollectorDragPayload&) = default;
};

CollectorDragPayload makeCollectorDragPayload(const FileNode& node);
CollectorDragPayload makeCollectorDragPayload(const DiskMapNode& node);
CollectorDragPayload makeCollectorDragPayload(const DiskMapNodeSnapshot& node);

/// One compact JSON object with the six keys in field order; `modifiedAt`, in seconds since
/// 2001, left out when absent.
std::string collectorDragPayloadJson(const CollectorDragPayload& payload);
/// None when a required key is missing or a value has the wrong type; a missing or null
/// `modifiedAt` is absent; other keys are ignored.
std::optional<CollectorDragPayload> collectorDragPayloadFromJson(std::string_view json);

/// Whether a dropped payload may enter the collector: the disk map's own groups, residual and
/// synthetic paths may not.
bool isCollectibleDragPayload(const CollectorDragPayload& payload);
/// The collected node of a collectible payload.
FileNode makeCollectorFileNode(const CollectorDragPayload& payload);

/// The local path of dropped text (an absolute path or a file URL), standardised; none when it is
/// not one.
std::optional<std::string> normalizedDroppedLocalPath(std::string_view droppedText);
/// The collected node of a dropped local path, read from the file system without following a
/// final symbolic link; a path where nothing exists still gives a node.
FileNode makeCollectorFileNodeAtPath(const std::string& localPath);

} // namespace kelvane

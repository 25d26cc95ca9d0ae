/*
 * Builds the record that travels with a dragged item, turns it into JSON and back, and rebuilds a
 * file node where the item is dropped. The outgoing path goes from a file or disk-map node through
 * makeCollectorDragPayload() to collectorDragPayloadJson(). The incoming path parses that JSON,
 * asks isCollectibleDragPayload() whether the item may enter, and then calls
 * makeCollectorFileNode(). Dropped plain text takes another way: normalizedDroppedLocalPath()
 * finds a path in it and makeCollectorFileNodeAtPath() reads the metadata from disk. The functions
 * share no state, and makeCollectorFileNode() does not repeat the collectibility test, so callers
 * have to make it first.
 */
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"

#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <algorithm>

namespace kelvane {
namespace {

// Works for both map node types because they use the same field names. Unlike the FileNode
// overload, which writes false, it carries the node's own isSynthetic along, and
// isCollectibleDragPayload() depends on that flag.
template <typename Node>
CollectorDragPayload payloadOfMapNode(const Node& node) {
    return {node.path,
            node.name,
            std::max<std::int64_t>(node.sizeInBytes, 0),
            std::string(rawValue(node.kind)),
            node.modifiedAt,
            node.isSynthetic};
}

bool isWhiteSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
           character == '\v' || character == '\f';
}

// Returns a view into the caller's buffer, so the result must not outlive it. The emptiness test
// comes first in both loops because front() and back() are undefined on an empty view; text made
// only of white space ends up empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string standardized(std::string_view path) {
    return standardizedPathString(path, {});
}

// Joins whole seconds and nanoseconds: tv_sec 10 with tv_nsec 500000000 gives 10.5.
Date dateOf(const timespec& time) {
    return Date::fromSecondsSince1970(static_cast<double>(time.tv_sec) +
                                      static_cast<double>(time.tv_nsec) / 1e9);
}

// Gives each node a fresh random id, so collecting one path twice yields two ids and only the path
// tells that they are the same item. Size, kind and date are left to the caller.
FileNode collectedNode(std::string path, std::string name) {
    FileNode node;
    node.id = UUID::random();
    node.path = std::move(path);
    node.name = std::move(name);
    node.flags.isAccessible = true;
    node.flags.isPackage = false;
    return node;
}

} // namespace

CollectorDragPayload makeCollectorDragPayload(const FileNode& node) {
    return {node.path,
            node.name,
            std::max<std::int64_t>(node.sizeInBytes, 0),
            std::string(rawValue(node.kind)),
            node.modifiedAt,
            false};
}

CollectorDragPayload makeCollectorDragPayload(const DiskMapNode& node) {
    return payloadOfMapNode(node);
}

CollectorDragPayload makeCollectorDragPayload(const DiskMapNodeSnapshot& node) {
    return payloadOfMapNode(node);
}

std::string collectorDragPayloadJson(const CollectorDragPayload& payload) {
    JsonWriter writer;
    writer.beginObject();
    writer.member("path", payload.path);
    writer.member("name", payload.name);
    writer.member("sizeInBytes", payload.sizeInBytes);
    writer.member("kindRawValue", payload.kindRawValue);
    writer.optionalMember("modifiedAt", payload.modifiedAt);
    writer.member("isSynthetic", payload.isSynthetic);
    writer.endObject();
    return writer.take();
}

std::optional<CollectorDragPayload> collectorDragPayloadFromJson(std::string_view json) {
    // Only JsonDecodingError is turned into an empty result; an exception of another type still
    // reaches the caller.
    try {
        const nlohmann::json document = parseJson(json);
        const JsonValue value(document, JsonDecoderOptions{});
        const JsonObject object = value.object();
        return CollectorDragPayload{object.required<std::string>("path"),
                                    object.required<std::string>("name"),
                                    object.required<std::int64_t>("sizeInBytes"),
                                    object.required<std::string>("kindRawValue"),
                                    object.optional<Date>("modifiedAt"),
                                    object.required<bool>("isSynthetic")};
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

bool isCollectibleDragPayload(const CollectorDragPayload& payload) {
    if (payload.path.empty())
        return false;
    if (!payload.isSynthetic)
        return true;
    // One sign is enough to refuse a synthetic item: the residual's name, the prefix of a group of
    // smaller objects, or the marker anywhere in the path. A synthetic node with none of them is
    // accepted.
    return payload.name != residualNodeName && !payload.name.starts_with(smallerObjectsPrefix) &&
           payload.path.find(syntheticPathMarker) == std::string::npos;
}

FileNode makeCollectorFileNode(const CollectorDragPayload& payload) {
    FileNode node = collectedNode(payload.path, payload.name);
    // A payload decoded from JSON has not been through a producer's clamp, so a size of -5 can
    // arrive here and becomes 0.
    node.sizeInBytes = std::max<std::int64_t>(payload.sizeInBytes, 0);
    // A kind string that matches no FileNodeKind becomes other, so the item is still collected.
    node.kind = fromRawValue<FileNodeKind>(payload.kindRawValue).value_or(FileNodeKind::other);
    node.modifiedAt = payload.modifiedAt;
    return node;
}

std::optional<std::string> normalizedDroppedLocalPath(std::string_view droppedText) {
    const std::string_view text = trimmed(droppedText);
    if (text.empty())
        return std::nullopt;
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                   QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("file")) {
        // The encoded form keeps the escaped bytes of names that are not UTF-8.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.isEmpty())
            return std::nullopt;
        return standardized(
            std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
    }
    // Turns away relative paths and URLs of other schemes.
    if (!text.starts_with('/'))
        return std::nullopt;
    return standardized(text);
}

FileNode makeCollectorFileNodeAtPath(const std::string& localPath) {
    std::string path = standardized(localPath);
    // Copied into its own string before path is moved into the node below.
    std::string name(lastPathComponent(path));
    if (name.empty())
        name = path;
    FileNode node = collectedNode(std::move(path), std::move(name));
    struct stat target {};
    // stat() follows links, so a link whose target is missing also ends here, as kind other with
    // no date or size read.
    if (::stat(node.path.c_str(), &target) != 0) {
        node.kind = FileNodeKind::other;
        return node;
    }
    node.kind = S_ISDIR(target.st_mode) ? FileNodeKind::directory : FileNodeKind::file;
    struct stat item {};
    // lstat() describes the link itself. If it fails, the kind found through stat() is kept.
    if (::lstat(node.path.c_str(), &item) != 0)
        return node;
    node.modifiedAt = dateOf(item.st_mtim);
    node.sizeInBytes = std::max<std::int64_t>(item.st_size, 0);
    // Has to follow the directory test: a link to a folder is first marked directory and is
    // corrected to symlink here.
    if (S_ISLNK(item.st_mode))
        node.kind = FileNodeKind::symlink;
    return node;
}

} // namespace kelvane

#include "DomainModels/FileNode.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<FileNode>::encode(JsonWriter& writer, const FileNode& node) {
    writer.beginObject();
    writer.member("id", node.id);
    writer.optionalMember("parentID", node.parentID);
    writer.member("path", node.path);
    writer.member("name", node.name);
    writer.member("sizeInBytes", node.sizeInBytes);
    writer.member("kind", node.kind);
    writer.optionalMember("modifiedAt", node.modifiedAt);
    writer.member("flags", node.flags);
    writer.endObject();
}

FileNode JsonCoding<FileNode>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {
        .id = object.required<UUID>("id"),
        .parentID = object.optional<UUID>("parentID"),
        .path = object.required<std::string>("path"),
        .name = object.required<std::string>("name"),
        .sizeInBytes = object.required<std::int64_t>("sizeInBytes"),
        .kind = object.required<FileNodeKind>("kind"),
        .modifiedAt = object.optional<Date>("modifiedAt"),
        .flags = object.required<FileNodeFlags>("flags"),
    };
}

} // namespace kelvane

std::size_t std::hash<kelvane::FileNode>::operator()(const kelvane::FileNode& node) const noexcept {
    return kelvane::Hasher::of(node.id, node.parentID, node.path, node.name, node.sizeInBytes,
                               node.kind, node.modifiedAt, node.flags);
}

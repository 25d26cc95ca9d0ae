#include "DomainModels/FileNodeFlags.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<FileNodeFlags>::encode(JsonWriter& writer, const FileNodeFlags& flags) {
    writer.beginObject();
    writer.member("isAccessible", flags.isAccessible);
    writer.member("isPackage", flags.isPackage);
    writer.endObject();
}

FileNodeFlags JsonCoding<FileNodeFlags>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {
        .isAccessible = object.required<bool>("isAccessible"),
        .isPackage = object.required<bool>("isPackage"),
    };
}

} // namespace kelvane

std::size_t
std::hash<kelvane::FileNodeFlags>::operator()(const kelvane::FileNodeFlags& flags) const noexcept {
    return kelvane::Hasher::of(flags.isAccessible, flags.isPackage);
}

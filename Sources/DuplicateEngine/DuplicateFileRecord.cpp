/*
 * Builds duplicate-scan file records and converts them and their identities to and from JSON. The
 * constructor and the decoder are separate ways in: the decoder starts from an empty record and
 * sets its fields directly. It uses the two sharing helpers to let the URL and name reuse the
 * path's text.
 */
#include "DuplicateEngine/DuplicateFileRecord.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

// A scan holds and copies one record per file from stage to stage: its size is the scan's memory.
static_assert(sizeof(DuplicateFileRecord) <= 128);

DuplicateFileRecord::DuplicateFileRecord(
    SharedText url_, SharedText path_, SharedText name_, std::int64_t sizeInBytes_,
    DuplicateFileIdentity identity_, std::uint64_t hardLinkCount_, std::optional<Date> modifiedAt_,
    std::optional<std::int64_t> allocatedSizeInBytes_, std::optional<std::string> volumeIdentifier_,
    std::optional<DuplicateCloudProviderState> cloudProviderState_,
    std::optional<std::int64_t> modifiedAtNanoseconds_)
    : url(std::move(url_)), path(std::move(path_)), name(std::move(name_)),
      sizeInBytes(sizeInBytes_), identity(identity_), hardLinkCount(hardLinkCount_),
      modifiedAt(modifiedAt_), volumeIdentifier(std::move(volumeIdentifier_)),
      cloudProviderState(std::move(cloudProviderState_)),
      modifiedAtNanoseconds(modifiedAtNanoseconds_) {
    // Set here rather than in the initialiser list because it needs the clamp: -5 becomes 0, while
    // an absent size stays absent and so differs from 0.
    if (allocatedSizeInBytes_)
        allocatedSizeInBytes = std::max<std::int64_t>(*allocatedSizeInBytes_, 0);
}

bool DuplicateFileRecord::hasStandardPath() const {
    // The mark spares the check of the text. Without it the check runs on each call, as the result
    // is not stored.
    return standardPath.known || isStandardizedAbsolutePath(path.view());
}

SharedText sharedWhereEqual(std::string_view text, const SharedText& shared) {
    return text == shared.view() ? shared : SharedText(text);
}

SharedText sharedWhereSuffix(std::string_view text, const SharedText& shared) {
    // Every text ends with the empty one, so an empty name is kept out of the sharing branch.
    if (text.empty() || !shared.ends_with(text))
        return SharedText(text);
    // `suffix` takes the offset where the tail starts: for "/a/b.txt" (8) and "b.txt" (5) it is 3.
    return shared.suffix(shared.size() - text.size());
}

void JsonCoding<DuplicateFileIdentity>::encode(JsonWriter& writer,
                                               const DuplicateFileIdentity& identity) {
    writer.beginObject();
    writer.member("device", identity.device);
    writer.member("inode", identity.inode);
    writer.endObject();
}

DuplicateFileIdentity JsonCoding<DuplicateFileIdentity>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return DuplicateFileIdentity{object.required<std::uint64_t>("device"),
                                 object.required<std::uint64_t>("inode")};
}

// `standardPath` is not written, so a decoded record is unmarked and `hasStandardPath` examines
// its text. Equality ignores the mark, so this alone doesn't make the two records differ.
void JsonCoding<DuplicateFileRecord>::encode(JsonWriter& writer,
                                             const DuplicateFileRecord& record) {
    writer.beginObject();
    writer.member("url", record.url.view());
    writer.member("path", record.path.view());
    writer.member("name", record.name.view());
    writer.member("sizeInBytes", record.sizeInBytes);
    writer.member("identity", record.identity);
    writer.member("hardLinkCount", record.hardLinkCount);
    // An absent value leaves its key out instead of writing a null; the decoder reads these five
    // keys as optional.
    if (record.modifiedAt)
        writer.member("modifiedAt", *record.modifiedAt);
    if (record.modifiedAtNanoseconds)
        writer.member("modifiedAtNanoseconds", *record.modifiedAtNanoseconds);
    if (record.allocatedSizeInBytes)
        writer.member("allocatedSizeInBytes", *record.allocatedSizeInBytes);
    if (record.volumeIdentifier)
        writer.member("volumeIdentifier", *record.volumeIdentifier);
    if (record.cloudProviderState)
        writer.member("cloudProviderState", *record.cloudProviderState);
    writer.endObject();
}

DuplicateFileRecord JsonCoding<DuplicateFileRecord>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateFileRecord record;
    // The path must be set first, because the URL and the name are compared with it to share its
    // text.
    record.path = object.required<std::string>("path");
    record.url = sharedWhereEqual(object.required<std::string>("url"), record.path);
    record.name = sharedWhereSuffix(object.required<std::string>("name"), record.path);
    record.sizeInBytes = object.required<std::int64_t>("sizeInBytes");
    record.identity = object.required<DuplicateFileIdentity>("identity");
    record.hardLinkCount = object.required<std::uint64_t>("hardLinkCount");
    record.modifiedAt = object.optional<Date>("modifiedAt");
    record.modifiedAtNanoseconds = object.optional<std::int64_t>("modifiedAtNanoseconds");
    // Stored as read: the constructor's raising of negative sizes to 0 doesn't apply here.
    record.allocatedSizeInBytes = object.optional<std::int64_t>("allocatedSizeInBytes");
    record.volumeIdentifier = object.optional<std::string>("volumeIdentifier");
    record.cloudProviderState = object.optional<DuplicateCloudProviderState>("cloudProviderState");
    return record;
}

} // namespace kelvane

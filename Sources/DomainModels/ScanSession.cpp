/*
 * Writes a finished scan as one JSON object, reads it back and hashes it. The totals and the
 * aggregate lists are nested values with element types of their own. Both directions name each key
 * by hand, so a change to a key or field must be made in both.
 */
#include "DomainModels/ScanSession.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<ScanSession>::encode(JsonWriter& writer, const ScanSession& session) {
    writer.beginObject();
    writer.member("id", session.id);
    writer.member("rootPath", session.rootPath);
    writer.member("startedAt", session.startedAt);
    writer.member("finishedAt", session.finishedAt);
    writer.member("stats", session.stats);
    // The four top lists share one element type, so the compiler cannot notice a swap; only the
    // key text keeps categories, extensions, folders and owners apart.
    writer.member("topCategories", session.topCategories);
    writer.member("topExtensions", session.topExtensions);
    writer.member("topFolders", session.topFolders);
    writer.member("topOwners", session.topOwners);
    writer.member("histogramBuckets", session.histogramBuckets);
    writer.endObject();
}

ScanSession JsonCoding<ScanSession>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    using Items = std::vector<AggregatedItem>;
    // The initialisers must keep the struct's declaration order, and they are evaluated in that
    // order, from id to histogramBuckets.
    return {
        .id = object.required<UUID>("id"),
        .rootPath = object.required<std::string>("rootPath"),
        .startedAt = object.required<Date>("startedAt"),
        .finishedAt = object.required<Date>("finishedAt"),
        .stats = object.required<ScanStats>("stats"),
        .topCategories = object.required<Items>("topCategories"),
        .topExtensions = object.required<Items>("topExtensions"),
        .topFolders = object.required<Items>("topFolders"),
        .topOwners = object.required<Items>("topOwners"),
        .histogramBuckets = object.required<std::vector<AggregatedBucket>>("histogramBuckets"),
    };
}

} // namespace kelvane

std::size_t
std::hash<kelvane::ScanSession>::operator()(const kelvane::ScanSession& session) const noexcept {
    // Hashes the whole content, as equality compares it, and not just the id: an updated session
    // with the same id counts as a different key in an unordered container.
    return kelvane::Hasher::of(session.id, session.rootPath, session.startedAt, session.finishedAt,
                               session.stats, session.topCategories, session.topExtensions,
                               session.topFolders, session.topOwners, session.histogramBuckets);
}

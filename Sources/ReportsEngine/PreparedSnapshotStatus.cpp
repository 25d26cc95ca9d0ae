/*
 * Turns a status into JSON and back through one table that pairs each case with its member name.
 * Encoding writes an outer object with the case's name as its key and an inner object with the
 * payload. Decoding counts the case names present, insists on one, then reads the payload type of
 * that case.
 */
#include "ReportsEngine/PreparedSnapshotStatus.h"

#include "Support/RecordFields.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvane {

namespace {

using Case = PreparedSnapshotStatus::Case;

// Read both ways: nameOf looks up the name to write, and decode tries each name against the
// object. After a name is changed, JSON written under the old one no longer decodes.
constexpr std::array<std::pair<Case, std::string_view>, 4> caseNames{{
    {Case::unavailable, "unavailable"},
    {Case::preparing, "preparing"},
    {Case::ready, "ready"},
    {Case::failed, "failed"},
}};

// The nested objects of the cases; members other than these are ignored.
struct NoPayload {
    static constexpr auto fields() { return std::tuple{}; }
};
// The member name is spelled again in encode; the two must stay equal for a written count to be
// read back.
struct ReadyPayload {
    std::int64_t entryCount = 0;
    static constexpr auto fields() {
        return std::tuple{Field{"entryCount", &ReadyPayload::entryCount}};
    }
};
struct FailedPayload {
    std::string message;
    static constexpr auto fields() { return std::tuple{Field{"message", &FailedPayload::message}}; }
};

std::string_view nameOf(Case statusCase) {
    for (const auto& [candidate, name] : caseNames) {
        if (candidate == statusCase)
            return name;
    }
    return {};
}

} // namespace

// The private constructor sets the case alone, so the payload follows here and the message keeps
// its default. The count is taken as given, negative included.
PreparedSnapshotStatus PreparedSnapshotStatus::ready(std::int64_t entryCount) {
    PreparedSnapshotStatus status(Case::ready);
    status.entryCount_ = entryCount;
    return status;
}

PreparedSnapshotStatus PreparedSnapshotStatus::failed(std::string message) {
    PreparedSnapshotStatus status(Case::failed);
    status.message_ = std::move(message);
    return status;
}

void JsonCoding<PreparedSnapshotStatus>::encode(JsonWriter& writer,
                                                const PreparedSnapshotStatus& status) {
    writer.beginObject();
    writer.key(nameOf(status.statusCase()));
    writer.beginObject();
    if (status.statusCase() == Case::ready)
        writer.member("entryCount", status.entryCount());
    if (status.statusCase() == Case::failed)
        writer.member("message", status.message());
    writer.endObject();
    writer.endObject();
}

PreparedSnapshotStatus JsonCoding<PreparedSnapshotStatus>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    std::optional<std::pair<Case, std::string_view>> found;
    // The loop runs through the whole table instead of stopping at a hit, so an object with both
    // "ready" and "failed" counts 2 and is refused, like one that counts 0.
    int recognised = 0;
    for (const auto& candidate : caseNames) {
        if (object.contains(candidate.second)) {
            found = candidate;
            ++recognised;
        }
    }
    if (recognised != 1)
        value.fail(JsonDecodingError::Kind::typeMismatch,
                   "Invalid number of keys found, expected one.");
    const auto [statusCase, name] = *found;
    switch (statusCase) {
    case Case::ready:
        return PreparedSnapshotStatus::ready(object.required<ReadyPayload>(name).entryCount);
    case Case::failed:
        return PreparedSnapshotStatus::failed(object.required<FailedPayload>(name).message);
    case Case::unavailable:
        object.required<NoPayload>(name);
        return PreparedSnapshotStatus::unavailable();
    case Case::preparing:
        object.required<NoPayload>(name);
        return PreparedSnapshotStatus::preparing();
    }
    return PreparedSnapshotStatus::unavailable();
}

} // namespace kelvane

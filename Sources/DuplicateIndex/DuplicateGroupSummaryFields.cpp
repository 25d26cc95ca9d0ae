/*
 * Views a summary's fields without copying its texts, and writes such fields as the store's JSON.
 * Of fills the caller's path vector and hands out views of it, and appendStoredJson reserves room
 * through roomFor before writing the members in their fixed order.
 */
#include "DuplicateIndex/DuplicateGroupSummaryFields.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/StoredJsonText.h"

namespace kelvane::duplicateindex {

DuplicateGroupSummaryFields DuplicateGroupSummaryFields::of(const DuplicateGroupSummary& summary,
                                                            std::vector<std::string_view>& paths) {
    // The result's span points into `paths` and its texts into `summary`, so both must stay alive
    // and unchanged while the fields are in use.
    paths.assign(summary.memberPaths.begin(), summary.memberPaths.end());
    return {summary.id,
            summary.sizeInBytes,
            summary.fullHashRecordID ? std::optional<std::string_view>(*summary.fullHashRecordID)
                                     : std::nullopt,
            paths,
            summary.memberCount,
            summary.logicalReclaimableBytes,
            summary.lastCheckedAt,
            summary.lastCheckState};
}

namespace {

/// Room for the group's JSON: its keys and punctuation, its numbers and its texts at their
/// longest.
std::size_t roomFor(const DuplicateGroupSummaryFields& group) {
    // The keys, braces, brackets and commas written below come to 136 bytes with fullHashRecordID
    // present; a new member has to fit in what is left or raise this.
    constexpr std::size_t keysAndPunctuation = 160;
    constexpr std::size_t numbers = 3;
    std::size_t room = keysAndPunctuation + numbers * StoredJsonText::numberRoom +
                       StoredJsonText::dateRoom + StoredJsonText::quotedRoom(group.id.size()) +
                       StoredJsonText::quotedRoom(rawValue(group.lastCheckState).size());
    if (group.fullHashRecordID)
        room += StoredJsonText::quotedRoom(group.fullHashRecordID->size());
    // The extra byte is the comma between paths; n paths need n - 1, so this counts one too many
    // at most.
    for (const std::string_view path : group.memberPaths)
        room += 1 + StoredJsonText::quotedRoom(path.size());
    return room;
}

} // namespace

void appendStoredJson(std::string& out, const DuplicateGroupSummaryFields& group) {
    // The keys in ascending byte order, as the store's sorted encoding leaves them; only the
    // first may be absent.
    StoredJsonText text(out, roomFor(group));
    text.raw('{');
    if (group.fullHashRecordID) {
        text.raw("\"fullHashRecordID\":");
        // The flag tells the writer whether the id's text already carries its escapes, which must
        // not be added twice.
        text.hashRecordID(*group.fullHashRecordID, group.fullHashRecordIDIsEscaped);
        text.raw(',');
    }
    text.raw("\"id\":");
    text.quoted(group.id);
    text.raw(",\"lastCheckState\":");
    text.quoted(rawValue(group.lastCheckState));
    text.raw(",\"lastCheckedAt\":");
    text.date(group.lastCheckedAt);
    text.raw(",\"logicalReclaimableBytes\":");
    text.integer(group.logicalReclaimableBytes);
    text.raw(",\"memberCount\":");
    text.integer(group.memberCount);
    text.raw(",\"memberPaths\":[");
    // An empty list writes nothing here and leaves "[]".
    for (std::size_t index = 0; index < group.memberPaths.size(); ++index) {
        if (index > 0)
            text.raw(',');
        text.quoted(group.memberPaths[index]);
    }
    text.raw("],\"sizeInBytes\":");
    text.integer(group.sizeInBytes);
    text.raw('}');
}

} // namespace kelvane::duplicateindex

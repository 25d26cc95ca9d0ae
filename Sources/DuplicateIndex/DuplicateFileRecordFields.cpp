/*
 * Turns a record into borrowed fields and back, and writes such fields as JSON straight into a
 * string. `of` borrows and `record` copies, while `appendStoredJson` first adds up the longest
 * text the fields can need and then writes them key by key. `hashRecordIDsAreEscaped` runs through
 * all of it: it decides whether an id is unescaped when copied out, how much room it is given and
 * how it is written.
 */
#include "DuplicateIndex/DuplicateFileRecordFields.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonStringUnescape.h"
#include "DuplicateIndex/StoredJsonText.h"

#include <stdexcept>

namespace kelvane::duplicateindex {

namespace {

/// The text of an id the store escaped.
std::string unescapedID(std::string_view escaped) {
    // No length is passed on, so the closing quote has to mark the end of the text; the `+ 1`
    // steps over the opening one.
    const std::string quoted = '"' + std::string(escaped) + '"';
    std::string id;
    if (!unescapeJsonString(quoted.c_str() + 1, id))
        throw std::invalid_argument("a hash record id is not escaped as the store escapes it");
    return id;
}

} // namespace

// The result points into `record` and must not outlive it or a change to its texts. The last
// member, `hashRecordIDsAreEscaped`, is not listed and keeps its default of false, because a
// record holds its ids unescaped.
DuplicateFileRecordFields DuplicateFileRecordFields::of(const DuplicateFileRecord& record) {
    // Keeps absent and empty apart: no text gives none, an empty text gives a view of length 0.
    const auto view = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    return {record.path,
            record.name,
            record.sizeInBytes,
            record.allocatedSizeInBytes,
            record.modifiedAtNanoseconds,
            record.fileIdentity,
            view(record.volumeIdentifier),
            record.hardLinkCount,
            view(record.partialHashRecordID),
            view(record.fullHashRecordID),
            record.lastCheckedAt,
            record.lastCheckState,
            record.staleReasons};
}

DuplicateFileRecord DuplicateFileRecordFields::record() const {
    const auto text = [](std::optional<std::string_view> view) {
        return view ? std::optional<std::string>(*view) : std::nullopt;
    };
    // Undoes the escape for the two ids alone; the path, name and volume identifier are held
    // unescaped in either case. With the flag set, the four characters `a\"b` become the three
    // characters `a"b`. An absent id falls through to `text` and stays absent.
    const auto id = [&](std::optional<std::string_view> view) {
        return view && hashRecordIDsAreEscaped ? unescapedID(*view) : text(view);
    };
    return {std::string(path),
            std::string(name),
            sizeInBytes,
            allocatedSizeInBytes,
            modifiedAtNanoseconds,
            fileIdentity,
            text(volumeIdentifier),
            hardLinkCount,
            id(partialHashRecordID),
            id(fullHashRecordID),
            lastCheckedAt,
            lastCheckState,
            {staleReasons.begin(), staleReasons.end()}};
}

namespace {

/// The room of a hash record id, escaped already or to be escaped.
std::size_t idRoom(std::optional<std::string_view> id, bool escaped) {
    if (!id)
        return 0;
    // An escaped id needs its own length and two quotes, 22 for an id of 20 characters. An
    // unescaped one may grow while it is written.
    return escaped ? id->size() + 2 : StoredJsonText::quotedRoom(id->size());
}

/// Room for the record's JSON: its keys and punctuation, its numbers and its texts at their
/// longest.
std::size_t roomFor(const DuplicateFileRecordFields& record) {
    // With all thirteen keys present, the keys, commas, braces and brackets come to 250
    // characters, so 320 leaves 70 to spare. A new key has to fit in that or raise the figure.
    constexpr std::size_t keysAndPunctuation = 320;
    // The allocated size, device, inode, link count, modification time and size. The date has room
    // of its own.
    constexpr std::size_t numbers = 6;
    std::size_t room = keysAndPunctuation + numbers * StoredJsonText::numberRoom +
                       StoredJsonText::dateRoom +
                       StoredJsonText::quotedRoom(rawValue(record.lastCheckState).size()) +
                       StoredJsonText::quotedRoom(record.path.size()) +
                       StoredJsonText::quotedRoom(record.name.size()) +
                       idRoom(record.fullHashRecordID, record.hashRecordIDsAreEscaped) +
                       idRoom(record.partialHashRecordID, record.hashRecordIDsAreEscaped);
    if (record.volumeIdentifier)
        room += StoredJsonText::quotedRoom(record.volumeIdentifier->size());
    // The extra 1 is for the comma between reasons.
    for (const DuplicateStaleReason reason : record.staleReasons)
        room += 1 + StoredJsonText::quotedRoom(rawValue(reason).size());
    return room;
}

/// A key with its quotes and colon, and the comma before it unless it opens the object: the
/// store's keys need no escape.
void key(StoredJsonText& text, std::string_view quotedKeyAndColon, bool first = false) {
    if (!first)
        text.raw(',');
    text.raw(quotedKeyAndColon);
}

} // namespace

void appendStoredJson(std::string& out, const DuplicateFileRecordFields& record) {
    // The keys in ascending byte order, as the store's sorted encoding leaves them; the first,
    // "allocatedSizeInBytes", may be absent, "hardLinkCount" is always there.
    StoredJsonText text(out, roomFor(record));
    text.raw('{');
    // Tells whether a comma is due, and matters only up to "hardLinkCount". With no optional
    // member before it the text starts `{"hardLinkCount":`; with an allocated size it starts
    // `{"allocatedSizeInBytes":4096,"hardLinkCount":`. From there on a key has always gone before,
    // and the default of `key` writes the comma.
    bool first = true;
    if (record.allocatedSizeInBytes) {
        key(text, "\"allocatedSizeInBytes\":", first);
        text.integer(*record.allocatedSizeInBytes);
        first = false;
    }
    if (record.fileIdentity) {
        // Opens the nested object in the same piece as the key; its two members are always both
        // written, in sorted order.
        key(text, "\"fileIdentity\":{\"device\":", first);
        text.integer(record.fileIdentity->device);
        text.raw(",\"inode\":");
        text.integer(record.fileIdentity->inode);
        text.raw('}');
        first = false;
    }
    if (record.fullHashRecordID) {
        key(text, "\"fullHashRecordID\":", first);
        text.hashRecordID(*record.fullHashRecordID, record.hashRecordIDsAreEscaped);
        first = false;
    }
    key(text, "\"hardLinkCount\":", first);
    text.integer(record.hardLinkCount);
    key(text, "\"lastCheckState\":");
    text.quoted(rawValue(record.lastCheckState));
    key(text, "\"lastCheckedAt\":");
    text.date(record.lastCheckedAt);
    if (record.modifiedAtNanoseconds) {
        key(text, "\"modifiedAtNanoseconds\":");
        text.integer(*record.modifiedAtNanoseconds);
    }
    key(text, "\"name\":");
    text.quoted(record.name);
    if (record.partialHashRecordID) {
        key(text, "\"partialHashRecordID\":");
        text.hashRecordID(*record.partialHashRecordID, record.hashRecordIDsAreEscaped);
    }
    key(text, "\"path\":");
    text.quoted(record.path);
    key(text, "\"sizeInBytes\":");
    text.integer(record.sizeInBytes);
    // An empty list still gives `"staleReasons":[]`, as the readers require the member.
    key(text, "\"staleReasons\":[");
    for (std::size_t index = 0; index < record.staleReasons.size(); ++index) {
        if (index > 0)
            text.raw(',');
        text.quoted(rawValue(record.staleReasons[index]));
    }
    text.raw(']');
    if (record.volumeIdentifier) {
        key(text, "\"volumeIdentifier\":");
        text.quoted(*record.volumeIdentifier);
    }
    text.raw('}');
}

} // namespace kelvane::duplicateindex

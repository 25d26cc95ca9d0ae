#include "DuplicateIndex/DuplicateFileRecordFields.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonStringUnescape.h"

#include <stdexcept>

namespace kelvane::duplicateindex {

namespace {

/// A key with its quotes and colon, and the comma before it unless it opens the object: the
/// store's keys need no escape.
void appendKey(std::string& out, std::string_view quotedKeyAndColon, bool first = false) {
    if (!first)
        out += ',';
    out += quotedKeyAndColon;
}

/// The text of an id the store escaped.
std::string unescapedID(std::string_view escaped) {
    const std::string quoted = '"' + std::string(escaped) + '"';
    std::string id;
    if (!unescapeJsonString(quoted.c_str() + 1, id))
        throw std::invalid_argument("a hash record id is not escaped as the store escapes it");
    return id;
}

} // namespace

DuplicateFileRecordFields DuplicateFileRecordFields::of(const DuplicateFileRecord& record) {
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

void appendStoredJson(std::string& out, const DuplicateFileRecordFields& record) {
    // The keys in ascending byte order, as the store's sorted encoding leaves them; the first,
    // "allocatedSizeInBytes", may be absent, "hardLinkCount" is always there.
    out += '{';
    bool first = true;
    if (record.allocatedSizeInBytes) {
        appendKey(out, "\"allocatedSizeInBytes\":", first);
        appendJsonInteger(out, *record.allocatedSizeInBytes);
        first = false;
    }
    if (record.fileIdentity) {
        appendKey(out, "\"fileIdentity\":{\"device\":", first);
        appendJsonInteger(out, record.fileIdentity->device);
        out += ",\"inode\":";
        appendJsonInteger(out, record.fileIdentity->inode);
        out += '}';
        first = false;
    }
    if (record.fullHashRecordID) {
        appendKey(out, "\"fullHashRecordID\":", first);
        appendStoreHashRecordID(out, *record.fullHashRecordID, record.hashRecordIDsAreEscaped);
        first = false;
    }
    appendKey(out, "\"hardLinkCount\":", first);
    appendJsonInteger(out, record.hardLinkCount);
    appendKey(out, "\"lastCheckState\":");
    appendStoreText(out, rawValue(record.lastCheckState));
    appendKey(out, "\"lastCheckedAt\":");
    appendStoreDate(out, record.lastCheckedAt);
    if (record.modifiedAtNanoseconds) {
        appendKey(out, "\"modifiedAtNanoseconds\":");
        appendJsonInteger(out, *record.modifiedAtNanoseconds);
    }
    appendKey(out, "\"name\":");
    appendStoreText(out, record.name);
    if (record.partialHashRecordID) {
        appendKey(out, "\"partialHashRecordID\":");
        appendStoreHashRecordID(out, *record.partialHashRecordID, record.hashRecordIDsAreEscaped);
    }
    appendKey(out, "\"path\":");
    appendStoreText(out, record.path);
    appendKey(out, "\"sizeInBytes\":");
    appendJsonInteger(out, record.sizeInBytes);
    appendKey(out, "\"staleReasons\":[");
    for (std::size_t index = 0; index < record.staleReasons.size(); ++index) {
        if (index > 0)
            out += ',';
        appendStoreText(out, rawValue(record.staleReasons[index]));
    }
    out += ']';
    if (record.volumeIdentifier) {
        appendKey(out, "\"volumeIdentifier\":");
        appendStoreText(out, *record.volumeIdentifier);
    }
    out += '}';
}

} // namespace kelvane::duplicateindex

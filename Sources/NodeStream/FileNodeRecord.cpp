#include "NodeStream/FileNodeRecord.h"

#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace kelvane {
namespace {

/// The text of the whole second formatted last on this thread: the files of a folder mostly
/// share their modification second, and a scan formats a date per file.
struct LastFormattedSecond {
    double wholeSeconds = std::numeric_limits<double>::quiet_NaN();
    Date::ISO8601Text text{};
    std::size_t length = 0;
};

/// The ISO 8601 text of `date`, which has one; it depends on the whole second alone.
std::string_view iso8601TextOf(const Date& date) {
    thread_local LastFormattedSecond last;
    const double wholeSeconds = std::floor(date.secondsSinceReferenceDate());
    if (wholeSeconds != last.wholeSeconds) {
        last.length = date.formatISO8601(last.text);
        last.wholeSeconds = wholeSeconds;
    }
    return {last.text.data(), last.length};
}

/// `text` as appendJsonTextEscapes escapes it with slashes: most names need no escape and are
/// taken as they are, the others are escaped into `scratch`.
std::string_view escapedText(std::string_view text, std::string& scratch) {
    if (isPlainJsonText(text, true))
        return text;
    scratch.clear();
    appendJsonTextEscapes(scratch, text, true);
    return scratch;
}

/// What a record holds, every text already in its written form, so that the record is measured
/// and then written in one piece rather than grown text by text.
struct RecordPieces {
    const FileNodeRecordFields& node;
    std::array<char, 36> id;
    std::array<char, 36> parentID;
    std::string_view modified;
    std::string_view escapedName;
    /// The escaped path, in two pieces: a folder escaped once for its entries and the name.
    std::string_view escapedPathHead;
    std::string_view escapedPathTail;
    std::array<char, 24> size;
    std::size_t sizeLength;
};

/// Counts the bytes written to it.
struct MeasuringSink {
    std::size_t length = 0;
    void put(std::string_view text) { length += text.size(); }
    void put(char) { ++length; }
};

/// Writes into storage measured before.
struct WritingSink {
    char* at;
    void put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    void put(char character) { *at++ = character; }
};

// Keys in ascending byte order, as the sorted encoder leaves them; absent optionals left out.
template <typename Sink>
void writeRecord(Sink& out, const RecordPieces& pieces) {
    const FileNodeRecordFields& node = pieces.node;
    out.put(node.flags.isAccessible ? R"({"flags":{"isAccessible":true,"isPackage":)"
                                    : R"({"flags":{"isAccessible":false,"isPackage":)");
    out.put(node.flags.isPackage ? R"(true},"id":")" : R"(false},"id":")");
    out.put(std::string_view(pieces.id.data(), pieces.id.size()));
    out.put(R"(","kind":")");
    out.put(rawValue(node.kind));
    out.put('"');
    if (node.modifiedAt) {
        out.put(R"(,"modifiedAt":")");
        out.put(pieces.modified);
        out.put('"');
    }
    out.put(R"(,"name":")");
    out.put(pieces.escapedName);
    out.put('"');
    if (node.parentID) {
        out.put(R"(,"parentID":")");
        out.put(std::string_view(pieces.parentID.data(), pieces.parentID.size()));
        out.put('"');
    }
    out.put(R"(,"path":")");
    out.put(pieces.escapedPathHead);
    out.put(pieces.escapedPathTail);
    out.put(R"(","sizeInBytes":)");
    out.put(std::string_view(pieces.size.data(), pieces.sizeLength));
    out.put('}');
}

/// The record of `node`, whose path is `escapedFolder` and the name's escapes, or the escapes of
/// its own path when `escapedFolder` is none.
void appendRecord(std::string& out, const FileNodeRecordFields& node,
                  std::optional<std::string_view> escapedFolder) {
    thread_local std::string nameScratch;
    thread_local std::string pathScratch;
    RecordPieces pieces{node, node.id.uuidCharacters(), {}, {}, {}, {}, {}, {}, 0};
    if (node.modifiedAt) {
        if (!node.modifiedAt->hasISO8601Form())
            throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
        pieces.modified = iso8601TextOf(*node.modifiedAt);
    }
    if (node.parentID)
        pieces.parentID = node.parentID->uuidCharacters();
    pieces.escapedName = escapedText(node.name, nameScratch);
    if (escapedFolder) {
        pieces.escapedPathHead = *escapedFolder;
        pieces.escapedPathTail = pieces.escapedName;
    } else {
        pieces.escapedPathHead = escapedText(node.path, pathScratch);
    }
    pieces.sizeLength = static_cast<std::size_t>(
        std::to_chars(pieces.size.data(), pieces.size.data() + pieces.size.size(), node.sizeInBytes)
            .ptr -
        pieces.size.data());
    MeasuringSink measured;
    writeRecord(measured, pieces);
    const std::size_t start = out.size();
    out.resize(start + measured.length);
    WritingSink writing{out.data() + start};
    writeRecord(writing, pieces);
}

} // namespace

FileNodeRecordFields FileNodeRecordFields::of(const FileNode& node) {
    return {node.id,          node.parentID, node.path,       node.name,
            node.sizeInBytes, node.kind,     node.modifiedAt, node.flags};
}

void appendFileNodeRecord(std::string& out, const FileNodeRecordFields& node) {
    appendRecord(out, node, std::nullopt);
}

// The name's escapes end the path after the folder's.
void appendFileNodeRecordInFolder(std::string& out, const FileNodeRecordFields& node,
                                  std::string_view escapedFolder) {
    appendRecord(out, node, escapedFolder);
}

} // namespace kelvane

#include "NodeStream/FileNodeRecord.h"

#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace kelvane {
namespace {

void appendQuotedUUID(std::string& out, const UUID& id) {
    const auto text = id.uuidCharacters();
    out += '"';
    out.append(text.data(), text.size());
    out += '"';
}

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

void appendInteger(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

// Keys in ascending byte order, as the sorted encoder leaves them; absent optionals left out.
// `appendPath(start, length)` writes the path's value after its key, told where in `out` the
// name's escapes lie.
template <typename AppendPath>
void appendRecord(std::string& out, const FileNodeRecordFields& node, AppendPath appendPath) {
    std::string_view modified;
    if (node.modifiedAt) {
        if (!node.modifiedAt->hasISO8601Form())
            throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
        modified = iso8601TextOf(*node.modifiedAt);
    }
    out += node.flags.isAccessible ? R"({"flags":{"isAccessible":true,"isPackage":)"
                                   : R"({"flags":{"isAccessible":false,"isPackage":)";
    out += node.flags.isPackage ? R"(true},"id":)" : R"(false},"id":)";
    appendQuotedUUID(out, node.id);
    out += R"(,"kind":")";
    out += rawValue(node.kind);
    out += '"';
    if (node.modifiedAt) {
        out += R"(,"modifiedAt":")";
        out += modified;
        out += '"';
    }
    out += R"(,"name":")";
    const std::size_t escapedNameStart = out.size();
    appendJsonTextEscapes(out, node.name, true);
    const std::size_t escapedNameLength = out.size() - escapedNameStart;
    out += '"';
    if (node.parentID) {
        out += R"(,"parentID":)";
        appendQuotedUUID(out, *node.parentID);
    }
    out += R"(,"path":)";
    appendPath(escapedNameStart, escapedNameLength);
    out += R"(,"sizeInBytes":)";
    appendInteger(out, node.sizeInBytes);
    out += '}';
}

} // namespace

FileNodeRecordFields FileNodeRecordFields::of(const FileNode& node) {
    return {node.id,          node.parentID, node.path,       node.name,
            node.sizeInBytes, node.kind,     node.modifiedAt, node.flags};
}

void appendFileNodeRecord(std::string& out, const FileNodeRecordFields& node) {
    appendRecord(out, node,
                 [&](std::size_t, std::size_t) { appendQuotedJsonText(out, node.path, true); });
}

// The name's escapes were just written into `out`: the path's end is a copy of them.
void appendFileNodeRecordInFolder(std::string& out, const FileNodeRecordFields& node,
                                  std::string_view escapedFolder) {
    appendRecord(out, node, [&](std::size_t escapedNameStart, std::size_t escapedNameLength) {
        out += '"';
        out += escapedFolder;
        out.append(out, escapedNameStart, escapedNameLength);
        out += '"';
    });
}

} // namespace kelvane

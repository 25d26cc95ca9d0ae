#include "NodeStream/FileNodeRecord.h"

#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"
#include "Support/Utf8.h"

#include <array>
#include <charconv>

namespace kelvane {
namespace {

constexpr std::string_view lowerHexDigits = "0123456789abcdef";

void appendCodeUnitEscape(std::string& out, unsigned codeUnit) {
    const char escape[] = {'\\',
                           'u',
                           lowerHexDigits[(codeUnit >> 12) & 0xF],
                           lowerHexDigits[(codeUnit >> 8) & 0xF],
                           lowerHexDigits[(codeUnit >> 4) & 0xF],
                           lowerHexDigits[codeUnit & 0xF]};
    out.append(escape, sizeof escape);
}

std::string_view shortEscapeOf(unsigned char byte) {
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '/':
        return "\\/";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return "";
    }
}

bool isPlainByte(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\' && byte != '/';
}

// As JsonWriter escapes text: slashes escaped, control characters as short or \u escapes, each
// byte of an ill-formed UTF-8 sequence as a lone low surrogate.
void appendQuotedText(std::string& out, std::string_view text) {
    out += '"';
    std::size_t index = 0;
    while (index < text.size()) {
        std::size_t plainEnd = index;
        while (plainEnd < text.size() && isPlainByte(static_cast<unsigned char>(text[plainEnd])))
            ++plainEnd;
        out.append(text.data() + index, plainEnd - index);
        index = plainEnd;
        if (index == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) {
            const Utf8Sequence sequence = utf8SequenceAt(text.substr(index));
            if (sequence.isScalar) {
                out.append(text.data() + index, sequence.length);
                index += sequence.length;
            } else {
                appendCodeUnitEscape(out, 0xDC00 | byte);
                ++index;
            }
            continue;
        }
        if (const std::string_view escape = shortEscapeOf(byte); !escape.empty())
            out += escape;
        else
            appendCodeUnitEscape(out, byte);
        ++index;
    }
    out += '"';
}

void appendQuotedUUID(std::string& out, const UUID& id) {
    const auto text = id.uuidCharacters();
    out += '"';
    out.append(text.data(), text.size());
    out += '"';
}

void appendInteger(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

} // namespace

FileNodeRecordFields FileNodeRecordFields::of(const FileNode& node) {
    return {node.id,          node.parentID, node.path,       node.name,
            node.sizeInBytes, node.kind,     node.modifiedAt, node.flags};
}

// Keys in ascending byte order, as the sorted encoder leaves them; absent optionals left out.
void appendFileNodeRecord(std::string& out, const FileNodeRecordFields& node) {
    Date::ISO8601Text modified{};
    std::size_t modifiedLength = 0;
    if (node.modifiedAt) {
        if (!node.modifiedAt->hasISO8601Form())
            throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
        modifiedLength = node.modifiedAt->formatISO8601(modified);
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
        out.append(modified.data(), modifiedLength);
        out += '"';
    }
    out += R"(,"name":)";
    appendQuotedText(out, node.name);
    if (node.parentID) {
        out += R"(,"parentID":)";
        appendQuotedUUID(out, *node.parentID);
    }
    out += R"(,"path":)";
    appendQuotedText(out, node.path);
    out += R"(,"sizeInBytes":)";
    appendInteger(out, node.sizeInBytes);
    out += '}';
}

} // namespace kelvane

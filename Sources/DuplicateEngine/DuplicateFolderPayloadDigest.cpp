/*
 * Turns the three folder payloads into compact JSON bytes and those bytes into SHA-256 hex
 * digests, and works out the path of one folder relative to another. Each encode overload drives
 * one CanonicalJsonWriter from beginObject to take, and each hexDigest overload hands the result
 * of its encode to sha256HexDigest. The writer's state is its text and one comma flag; it checks
 * neither nesting nor key order, so the encode functions must get both right. Changing a key, its
 * position or an escape here changes the digests of that payload type.
 */
#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"

#include "DuplicateIndex/Sha256Digest.h"
#include "Support/Paths.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace kelvane {

namespace {

constexpr char lowerHexDigits[] = "0123456789abcdef";

// Writes the compact JSON of a payload. Members are written in the order the caller gives, which
// is the byte order of their keys for every payload type below.
class CanonicalJsonWriter {
public:
    // The comma check comes before the brace, so that the second object of an array is separated
    // from the first; first_ is then raised so that the first member inside gets no comma.
    void beginObject() {
        separate();
        text_ += '{';
        first_ = true;
    }
    void endObject() {
        text_ += '}';
        // The closed object now counts as an element of whatever surrounds it, so the next key or
        // value needs a comma.
        first_ = false;
    }
    void beginArray() {
        separate();
        text_ += '[';
        first_ = true;
    }
    void endArray() {
        text_ += ']';
        first_ = false;
    }
    void key(std::string_view name) {
        separate();
        writeString(name);
        text_ += ':';
        // Raised again so that the value's own separate() puts no comma after the colon. That call
        // lowers the flag, and the next key gets its comma: "a":1,"b":2.
        first_ = true;
    }
    void string(std::string_view value) {
        separate();
        writeString(value);
    }
    void number(std::uint64_t value) {
        separate();
        text_ += std::to_string(value);
    }
    // The type of the value picks the write overload: strings are quoted, enums become their raw
    // strings, integers become digits. A plain int does not compile here, since it converts
    // equally well to both integer overloads.
    template <typename Value>
    void member(std::string_view name, const Value& value) {
        key(name);
        write(value);
    }
    // An empty optional writes neither key nor null and leaves first_ alone, so the commas around
    // the gap stay right. A present 0 is written, which keeps an empty file distinct from an entry
    // without a size.
    template <typename Value>
    void optionalMember(std::string_view name, const std::optional<Value>& value) {
        if (value)
            member(name, *value);
    }

    // Moves the text out, so this must be the last call on a writer.
    std::string take() { return std::move(text_); }

private:
    void write(const std::string& value) { string(value); }
    void write(std::string_view value) { string(value); }
    // Sizes are never negative in a payload; a negative one is written as 0.
    void write(std::int64_t value) { number(value < 0 ? 0 : static_cast<std::uint64_t>(value)); }
    void write(std::uint64_t value) { number(value); }
    void write(DuplicateFolderEntryKind value) { string(rawValue(value)); }
    void write(DuplicateFolderPackagePolicy value) { string(rawValue(value)); }

    // Runs before each key, value and opening bracket. The comma is left out only at the start of
    // the text, right after an opening bracket and right after a key.
    void separate() {
        if (!first_)
            text_ += ',';
        first_ = false;
    }

    // The one escape form of every payload: \" and \\, the short escapes \b \f \n \r \t, and
    // \u00xx with lower-case digits for the other control characters. "/" and every byte from
    // 0x20 up (ill-formed UTF-8 included) are written unchanged.
    void writeString(std::string_view value) {
        text_ += '"';
        for (const char character : value) {
            // Where char is signed, a UTF-8 byte such as 0xC3 is negative; compared without this
            // cast it would fall below 0x20 and be taken for a control character.
            const auto byte = static_cast<unsigned char>(character);
            switch (character) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    text_ += "\\u00";
                    // Byte 0x1f gives the digits 1 and f. Only bytes below 0x20 get here, so the
                    // high digit is 0 or 1.
                    text_ += lowerHexDigits[byte >> 4];
                    text_ += lowerHexDigits[byte & 15];
                } else {
                    text_ += character;
                }
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
};

// The callback writes only the members of one entry; the braces and commas come from here. An
// empty vector still yields "entries":[], so the key is never missing.
template <typename Entry, typename WriteEntry>
void writeEntries(CanonicalJsonWriter& writer, const std::vector<Entry>& entries,
                  WriteEntry writeEntry) {
    writer.key("entries");
    writer.beginArray();
    for (const Entry& entry : entries) {
        writer.beginObject();
        writeEntry(entry);
        writer.endObject();
    }
    writer.endArray();
}

} // namespace

std::string DuplicateFolderPayloadDigest::encode(const DuplicateFolderShapePayload& payload) {
    CanonicalJsonWriter writer;
    writer.beginObject();
    writeEntries(writer, payload.entries, [&](const DuplicateFolderShapeEntry& entry) {
        writer.optionalMember("childShapeDigest", entry.childShapeDigest);
        writer.member("kind", entry.kind);
        writer.member("relativePath", entry.relativePath);
        writer.optionalMember("sizeInBytes", entry.sizeInBytes);
    });
    writer.member("metadataRuleVersion", payload.metadataRuleVersion);
    // packagePolicy goes before packagePolicyVersion because a key that is a prefix of another
    // sorts first.
    writer.member("packagePolicy", payload.packagePolicy);
    writer.member("packagePolicyVersion", payload.packagePolicyVersion);
    writer.member("shapeVersion", payload.shapeVersion);
    writer.endObject();
    return writer.take();
}

std::string
DuplicateFolderPayloadDigest::encode(const DuplicateFolderPartialContentPayload& payload) {
    CanonicalJsonWriter writer;
    writer.beginObject();
    // Comes ahead of the entries because "c" sorts before "e"; the version keys of the other two
    // payloads sort after "entries" and follow it.
    writer.member("contentVersion", payload.contentVersion);
    writeEntries(writer, payload.entries, [&](const DuplicateFolderPartialContentEntry& entry) {
        writer.member("kind", entry.kind);
        // Upper-case "B" sorts before "H", so the byte count precedes the digest.
        writer.optionalMember("partialHashBytesHashed", entry.partialHashBytesHashed);
        writer.optionalMember("partialHashHexDigest", entry.partialHashHexDigest);
        writer.member("relativePath", entry.relativePath);
        writer.optionalMember("sizeInBytes", entry.sizeInBytes);
    });
    writer.member("metadataRuleVersion", payload.metadataRuleVersion);
    writer.member("packagePolicy", payload.packagePolicy);
    writer.member("packagePolicyVersion", payload.packagePolicyVersion);
    writer.member("partialHashAlgorithmVersion", payload.partialHashAlgorithmVersion);
    writer.endObject();
    return writer.take();
}

std::string DuplicateFolderPayloadDigest::encode(const DuplicateFolderCanonicalPayload& payload) {
    CanonicalJsonWriter writer;
    writer.beginObject();
    writeEntries(writer, payload.entries, [&](const DuplicateFolderCanonicalEntry& entry) {
        writer.optionalMember("fullHashHexDigest", entry.fullHashHexDigest);
        writer.member("kind", entry.kind);
        writer.member("relativePath", entry.relativePath);
        writer.optionalMember("sizeInBytes", entry.sizeInBytes);
    });
    // Sorts between "entries" and "metadataRuleVersion", unlike shapeVersion, which closes the
    // shape payload.
    writer.member("fingerprintVersion", payload.fingerprintVersion);
    writer.member("metadataRuleVersion", payload.metadataRuleVersion);
    writer.member("packagePolicy", payload.packagePolicy);
    writer.member("packagePolicyVersion", payload.packagePolicyVersion);
    writer.endObject();
    return writer.take();
}

duplicateindex::HexDigest
DuplicateFolderPayloadDigest::hexDigest(const DuplicateFolderShapePayload& payload) {
    return sha256HexDigest(encode(payload));
}

duplicateindex::HexDigest
DuplicateFolderPayloadDigest::hexDigest(const DuplicateFolderPartialContentPayload& payload) {
    return sha256HexDigest(encode(payload));
}

duplicateindex::HexDigest
DuplicateFolderPayloadDigest::hexDigest(const DuplicateFolderCanonicalPayload& payload) {
    return sha256HexDigest(encode(payload));
}

duplicateindex::HexDigest DuplicateFolderPayloadDigest::sha256HexDigest(std::string_view bytes) {
    duplicateindex::Sha256Digest digest{};
    // EVP_Digest returns 1 on success. Any other result must throw: returning the
    // value-initialised digest would give different folders the same signature.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    return duplicateindex::hexOfDigest(digest);
}

std::optional<std::string> folderRelativePath(std::string_view path, std::string_view base) {
    const std::string standardPath = standardizedFilePath(path);
    const std::string standardBase = standardizedFilePath(base);
    if (standardPath == standardBase)
        return ".";
    // Below the root "/" every path begins with the base itself as its separator.
    const std::size_t prefixLength = standardBase == "/" ? 1 : standardBase.size() + 1;
    // The length test comes first, so the index below stays in range and a bare base is refused.
    // With base "/a/b" the prefix length is 5: "/a/b/c" passes and yields "c", while "/a/bcd"
    // matches the first four bytes but has "c" where the separator must be. With base "/" the
    // length is 1, and "/x" yields "x".
    if (standardPath.size() <= prefixLength ||
        standardPath.compare(0, standardBase.size(), standardBase) != 0 ||
        standardPath[prefixLength - 1] != '/')
        return std::nullopt;
    return standardPath.substr(prefixLength);
}

} // namespace kelvane

/*
 * Makes the keys that cached hashes are stored under, writes a key as one line of id text, tells
 * which fields of two keys differ, and codes keys as JSON. Keys built through make or fromMetadata
 * get a standardised path and a derived confidence. For an id, appendCanonicalString sizes the
 * output for the longest possible text, lets IDText write into it without bounds checks, then cuts
 * it to length. Two thread-local memories, one for file fields and one for Base64 texts, spare
 * repeated encoding and need no lock.
 */
#include "DuplicateIndex/DuplicateHashCacheKey.h"

#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "Support/Paths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace kelvane::duplicateindex {

// The text is part of a key's id and is compared by staleReasons, so changing it gives new keys
// other ids and marks those stored under the old text as policyVersionChanged.
const DuplicatePolicyVersion DuplicatePolicyVersion::current{"exact-file-policy-v2-cloud-provider"};

namespace {

static_assert(std::endian::native == std::endian::little,
              "a pair of characters is stored as one number, its first character lowest");

/// The two Base64 characters of every 12-bit value, the first in the low byte: a path's Base64
/// is part of the id of every record a scan saves, so it takes one lookup per two characters.
constexpr std::array<std::uint16_t, 4096> base64Pairs = [] {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint16_t, 4096> pairs{};
    // The high six bits choose the first character and the low six the second: value 1 gives "AB",
    // kept as 0x4241 so that copying the number to memory puts "A" first.
    for (std::size_t value = 0; value < pairs.size(); ++value)
        pairs[value] =
            static_cast<std::uint16_t>(static_cast<unsigned char>(alphabet[value >> 6]) |
                                       static_cast<unsigned char>(alphabet[value & 63]) << 8);
    return pairs;
}();

constexpr std::size_t base64Length(std::size_t bytes) {
    // Rounds up to whole groups of three bytes: 0 bytes need 0 characters, 1 to 3 need 4, and 4
    // need 8.
    return (bytes + 2) / 3 * 4;
}

/// Writes the Base64 of `bytes` at `at`, and answers where it ends.
char* writtenBase64(char* at, std::string_view bytes) {
    const auto byteAt = [&](std::size_t index) {
        // Going through unsigned char keeps a byte above 0x7F, as in UTF-8 paths, from being
        // sign-extended over its neighbours in the group.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index]));
    };
    const auto storePair = [](char* pairAt, std::uint32_t value) {
        // The mask lets callers pass a whole 24-bit group when they mean its low 12 bits.
        const std::uint16_t pair = base64Pairs[value & 0xFFF];
        std::memcpy(pairAt, &pair, sizeof pair);
    };
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        // "/a/" makes the group 0x2F612F: its high half 0x2F6 gives "L2" and its low half 0x12F
        // gives "Ev".
        const std::uint32_t group =
            byteAt(index) << 16 | byteAt(index + 1) << 8 | byteAt(index + 2);
        storePair(at, group >> 12);
        storePair(at + 2, group);
        at += 4;
    }
    const std::size_t rest = bytes.size() - index;
    if (rest == 0)
        return at;
    // One or two bytes are left. They are encoded as if followed by zeros, then the characters
    // that hold no data become "=": "/a" is first "L2EA" and then "L2E=", while "/" ends as
    // "Lw==".
    std::uint32_t group = byteAt(index) << 16;
    if (rest == 2)
        group |= byteAt(index + 1) << 8;
    storePair(at, group >> 12);
    storePair(at + 2, group);
    if (rest == 1)
        at[2] = '=';
    at[3] = '=';
    return at + 4;
}

/// Writes every "/" from `begin` to `end` as "\/", in place: there must be room after `end` for
/// one more byte per slash. Answers where the text ends.
char* escapedSlashesIn(char* begin, char* end) {
    // Moving from the back keeps unread characters from being overwritten, as `to` stays ahead of
    // `end` by the number of slashes still to meet. In "a/b" the "b" moves one place and the slash
    // becomes "\/"; then the two pointers meet and "a" stays where it is. Without slashes the loop
    // does not run.
    const auto slashes = static_cast<std::size_t>(std::count(begin, end, '/'));
    char* to = end + slashes;
    char* const last = to;
    while (to != end) {
        const char character = *--end;
        *--to = character;
        if (character == '/')
            *--to = '\\';
    }
    return last;
}

void appendBase64(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    out.resize(start + base64Length(bytes.size()));
    writtenBase64(out.data() + start, bytes);
}

/// Where rememberedBase64 keeps each text of a key. A record's partial and full ids come one
/// after the other, so each scope has a slot of its own for the algorithm's text: one shared
/// would be encoded again for every id.
enum class RememberedText : std::uint8_t { volume, partialAlgorithm, fullAlgorithm, policy };

RememberedText algorithmSlot(DuplicateHashScope scope) {
    // The slots must stay apart for the two scopes, whose algorithm texts may alternate from id to
    // id.
    return scope == DuplicateHashScope::partial ? RememberedText::partialAlgorithm
                                                : RememberedText::fullAlgorithm;
}

/// The volume and the two versions repeat from key to key: each thread remembers the last text
/// of each with its encodings instead of encoding it again.
std::string_view rememberedBase64(std::string_view text, RememberedText slot, IDTextForm form) {
    struct Remembered {
        std::string text;
        std::string encoded;
        std::string escaped;
    };
    // One element per RememberedText value; a new value needs a larger array. The returned view
    // lasts until this thread asks for a different text in the same slot.
    thread_local std::array<Remembered, 4> remembered;
    Remembered& last = remembered[static_cast<std::size_t>(slot)];
    if (last.text != text) {
        last.text.assign(text);
        last.encoded.clear();
        appendBase64(last.encoded, text);
        // Twice the length covers the worst case, where each Base64 character is a slash. The copy
        // is escaped in place and the unused tail is cut off.
        last.escaped.resize(2 * last.encoded.size());
        std::copy(last.encoded.begin(), last.encoded.end(), last.escaped.begin());
        last.escaped.resize(static_cast<std::size_t>(
            escapedSlashesIn(last.escaped.data(), last.escaped.data() + last.encoded.size()) -
            last.escaped.data()));
    }
    return form == IDTextForm::plain ? last.encoded : last.escaped;
}

/// Writes into room made for the whole text at once: an id is made for every record a scan saves.
class IDText {
public:
    // `at` must have room for all that will be written, since no method here checks for an end.
    explicit IDText(char* at) : at_(at) {}
    char* end() const { return at_; }

    void raw(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    template <typename Integer>
    void integer(Integer value) {
        // Enough for both 64-bit extremes: the lowest signed value has 19 digits and a sign, the
        // highest unsigned one 20 digits.
        constexpr std::size_t longestInteger = 20;
        at_ = std::to_chars(at_, at_ + longestInteger, value).ptr;
    }
    void base64(std::string_view bytes, IDTextForm form) {
        // The start is kept because escaping works over the finished Base64 and may double its
        // length.
        char* const begin = at_;
        at_ = writtenBase64(at_, bytes);
        if (form == IDTextForm::storeEscaped)
            at_ = escapedSlashesIn(begin, at_);
    }

private:
    char* at_;
};

/// The fields of a key that name its file, from its path to its identity.
struct FileFields {
    std::string_view path;
    std::int64_t sizeInBytes;
    std::optional<std::int64_t> modifiedAt;
    std::optional<DuplicateFileIdentitySnapshot> identity;
    // Part of the comparison in RememberedFileFields, because the same path can give different
    // text in the two forms.
    IDTextForm form;
};

void writeFileFields(IDText& text, const FileFields& fields) {
    // Base64 contains no "|", so a path with that character cannot be taken for the start of
    // another field. With path "/a/", size 5, no modification time, device 1 and inode 42 the text
    // is "|path=L2Ev|size=5|mtime=nil|identity=1:42".
    text.raw("|path=");
    text.base64(fields.path, fields.form);
    text.raw("|size=");
    text.integer(fields.sizeInBytes);
    text.raw("|mtime=");
    // An absent time is written as "nil", which keeps it distinct from a time of 0.
    if (fields.modifiedAt)
        text.integer(*fields.modifiedAt);
    else
        text.raw("nil");
    text.raw("|identity=");
    if (fields.identity) {
        text.integer(fields.identity->device);
        text.raw(":");
        text.integer(fields.identity->inode);
    } else {
        text.raw("nil");
    }
}

/// The text writeFileFields wrote for the last id made on a thread. A record's partial and full
/// ids are made one after the other and name the same file: the second copies the first's text
/// instead of encoding its path and numbers again.
class RememberedFileFields {
public:
    bool holds(const FileFields& fields) const {
        // Without hasFields_, a fresh object would match an empty path of size 0 with no time and
        // no identity, and answer with an empty text.
        return hasFields_ && fields.path == path_ && fields.sizeInBytes == sizeInBytes_ &&
               fields.modifiedAt == modifiedAt_ && fields.identity == identity_ &&
               fields.form == form_;
    }
    std::string_view text() const { return text_; }

    void remember(const FileFields& fields, std::string_view text) {
        hasFields_ = true;
        // The path and the text are copied, because the views passed in belong to the caller and
        // to an output that may soon change.
        path_.assign(fields.path);
        sizeInBytes_ = fields.sizeInBytes;
        modifiedAt_ = fields.modifiedAt;
        identity_ = fields.identity;
        form_ = fields.form;
        text_.assign(text);
    }

private:
    bool hasFields_ = false;
    std::string path_;
    std::int64_t sizeInBytes_ = 0;
    std::optional<std::int64_t> modifiedAt_;
    std::optional<DuplicateFileIdentitySnapshot> identity_;
    IDTextForm form_ = IDTextForm::plain;
    std::string text_;
};

} // namespace

void appendCanonicalString(std::string& out, DuplicateHashScope scope, std::string_view path,
                           std::int64_t sizeInBytes, std::optional<std::int64_t> modifiedAt,
                           const std::optional<DuplicateFileIdentitySnapshot>& fileIdentity,
                           const std::optional<std::string_view>& volumeIdentifier,
                           std::string_view algorithm, std::string_view policy, IDTextForm form) {
    // Room for the longest text these fields make, each Base64 character escaped at worst.
    constexpr std::size_t labelsAndNumbers = 160;
    const std::size_t perBase64Character = form == IDTextForm::storeEscaped ? 2 : 1;
    const std::size_t start = out.size();
    // Resizing may move the buffer, so none of the text arguments may view `out`, and IDText takes
    // its pointer only afterwards. Nothing may resize `out` again until the final cut.
    out.resize(start + labelsAndNumbers +
               perBase64Character * (base64Length(path.size()) +
                                     base64Length(volumeIdentifier ? volumeIdentifier->size() : 0) +
                                     base64Length(algorithm.size()) + base64Length(policy.size())));
    IDText text(out.data() + start);
    text.raw("scope=");
    text.raw(rawValue(scope));
    // The scope is left out of these fields: it is what differs between a file's partial and full
    // ids, and including it would defeat the reuse.
    const FileFields fields{path, sizeInBytes, modifiedAt, fileIdentity, form};
    thread_local RememberedFileFields remembered;
    if (remembered.holds(fields)) {
        text.raw(remembered.text());
    } else {
        // Marks where the file fields start, so that exactly their text is remembered, without the
        // scope before it.
        char* const begin = text.end();
        writeFileFields(text, fields);
        remembered.remember(fields, std::string_view(begin, text.end()));
    }
    text.raw("|volume=");
    if (volumeIdentifier)
        text.raw(rememberedBase64(*volumeIdentifier, RememberedText::volume, form));
    else
        text.raw("nil");
    text.raw("|algorithm=");
    // The view is copied into the output at once, before a later call can replace the slot's text.
    text.raw(rememberedBase64(algorithm, algorithmSlot(scope), form));
    text.raw("|policy=");
    text.raw(rememberedBase64(policy, RememberedText::policy, form));
    // Drops the unused part of the worst-case room; what `out` held before the call stays in
    // front.
    out.resize(static_cast<std::size_t>(text.end() - out.data()));
}

DuplicateCacheKeyConfidence DuplicateHashCacheKey::deriveConfidence(bool hasFileIdentity,
                                                                    bool hasVolumeIdentifier) {
    // Without a file identity the volume makes no difference: the confidence is pathMetadataOnly
    // even when a volume is known.
    if (!hasFileIdentity)
        return DuplicateCacheKeyConfidence::pathMetadataOnly;
    return hasVolumeIdentifier ? DuplicateCacheKeyConfidence::fileIdentityAndVolume
                               : DuplicateCacheKeyConfidence::fileIdentityOnly;
}

DuplicateCacheKeyConfidence DuplicateHashCacheKey::deriveConfidence(
    const std::optional<DuplicateFileIdentitySnapshot>& fileIdentity,
    const std::optional<std::string>& volumeIdentifier) {
    return deriveConfidence(fileIdentity.has_value(), volumeIdentifier.has_value());
}

DuplicateHashCacheKey DuplicateHashCacheKey::make(
    DuplicateHashScope scope, std::string_view path, std::int64_t sizeInBytes,
    std::optional<std::int64_t> modifiedAtNanoseconds,
    std::optional<DuplicateFileIdentitySnapshot> fileIdentity,
    std::optional<std::string> volumeIdentifier, DuplicateHashAlgorithmVersion hashAlgorithmVersion,
    DuplicatePolicyVersion policyVersion) {
    // Derived before volumeIdentifier is moved into the key, since the value left in it afterwards
    // must not be relied on.
    const DuplicateCacheKeyConfidence confidence = deriveConfidence(fileIdentity, volumeIdentifier);
    return {scope,
            standardizedFilePath(path),
            sizeInBytes,
            modifiedAtNanoseconds,
            fileIdentity,
            std::move(volumeIdentifier),
            std::move(hashAlgorithmVersion),
            std::move(policyVersion),
            confidence};
}

DuplicateHashCacheKey
DuplicateHashCacheKey::fromMetadata(const DuplicateFileMetadata& metadata, DuplicateHashScope scope,
                                    DuplicateHashAlgorithmVersion hashAlgorithmVersion,
                                    DuplicatePolicyVersion policyVersion) {
    // Goes through make, so the metadata's path is standardised and the confidence derived just as
    // for a key made from separate values.
    return make(scope, metadata.path, metadata.sizeInBytes, metadata.modifiedAtNanoseconds,
                metadata.fileIdentity, metadata.volumeIdentifier, std::move(hashAlgorithmVersion),
                std::move(policyVersion));
}

std::string DuplicateHashCacheKey::canonicalString() const {
    std::string text;
    text.reserve(160 + path.size() * 4 / 3);
    // The view borrows this key's own string, which outlives the call; a missing volume stays
    // missing and is written as "nil".
    std::optional<std::string_view> volume;
    if (volumeIdentifier)
        volume = *volumeIdentifier;
    appendCanonicalString(text, scope, path, sizeInBytes, modifiedAtNanoseconds, fileIdentity,
                          volume, hashAlgorithmVersion.rawValue, policyVersion.rawValue);
    return text;
}

// Answers one reason for each compared field that differs, and an empty list when none does. Path,
// scope and confidence are not compared, so the caller has to pair keys of the same file and
// scope. For an optional field, present against absent counts as a change, while absent on both
// sides does not.
std::vector<DuplicateStaleReason>
DuplicateHashCacheKey::staleReasons(const DuplicateHashCacheKey& stored,
                                    const DuplicateHashCacheKey& current) {
    std::vector<DuplicateStaleReason> reasons;
    if (stored.sizeInBytes != current.sizeInBytes)
        reasons.push_back(DuplicateStaleReason::sizeChanged);
    if (stored.modifiedAtNanoseconds != current.modifiedAtNanoseconds)
        reasons.push_back(DuplicateStaleReason::modifiedAtChanged);
    if (stored.fileIdentity != current.fileIdentity)
        reasons.push_back(DuplicateStaleReason::fileIdentityChanged);
    if (stored.volumeIdentifier != current.volumeIdentifier)
        reasons.push_back(DuplicateStaleReason::volumeIdentityChanged);
    if (stored.hashAlgorithmVersion != current.hashAlgorithmVersion)
        reasons.push_back(DuplicateStaleReason::hashAlgorithmVersionChanged);
    if (stored.policyVersion != current.policyVersion)
        reasons.push_back(DuplicateStaleReason::policyVersionChanged);
    return reasons;
}

std::vector<DuplicateStaleReason> sortedUniqueReasons(std::vector<DuplicateStaleReason> reasons) {
    const auto byRawValue = [](DuplicateStaleReason lhs, DuplicateStaleReason rhs) {
        return rawValue(lhs) < rawValue(rhs);
    };
    // std::unique removes only neighbouring repeats, so equal reasons must first be brought
    // together: size, modified, size becomes two reasons. The order follows the raw values, not
    // the order in which the reasons were found.
    std::sort(reasons.begin(), reasons.end(), byRawValue);
    reasons.erase(std::unique(reasons.begin(), reasons.end()), reasons.end());
    return reasons;
}

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateFileIdentitySnapshot>::encode(
    JsonWriter& writer, const DuplicateFileIdentitySnapshot& identity) {
    // Members are written in ascending name order, here and for the key below; a new one belongs
    // in its sorted place.
    writer.beginObject();
    writer.member("device", identity.device);
    writer.member("inode", identity.inode);
    writer.endObject();
}

DuplicateFileIdentitySnapshot
JsonCoding<DuplicateFileIdentitySnapshot>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // Both numbers are read as required, so an identity is never built from just one of them.
    return {object.required<std::uint64_t>("device"), object.required<std::uint64_t>("inode")};
}

void JsonCoding<DuplicateHashCacheKey>::encode(JsonWriter& writer,
                                               const DuplicateHashCacheKey& key) {
    writer.beginObject();
    writer.member("confidence", key.confidence);
    // The three optional fields go through optionalMember, and decode reads the same three with
    // optional; the two sides must agree on which these are.
    writer.optionalMember("fileIdentity", key.fileIdentity);
    writer.member("hashAlgorithmVersion", key.hashAlgorithmVersion);
    writer.optionalMember("modifiedAtNanoseconds", key.modifiedAtNanoseconds);
    writer.member("path", key.path);
    writer.member("policyVersion", key.policyVersion);
    writer.member("scope", key.scope);
    writer.member("sizeInBytes", key.sizeInBytes);
    writer.optionalMember("volumeIdentifier", key.volumeIdentifier);
    writer.endObject();
}

DuplicateHashCacheKey JsonCoding<DuplicateHashCacheKey>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // The fields are filled directly instead of through make, so the path and the confidence are
    // taken as stored, neither standardised nor derived again.
    DuplicateHashCacheKey key;
    key.scope = object.required<DuplicateHashScope>("scope");
    key.path = object.required<std::string>("path");
    key.sizeInBytes = object.required<std::int64_t>("sizeInBytes");
    key.modifiedAtNanoseconds = object.optional<std::int64_t>("modifiedAtNanoseconds");
    key.fileIdentity = object.optional<DuplicateFileIdentitySnapshot>("fileIdentity");
    key.volumeIdentifier = object.optional<std::string>("volumeIdentifier");
    key.hashAlgorithmVersion =
        object.required<DuplicateHashAlgorithmVersion>("hashAlgorithmVersion");
    key.policyVersion = object.required<DuplicatePolicyVersion>("policyVersion");
    key.confidence = object.required<DuplicateCacheKeyConfidence>("confidence");
    return key;
}

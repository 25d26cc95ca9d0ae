#include "DuplicateIndex/DuplicateHashCacheKey.h"

#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace kelvane::duplicateindex {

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
    for (std::size_t value = 0; value < pairs.size(); ++value)
        pairs[value] =
            static_cast<std::uint16_t>(static_cast<unsigned char>(alphabet[value >> 6]) |
                                       static_cast<unsigned char>(alphabet[value & 63]) << 8);
    return pairs;
}();

void appendBase64(std::string& out, std::string_view bytes) {
    const auto byteAt = [&](std::size_t index) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index]));
    };
    const auto storePair = [](char* at, std::uint32_t value) {
        const std::uint16_t pair = base64Pairs[value & 0xFFF];
        std::memcpy(at, &pair, sizeof pair);
    };
    const std::size_t start = out.size();
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* next = out.data() + start;
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        const std::uint32_t group =
            byteAt(index) << 16 | byteAt(index + 1) << 8 | byteAt(index + 2);
        storePair(next, group >> 12);
        storePair(next + 2, group);
        next += 4;
    }
    const std::size_t rest = bytes.size() - index;
    if (rest == 0)
        return;
    std::uint32_t group = byteAt(index) << 16;
    if (rest == 2)
        group |= byteAt(index + 1) << 8;
    storePair(next, group >> 12);
    storePair(next + 2, group);
    if (rest == 1)
        next[2] = '=';
    next[3] = '=';
}

/// Writes every "/" of `out` from `start` on as "\/", in place.
void escapeSlashesFrom(std::string& out, std::size_t start) {
    const auto first = out.find('/', start);
    if (first == std::string::npos)
        return;
    const auto slashes = static_cast<std::size_t>(
        std::count(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), '/'));
    std::size_t from = out.size();
    out.resize(from + slashes);
    std::size_t to = out.size();
    while (from > first) {
        const char character = out[--from];
        out[--to] = character;
        if (character == '/')
            out[--to] = '\\';
    }
}

void appendBase64(std::string& out, std::string_view bytes, IDTextForm form) {
    const std::size_t start = out.size();
    appendBase64(out, bytes);
    if (form == IDTextForm::storeEscaped)
        escapeSlashesFrom(out, start);
}

/// The volume and the two versions repeat from key to key: each thread remembers the last text
/// of each with its encodings instead of encoding it again.
void appendRememberedBase64(std::string& out, std::string_view text, std::size_t slot,
                            IDTextForm form) {
    struct Remembered {
        std::string text;
        std::string encoded;
        std::string escaped;
    };
    thread_local std::array<Remembered, 3> remembered;
    Remembered& last = remembered[slot];
    if (last.text != text) {
        last.text.assign(text);
        last.encoded.clear();
        appendBase64(last.encoded, text);
        last.escaped = last.encoded;
        escapeSlashesFrom(last.escaped, 0);
    }
    out += form == IDTextForm::plain ? last.encoded : last.escaped;
}

constexpr std::size_t base64Length(std::size_t bytes) {
    return (bytes + 2) / 3 * 4;
}

void appendInteger(std::string& out, auto value) {
    const fmt::format_int text(value);
    out.append(text.data(), text.size());
}

} // namespace

void appendCanonicalString(std::string& out, DuplicateHashScope scope, std::string_view path,
                           std::int64_t sizeInBytes, std::optional<std::int64_t> modifiedAt,
                           const std::optional<DuplicateFileIdentitySnapshot>& fileIdentity,
                           const std::optional<std::string_view>& volumeIdentifier,
                           std::string_view algorithm, std::string_view policy, IDTextForm form) {
    // Room for the longest text these fields make: an id is made for every record a scan
    // saves, and growing it step by step would reallocate it five times.
    constexpr std::size_t labelsAndNumbers = 160;
    out.reserve(out.size() + labelsAndNumbers + base64Length(path.size()) +
                base64Length(volumeIdentifier ? volumeIdentifier->size() : 0) +
                base64Length(algorithm.size()) + base64Length(policy.size()));
    out += "scope=";
    out += rawValue(scope);
    out += "|path=";
    appendBase64(out, path, form);
    out += "|size=";
    appendInteger(out, sizeInBytes);
    out += "|mtime=";
    if (modifiedAt)
        appendInteger(out, *modifiedAt);
    else
        out += "nil";
    out += "|identity=";
    if (fileIdentity) {
        appendInteger(out, fileIdentity->device);
        out += ':';
        appendInteger(out, fileIdentity->inode);
    } else {
        out += "nil";
    }
    out += "|volume=";
    if (volumeIdentifier)
        appendRememberedBase64(out, *volumeIdentifier, 0, form);
    else
        out += "nil";
    out += "|algorithm=";
    appendRememberedBase64(out, algorithm, 1, form);
    out += "|policy=";
    appendRememberedBase64(out, policy, 2, form);
}

DuplicateCacheKeyConfidence DuplicateHashCacheKey::deriveConfidence(bool hasFileIdentity,
                                                                    bool hasVolumeIdentifier) {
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
    return make(scope, metadata.path, metadata.sizeInBytes, metadata.modifiedAtNanoseconds,
                metadata.fileIdentity, metadata.volumeIdentifier, std::move(hashAlgorithmVersion),
                std::move(policyVersion));
}

std::string DuplicateHashCacheKey::canonicalString() const {
    std::string text;
    text.reserve(160 + path.size() * 4 / 3);
    std::optional<std::string_view> volume;
    if (volumeIdentifier)
        volume = *volumeIdentifier;
    appendCanonicalString(text, scope, path, sizeInBytes, modifiedAtNanoseconds, fileIdentity,
                          volume, hashAlgorithmVersion.rawValue, policyVersion.rawValue);
    return text;
}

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
    std::sort(reasons.begin(), reasons.end(), byRawValue);
    reasons.erase(std::unique(reasons.begin(), reasons.end()), reasons.end());
    return reasons;
}

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateFileIdentitySnapshot>::encode(
    JsonWriter& writer, const DuplicateFileIdentitySnapshot& identity) {
    writer.beginObject();
    writer.member("device", identity.device);
    writer.member("inode", identity.inode);
    writer.endObject();
}

DuplicateFileIdentitySnapshot
JsonCoding<DuplicateFileIdentitySnapshot>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {object.required<std::uint64_t>("device"), object.required<std::uint64_t>("inode")};
}

void JsonCoding<DuplicateHashCacheKey>::encode(JsonWriter& writer,
                                               const DuplicateHashCacheKey& key) {
    writer.beginObject();
    writer.member("confidence", key.confidence);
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

/*
 * Builds cached hash records, judges whether their content is plausible and converts them to and
 * from JSON. A record made here gets its id from its key, while a decoded one keeps the id it was
 * stored with, so validation computes the canonical text again and compares. A cache hit is a
 * record without key and id, and both come back when the caller supplies the key. Whether a file
 * has changed since it was recorded is a separate question, answered by comparing stored with
 * current metadata.
 */
#include "DuplicateIndex/DuplicateHashRecord.h"

#include <array>
#include <string_view>

namespace kelvane::duplicateindex {

DuplicateHashCacheHit DuplicateHashCacheHit::of(const DuplicateHashRecord& record) {
    return {record.hashAlgorithmName, record.hexDigest, record.bytesHashed, record.createdAt,
            record.lastValidatedAt};
}

// Callable only on an rvalue, because the algorithm name is moved out of the hit. The id is
// computed anew from the key passed in.
DuplicateHashRecord DuplicateHashCacheHit::record(DuplicateHashCacheKey key) && {
    return DuplicateHashRecord::make(std::move(key), std::move(hashAlgorithmName), hexDigest,
                                     bytesHashed, createdAt, lastValidatedAt);
}

DuplicateHashRecord DuplicateHashRecord::make(DuplicateHashCacheKey key,
                                              std::string hashAlgorithmName, HexDigest hexDigest,
                                              std::uint64_t bytesHashed, Date createdAt,
                                              Date lastValidatedAt) {
    // Taken before the return statement, which moves the key away.
    std::string id = key.canonicalString();
    return {std::move(id), std::move(key), std::move(hashAlgorithmName), hexDigest, bytesHashed,
            createdAt,     lastValidatedAt};
}

namespace DuplicateIndexValidator {

namespace {

// Built at compile time, with one entry per byte value. Upper-case digits stay false, so "AB"
// fails where "ab" passes.
constexpr std::array<bool, 256> lowerHexDigits = [] {
    std::array<bool, 256> digits{};
    for (unsigned char character : std::string_view("0123456789abcdef"))
        digits[character] = true;
    return digits;
}();

// Every cached record is checked as the cache loads: a table and no early exit let the
// compiler check a digest without a branch per character.
bool isLowerHexDigest(std::string_view digest) {
    // The loop below starts from true, so without this test an empty digest would pass.
    if (digest.size() != 64)
        return false;
    bool isHex = true;
    // The cast keeps bytes above 127, negative where char is signed, from indexing before the
    // table.
    for (const char character : digest)
        isHex &= lowerHexDigits[static_cast<unsigned char>(character)];
    return isHex;
}

bool isPlausibleByteCount(DuplicateHashScope scope, std::int64_t size, std::uint64_t bytesHashed) {
    // The size must not be negative: -1 would turn into the largest 64-bit value, and nearly every
    // partial count would pass.
    const auto unsignedSize = static_cast<std::uint64_t>(size);
    if (scope == DuplicateHashScope::full)
        return bytesHashed == unsignedSize;
    if (size == 0)
        return bytesHashed == 0;
    // For a partial hash of a 10-byte file, 1 to 10 bytes are accepted and 0 or 11 are not; a full
    // hash must have read exactly 10.
    return bytesHashed >= 1 && bytesHashed <= unsignedSize;
}

} // namespace

bool hasValidContent(std::string_view hashAlgorithmName, std::string_view hexDigest,
                     const DuplicateHashCacheKey& key, std::uint64_t bytesHashed) {
    return hasValidContent(hashAlgorithmName, hexDigest, key.scope, key.sizeInBytes,
                           !key.hashAlgorithmVersion.rawValue.empty() &&
                               !key.policyVersion.rawValue.empty(),
                           bytesHashed);
}

bool hasValidContent(std::string_view hashAlgorithmName, std::string_view hexDigest,
                     DuplicateHashScope scope, std::int64_t sizeInBytes, bool hasVersions,
                     std::uint64_t bytesHashed) {
    // The sign test has to stay ahead of the byte count test, which converts the size to unsigned.
    return hashAlgorithmName == "sha256" && isLowerHexDigest(hexDigest) && hasVersions &&
           sizeInBytes >= 0 && isPlausibleByteCount(scope, sizeInBytes, bytesHashed);
}

bool isValidHashRecord(const DuplicateHashRecord& record) {
    // If the stored id says size=3 but the key holds 4, the texts differ and the record is
    // rejected before its content is examined.
    return record.id == record.key.canonicalString() &&
           hasValidContent(record.hashAlgorithmName, record.hexDigest, record.key,
                           record.bytesHashed);
}

// An empty result means that none of the compared fields changed. The hash algorithm is not
// considered here, unlike in DuplicateHashCacheKey::staleReasons.
std::vector<DuplicateStaleReason> fileStaleReasons(
    const StoredFileMetadata& stored, const std::optional<DuplicateFileMetadata>& current,
    const DuplicatePolicyVersion& storedPolicy, const DuplicatePolicyVersion& currentPolicy) {
    // Must come first, as the comparisons below dereference current.
    if (!current)
        return {DuplicateStaleReason::pathMissing};
    // Reasons accumulate without an early return: a file that grew and was modified yields both
    // sizeChanged and modifiedAtChanged.
    std::vector<DuplicateStaleReason> reasons;
    if (stored.sizeInBytes != current->sizeInBytes)
        reasons.push_back(DuplicateStaleReason::sizeChanged);
    if (stored.modifiedAtNanoseconds != current->modifiedAtNanoseconds)
        reasons.push_back(DuplicateStaleReason::modifiedAtChanged);
    if (stored.fileIdentity != current->fileIdentity)
        reasons.push_back(DuplicateStaleReason::fileIdentityChanged);
    if (stored.volumeIdentifier != current->volumeIdentifier)
        reasons.push_back(DuplicateStaleReason::volumeIdentityChanged);
    if (storedPolicy != currentPolicy)
        reasons.push_back(DuplicateStaleReason::policyVersionChanged);
    return reasons;
}

} // namespace DuplicateIndexValidator

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateHashRecord>::encode(JsonWriter& writer,
                                             const DuplicateHashRecord& record) {
    // Members are written in alphabetical order of their names; a new one belongs at its place in
    // that order.
    writer.beginObject();
    writer.member("bytesHashed", record.bytesHashed);
    writer.member("createdAt", record.createdAt);
    writer.member("hashAlgorithmName", record.hashAlgorithmName);
    writer.member("hexDigest", record.hexDigest);
    writer.member("id", record.id);
    writer.member("key", record.key);
    writer.member("lastValidatedAt", record.lastValidatedAt);
    writer.endObject();
}

DuplicateHashRecord JsonCoding<DuplicateHashRecord>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateHashRecord record;
    // Kept as stored even if it disagrees with the key, so that isValidHashRecord can notice the
    // mismatch; computing it here would hide that.
    record.id = object.required<std::string>("id");
    record.key = object.required<DuplicateHashCacheKey>("key");
    record.hashAlgorithmName = object.required<std::string>("hashAlgorithmName");
    record.hexDigest = object.required<HexDigest>("hexDigest");
    record.bytesHashed = object.required<std::uint64_t>("bytesHashed");
    record.createdAt = object.required<Date>("createdAt");
    record.lastValidatedAt = object.required<Date>("lastValidatedAt");
    return record;
}

#include "DuplicateEngine/HashRecordsByPath.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelvane::duplicateengine {

using duplicateindex::DuplicateHashCacheHit;
using duplicateindex::DuplicateHashCacheKey;

std::uint16_t HashRecordsByPath::intern(std::string_view text) {
    const auto found = std::find(texts_.begin(), texts_.end(), text);
    if (found != texts_.end())
        return static_cast<std::uint16_t>(found - texts_.begin());
    if (texts_.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("too many distinct hash-record texts");
    texts_.emplace_back(text);
    return static_cast<std::uint16_t>(texts_.size() - 1);
}

void HashRecordsByPath::assignCachedHit(DuplicateHashCacheKey key, DuplicateHashCacheHit hit) {
    CompactHit compact;
    compact.path = std::move(key.path);
    compact.hexDigest = std::move(hit.hexDigest);
    compact.sizeInBytes = key.sizeInBytes;
    compact.hasModifiedAt = key.modifiedAtNanoseconds.has_value();
    compact.modifiedAtNanoseconds = key.modifiedAtNanoseconds.value_or(0);
    compact.hasIdentity = key.fileIdentity.has_value();
    if (key.fileIdentity) {
        compact.device = key.fileIdentity->device;
        compact.inode = key.fileIdentity->inode;
    }
    compact.hasVolume = key.volumeIdentifier.has_value();
    if (key.volumeIdentifier)
        compact.volume = intern(*key.volumeIdentifier);
    compact.algorithmVersion = intern(key.hashAlgorithmVersion.rawValue);
    compact.policyVersion = intern(key.policyVersion.rawValue);
    compact.hashAlgorithmName = intern(hit.hashAlgorithmName);
    compact.bytesHashed = hit.bytesHashed;
    compact.createdAt = hit.createdAt;
    compact.lastValidatedAt = hit.lastValidatedAt;
    compact.scope = key.scope;
    compact.confidence = key.confidence;
    cachedHits_.push_back(std::move(compact));
}

DuplicateHashCacheKey HashRecordsByPath::keyOf(const CompactHit& hit) const {
    DuplicateHashCacheKey key;
    key.scope = hit.scope;
    key.path = hit.path;
    key.sizeInBytes = hit.sizeInBytes;
    if (hit.hasModifiedAt)
        key.modifiedAtNanoseconds = hit.modifiedAtNanoseconds;
    if (hit.hasIdentity)
        key.fileIdentity = duplicateindex::DuplicateFileIdentitySnapshot{hit.device, hit.inode};
    if (hit.hasVolume)
        key.volumeIdentifier = texts_[hit.volume];
    key.hashAlgorithmVersion = {texts_[hit.algorithmVersion]};
    key.policyVersion = {texts_[hit.policyVersion]};
    key.confidence = hit.confidence;
    return key;
}

std::optional<std::string> HashRecordsByPath::idAt(const std::string& path) const {
    if (const auto found = records_.find(path); found != records_.end())
        return found->second.id;
    if (latestHitByPath_.size() != cachedHits_.size())
        indexCachedHits();
    const auto found = latestHitByPath_.find(path);
    if (found == latestHitByPath_.end())
        return std::nullopt;
    const CompactHit& hit = *found->second;
    std::string id;
    appendCanonicalString(
        id, hit.scope, hit.path, hit.sizeInBytes,
        hit.hasModifiedAt ? std::optional(hit.modifiedAtNanoseconds) : std::nullopt,
        hit.hasIdentity
            ? std::optional(duplicateindex::DuplicateFileIdentitySnapshot{hit.device, hit.inode})
            : std::nullopt,
        hit.hasVolume ? std::optional(std::string_view(texts_[hit.volume])) : std::nullopt,
        texts_[hit.algorithmVersion], texts_[hit.policyVersion]);
    return id;
}

void HashRecordsByPath::indexCachedHits() const {
    latestHitByPath_.clear();
    latestHitByPath_.reserve(cachedHits_.size());
    for (auto hit = cachedHits_.begin(); hit != cachedHits_.end(); ++hit)
        latestHitByPath_.insert_or_assign(hit->path, hit);
}

void HashRecordsByPath::makeCachedRecords() const {
    latestHitByPath_.clear();
    for (auto hit = cachedHits_.rbegin(); hit != cachedHits_.rend(); ++hit) {
        if (records_.contains(hit->path))
            continue;
        DuplicateHashCacheHit cached{texts_[hit->hashAlgorithmName], std::move(hit->hexDigest),
                                     hit->bytesHashed, hit->createdAt, hit->lastValidatedAt};
        DuplicateHashCacheKey key = keyOf(*hit);
        records_.emplace(hit->path, std::move(cached).record(std::move(key)));
    }
    cachedHits_.clear();
}

} // namespace kelvane::duplicateengine

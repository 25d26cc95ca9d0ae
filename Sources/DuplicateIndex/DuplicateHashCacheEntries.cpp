/*
 * Fills compact entries for freshly made hashes and turns them back into full keys, hits and
 * records. Both set forms end in the one taking an Entry, which judges the content, numbers the
 * algorithm name and stores the digest as bytes, or in a side map when the content is refused. The
 * slot must exist before set is called. Filling threads share the text table and that map, both
 * guarded by textsMutex_.
 */
#include "DuplicateIndex/DuplicateHashCacheEntries.h"

#include "DuplicateIndex/Sha256Digest.h"

namespace kelvane::duplicateindex {

// The text table is kept, so numbers that a TextNumbers already remembers still stand for the same
// texts.
void DuplicateHashCacheEntries::clear() {
    entries_.clear();
    uncacheableDigests_.clear();
}

std::uint16_t DuplicateHashCacheEntries::intern(std::string_view text) {
    const std::lock_guard lock(textsMutex_);
    return texts_.intern(text);
}

std::uint16_t DuplicateHashCacheEntries::TextNumbers::operator()(std::string_view text) {
    // A linear search, cheap while distinct texts stay few.
    for (const auto& [known, number] : known_)
        if (known == text)
            return number;
    const std::uint16_t number = entries_.intern(text);
    known_.emplace_back(text, number);
    return number;
}

void DuplicateHashCacheEntries::set(std::size_t index, DuplicateHashCacheKey key,
                                    const SharedText& recordPath, const DuplicateHashCacheHit& hash,
                                    TextNumbers& numbers) {
    Entry keyed;
    const bool hasVersions =
        !key.hashAlgorithmVersion.rawValue.empty() && !key.policyVersion.rawValue.empty();
    // The comparison needs key.path, so it comes before the clear below.
    SharedText path = recordPath == key.path ? recordPath : SharedText(key.path);
    key.path.clear();
    const auto number = [&numbers](std::string_view text) { return numbers(text); };
    compactKey(std::move(key), keyed, number, number);
    keyed.path = std::move(path);
    set(index, std::move(keyed), hasVersions, hash, numbers);
}

void DuplicateHashCacheEntries::set(std::size_t index, Entry entry, bool hasVersions,
                                    const DuplicateHashCacheHit& hash, TextNumbers& numbers) {
    entry.isCacheable = DuplicateIndexValidator::hasValidContent(
        hash.hashAlgorithmName, hash.hexDigest, entry.scope, entry.sizeInBytes, hasVersions,
        hash.bytesHashed);
    entry.hashAlgorithmName = numbers(hash.hashAlgorithmName);
    entry.bytesHashed = hash.bytesHashed;
    entry.createdAt = hash.createdAt;
    entry.lastValidatedAt = hash.lastValidatedAt;
    if (entry.isCacheable) {
        entry.digest = digestOfHex(hash.hexDigest);
    } else {
        // Threads write distinct elements of entries_, but an insertion can rehash the whole map,
        // so it needs the lock.
        const std::lock_guard lock(textsMutex_);
        uncacheableDigests_.insert_or_assign(index, hash.hexDigest);
    }
    entries_[index] = std::move(entry);
}

void DuplicateHashCacheEntries::append(const DuplicateHashCacheKey& key,
                                       const DuplicateHashCacheHit& hash) {
    // Growing may move the entries, so append must not run while another thread calls set.
    grow(1);
    TextNumbers numbers(*this);
    set(entries_.size() - 1, key, SharedText(key.path), hash, numbers);
}

DuplicateHashCacheKey DuplicateHashCacheEntries::key(std::size_t index) const {
    const auto text = [this](std::uint16_t number) -> const std::string& { return texts_[number]; };
    return expandedKey(entries_[index], entries_[index].path.view(), text, text);
}

DuplicateHashCacheHit DuplicateHashCacheEntries::hash(std::size_t index) const {
    const Entry& entry = entries_[index];
    // isCacheable says where set left the digest; for a refused entry the digest bytes are not its
    // hash.
    const HexDigest hexDigest =
        entry.isCacheable ? hexOfDigest(entry.digest) : uncacheableDigests_.at(index);
    return {texts_[entry.hashAlgorithmName], hexDigest, entry.bytesHashed, entry.createdAt,
            entry.lastValidatedAt};
}

DuplicateHashRecord DuplicateHashCacheEntries::record(std::size_t index) const {
    return hash(index).record(key(index));
}

} // namespace kelvane::duplicateindex

/*
 * Collects the hashes of a run in cheap forms and puts off making full records. Compact hits go
 * into `cachedHits_`; held hits and new hashes go into batches that note how many compact hits
 * came before them, which gives each hit an ordinal in order of assignment. For ids, `indexIDs`
 * files the ordinals under their paths' hashes and `appendIDAt` looks up the latest one. Reading
 * the records instead runs `makeCachedRecords`, which turns the hits into map entries and drops
 * the cheap forms. Both routes change mutable state from const methods.
 */
#include "DuplicateEngine/HashRecordsByPath.h"

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/ParallelParts.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kelvane::duplicateengine {

using duplicateindex::DuplicateHashCacheHit;
using duplicateindex::DuplicateHashCacheKey;

namespace {

/// The 32 bytes of 64 lower-case hexadecimal digits, checked and read in one pass; none for any
/// other text. A scan reads one per hashed file.
std::optional<duplicateindex::Sha256Digest> lowerHexDigest(std::string_view text) {
    // Maps each byte to its digit's value, or to -1 when it is no lower-case hexadecimal digit;
    // upper-case 'A' to 'F' count as none.
    static constexpr auto values = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (int digit = 0; digit < 10; ++digit)
            table['0' + digit] = static_cast<std::int8_t>(digit);
        for (int digit = 0; digit < 6; ++digit)
            table['a' + digit] = static_cast<std::int8_t>(10 + digit);
        return table;
    }();
    duplicateindex::Sha256Digest digest{};
    if (text.size() != 2 * digest.size())
        return std::nullopt;
    for (std::size_t index = 0; index < digest.size(); ++index) {
        // The cast keeps bytes from 128 up as indexes 128 to 255; a signed `char` would give a
        // negative index.
        const int high = values[static_cast<unsigned char>(text[2 * index])];
        const int low = values[static_cast<unsigned char>(text[2 * index + 1])];
        // -1 has the sign bit set, so the combined value is negative when either digit is bad, and
        // one test does for both.
        if ((high | low) < 0)
            return std::nullopt;
        // For the text "a7", high is 10 and low is 7, giving 10 * 16 + 7 = 167.
        digest[index] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return digest;
}

/// How many hits ahead a loop over hits' paths has their texts fetched.
constexpr std::size_t pathPrefetchDistance = 8;

} // namespace

// Must run before `hit` is appended: an odd digest is filed under `cachedHits_.size()`, the
// position the hit is about to take.
void HashRecordsByPath::keepDigest(std::string_view hexDigest, CompactHit& hit) {
    const std::optional<duplicateindex::Sha256Digest> digest = lowerHexDigest(hexDigest);
    hit.isHexDigest = digest.has_value();
    if (digest)
        hit.digest = *digest;
    else
        oddDigests_.insert_or_assign(cachedHits_.size(), duplicateindex::HexDigest(hexDigest));
}

// `hit` must be the element inside `cachedHits_`, not a copy, because its position, the key of an
// odd digest, is worked out from its address.
duplicateindex::HexDigest HashRecordsByPath::hexDigestOf(const CompactHit& hit) const {
    if (hit.isHexDigest)
        return duplicateindex::hexOfDigest(hit.digest);
    return oddDigests_.at(static_cast<std::size_t>(&hit - cachedHits_.data()));
}

void HashRecordsByPath::assignCachedHit(DuplicateHashCacheKey key, DuplicateHashCacheHit hit,
                                        const SharedText& recordPath) {
    CompactHit compact;
    // The path is taken out first, sharing the record's text where equal, and set on `compact`
    // only after `compactKey` has dealt with the rest of the key.
    SharedText path = sharedWhereEqual(key.path, recordPath);
    key.path.clear();
    const auto intern = [this](std::string_view text) { return texts_.intern(text); };
    duplicateindex::compactKey(std::move(key), compact, intern, intern);
    compact.path = std::move(path);
    keepDigest(hit.hexDigest, compact);
    compact.hashAlgorithmName = intern(hit.hashAlgorithmName);
    compact.bytesHashed = hit.bytesHashed;
    compact.createdAt = hit.createdAt;
    compact.lastValidatedAt = hit.lastValidatedAt;
    cachedHits_.push_back(std::move(compact));
}

void HashRecordsByPath::assignCachedHits(const duplicateindex::DuplicateHashCacheProbes& probes,
                                         const std::vector<ServedHit>& hits) {
    // The few texts are numbered on this thread, so that the compact hits can be made on many.
    std::vector<std::uint16_t> volumes(probes.volumeCount());
    // Translates the probes' volume numbers into this object's: if the probes call a volume 0 and
    // `texts_` numbers it 3, `volumes[0]` is 3.
    for (std::size_t volume = 0; volume < volumes.size(); ++volume)
        volumes[volume] = texts_.intern(probes.volumeText(static_cast<std::uint16_t>(volume)));
    const std::uint16_t algorithm = texts_.intern(probes.algorithm());
    const std::uint16_t policy = texts_.intern(probes.policy());
    std::vector<std::uint16_t> hashAlgorithmNames(hits.size());
    for (std::size_t index = 0; index < hits.size(); ++index)
        hashAlgorithmNames[index] = texts_.intern(hits[index].output->hash.algorithm);
    // With 10 compact hits already there and 4 new ones, `first` is 10 and the new hits take
    // positions 10 to 13. Sizing the vector before the parallel part means that no element moves
    // while the parts write, each to its own range.
    const std::size_t first = cachedHits_.size();
    cachedHits_.resize(first + hits.size());
    duplicateindex::forEachPart(hits.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            const ServedHit& served = hits[index];
            const duplicateindex::DuplicateHashCacheProbes::Probe& probe = probes[served.probe];
            CompactHit& compact = cachedHits_[first + index];
            compact.path = sharedWhereEqual(probe.path, served.output->record.path);
            compact.scope = probes.scope();
            compact.confidence = probe.confidence();
            compact.sizeInBytes = probe.sizeInBytes;
            compact.hasModifiedAt = probe.hasModifiedAt;
            compact.modifiedAtNanoseconds = probe.modifiedAtNanoseconds;
            compact.hasIdentity = probe.hasIdentity;
            compact.device = probe.device;
            compact.inode = probe.inode;
            compact.hasVolume = probe.hasVolume;
            // `probe.volume` is used as an index only when the probe has a volume; otherwise the
            // number stays 0 and `hasVolume` tells readers to ignore it.
            if (probe.hasVolume)
                compact.volume = volumes[probe.volume];
            compact.algorithm = algorithm;
            compact.policy = policy;
            const std::optional<duplicateindex::Sha256Digest> digest =
                lowerHexDigest(served.output->hash.hexDigest);
            compact.isHexDigest = digest.has_value();
            if (digest)
                compact.digest = *digest;
            compact.hashAlgorithmName = hashAlgorithmNames[index];
            compact.bytesHashed = served.output->hash.bytesHashed;
            compact.createdAt = served.createdAt;
            compact.lastValidatedAt = served.lastValidatedAt;
        }
    });
    // Odd digests are filed here, after the parallel part, because inserting into one
    // `unordered_map` from several threads would be a data race.
    for (std::size_t index = 0; index < hits.size(); ++index)
        if (!cachedHits_[first + index].isHexDigest)
            oddDigests_.insert_or_assign(first + index, hits[index].output->hash.hexDigest);
}

void HashRecordsByPath::assignHeldHits(
    std::shared_ptr<const duplicateindex::DuplicateHashCacheHeldHits> held,
    const duplicateindex::DuplicateHashCacheProbes& probes, const std::vector<ServedHit>& hits) {
    // No empty batch is stored, so `hitAt` meets only batches with at least one hit.
    if (hits.empty())
        return;
    HeldHits batch{std::move(held), std::vector<HeldHit>(hits.size())};
    duplicateindex::forEachPart(hits.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            const ServedHit& served = hits[index];
            batch.hits[index] = {
                sharedWhereEqual(probes[served.probe].path, served.output->record.path),
                served.probe};
        }
    });
    // The current size of `cachedHits_` fixes the batch's place: compact hits added later come
    // after it.
    batches_.push_back({cachedHits_.size(), hits.size(), std::move(batch)});
}

// The hit at place n of this batch is entry `first + n`; sharing ownership of the entries keeps
// them alive until the batch is dropped.
void HashRecordsByPath::assignNewHashes(
    std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries, std::size_t first,
    std::size_t count) {
    if (count > 0)
        batches_.push_back({cachedHits_.size(), count, NewHashes{std::move(entries), first}});
}

// One of the three pointers is set in a hit, and `index` counts only for the other two kinds than
// `compact`. The view points into the hit's storage, so it must not outlive the next change to the
// hits.
std::string_view HashRecordsByPath::Hit::path() const {
    if (compact)
        return compact->path.view();
    if (entries)
        return (*entries)[index].path.view();
    return held->hits[index].path.view();
}

void HashRecordsByPath::Hit::prefetchPath() const {
    if (compact)
        compact->path.prefetch();
    else if (entries)
        (*entries)[index].path.prefetch();
    else
        held->hits[index].path.prefetch();
}

void HashRecordsByPath::Hit::prefetch() const {
    if (compact)
        __builtin_prefetch(compact);
    else if (entries)
        __builtin_prefetch(&(*entries)[index]);
    else
        held->held->prefetch(held->hits[index].position);
}

std::size_t HashRecordsByPath::hitCount() const {
    std::size_t count = cachedHits_.size();
    for (const Batch& batch : batches_)
        count += batch.count;
    return count;
}

// Text numbers mean something only in the table that gave them: a compact hit's are looked up in
// `texts_`, an entry's in its own `entries`. A hit without a volume passes `nullopt`, not the text
// numbered 0.
void HashRecordsByPath::appendIDOf(std::string& id, const Hit& hit,
                                   duplicateindex::IDTextForm form) const {
    if (hit.compact) {
        const CompactHit& compact = *hit.compact;
        duplicateindex::appendCompactCanonicalString(
            id, compact, compact.path.view(),
            compact.hasVolume ? std::optional(std::string_view(texts_[compact.volume]))
                              : std::nullopt,
            texts_[compact.algorithm], texts_[compact.policy], form);
        return;
    }
    if (hit.held) {
        const HeldHit& held = hit.held->hits[hit.index];
        hit.held->held->appendID(id, held.position, held.path.view(), form);
        return;
    }
    const duplicateindex::DuplicateHashCacheEntries::Entry& entry = (*hit.entries)[hit.index];
    duplicateindex::appendCompactCanonicalString(
        id, entry, entry.path.view(),
        entry.hasVolume ? std::optional(std::string_view(hit.entries->text(entry.volume)))
                        : std::nullopt,
        hit.entries->text(entry.algorithm), hit.entries->text(entry.policy), form);
}

// Makes the full record with its own strings, so that it no longer depends on the hit and can
// outlast it.
duplicateindex::DuplicateHashRecord HashRecordsByPath::recordOf(const Hit& hit) const {
    if (hit.held) {
        const HeldHit& held = hit.held->hits[hit.index];
        return hit.held->held->record(held.position, held.path.view());
    }
    if (!hit.compact)
        return hit.entries->record(hit.index);
    const CompactHit& compact = *hit.compact;
    DuplicateHashCacheHit cached{texts_[compact.hashAlgorithmName], hexDigestOf(compact),
                                 compact.bytesHashed, compact.createdAt, compact.lastValidatedAt};
    return std::move(cached).record(keyOf(compact));
}

DuplicateHashCacheKey HashRecordsByPath::keyOf(const CompactHit& hit) const {
    const auto text = [this](std::uint16_t index) -> const std::string& { return texts_[index]; };
    return duplicateindex::expandedKey(hit, hit.path.view(), text, text);
}

std::optional<std::string> HashRecordsByPath::idAt(std::string_view path) const {
    std::string id;
    if (!appendIDAt(id, path))
        return std::nullopt;
    return id;
}

bool HashRecordsByPath::appendIDAt(std::string& id, std::string_view path,
                                   duplicateindex::IDTextForm form) const {
    return appendIDAt(id, path, pathHashOf(path), form);
}

bool HashRecordsByPath::appendIDAt(std::string& id, std::string_view path, std::size_t pathHash,
                                   duplicateindex::IDTextForm form) const {
    // A record in the map wins over any hit at its path, the same precedence as in
    // `makeCachedRecords`, so an id does not change when the records are made.
    if (const auto found = records_.find(path); found != records_.end()) {
        // Stored ids are plain text and are escaped here when another form is asked for; for hits,
        // `form` is passed on to where the id is made.
        if (form == duplicateindex::IDTextForm::plain)
            id += found->second.id;
        else
            duplicateindex::appendStoreTextEscapes(id, found->second.id);
        return true;
    }
    indexIDs();
    const std::optional<Hit> hit = latestHitAt(path, pathHash);
    if (!hit)
        return false;
    appendIDOf(id, *hit, form);
    return true;
}

// Uses the index as it stands and does not build it, so without an earlier `indexIDs` it finds
// nothing to fetch.
void HashRecordsByPath::prefetchIDAt(std::string_view path, std::size_t pathHash) const {
    if (const std::optional<Hit> hit = latestHitAt(path, pathHash))
        hit->prefetch();
}

void HashRecordsByPath::indexIDs() const {
    // The count alone shows whether the index is current, because hits are only appended or
    // dropped all at once, and dropping them resets `indexedHitCount_`. Once it matches, further
    // calls write nothing.
    const std::size_t count = hitCount();
    if (indexedHitCount_ == count)
        return;
    indexCachedHits();
    indexedHitCount_ = count;
}

// Walks the batches, taking off the compact hits before each and then the batch itself. With 5
// compact hits and a batch of 3 placed after the first 2, ordinal 6 becomes 4 after those 2, then
// 1 after the batch, and lands on `cachedHits_[2 + 1]`. `ordinal` must be below `hitCount()`. The
// pointers in the result hold only until the hits next change.
HashRecordsByPath::Hit HashRecordsByPath::hitAt(std::size_t ordinal) const {
    std::size_t hitsDone = 0;
    for (const Batch& batch : batches_) {
        // Cannot wrap below zero: batches are appended in order, so `hitsBefore` never falls from
        // one to the next.
        const std::size_t hitsBetween = batch.hitsBefore - hitsDone;
        if (ordinal < hitsBetween)
            return Hit{&cachedHits_[hitsDone + ordinal]};
        ordinal -= hitsBetween;
        if (ordinal < batch.count) {
            if (const auto* held = std::get_if<HeldHits>(&batch.hits))
                return Hit{nullptr, nullptr, held, ordinal};
            const NewHashes& hashes = std::get<NewHashes>(batch.hits);
            return Hit{nullptr, hashes.entries.get(), nullptr, hashes.first + ordinal};
        }
        ordinal -= batch.count;
        hitsDone = batch.hitsBefore;
    }
    return Hit{&cachedHits_[hitsDone + ordinal]};
}

void HashRecordsByPath::indexCachedHits() const {
    // Hashing the paths is most of the work, and needs no order: it is spread over the cores.
    const std::size_t count = hitCount();
    std::vector<std::size_t> hashes(count);
    duplicateindex::forEachPart(count, [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t ordinal = first; ordinal < end; ++ordinal) {
            // The look-ahead stays inside this part's own range.
            if (ordinal + pathPrefetchDistance < end)
                hitAt(ordinal + pathPrefetchDistance).prefetchPath();
            hashes[ordinal] = pathHashOf(hitAt(ordinal).path());
        }
    });
    hitsByPath_.clear();
    hitsByPath_.reserve(count);
    // Inserting into the one table is done on a single thread, from the hashes worked out above.
    for (std::size_t ordinal = 0; ordinal < count; ++ordinal)
        hitsByPath_.insert(static_cast<std::uint32_t>(ordinal), hashes[ordinal]);
}

std::optional<HashRecordsByPath::Hit> HashRecordsByPath::latestHitAt(std::string_view path,
                                                                     std::size_t pathHash) const {
    std::optional<std::uint32_t> latest;
    hitsByPath_.forEachCandidate(pathHash, [&](std::uint32_t ordinal) {
        // A matching hash does not prove a matching path, so the texts are compared, but only for
        // an ordinal that could replace the best so far. Of hits 3 and 9 at one path, 9 wins in
        // whichever order they come.
        if ((!latest || ordinal > *latest) && hitAt(ordinal).path() == path)
            latest = ordinal;
        return true;
    });
    if (!latest)
        return std::nullopt;
    return hitAt(*latest);
}

void HashRecordsByPath::makeCachedRecords() const {
    hitsByPath_.clear();
    // Counts from the last ordinal down to 0; with no hits the body does not run.
    for (std::size_t ordinal = hitCount(); ordinal-- > 0;) {
        const Hit hit = hitAt(ordinal);
        std::string path(hit.path());
        // A path already in the map was put there directly, by a later hit or by an earlier call,
        // and is kept.
        if (!records_.contains(path))
            records_.emplace(std::move(path), recordOf(hit));
    }
    // Dropped only after the loop, which still reads hits and odd digests through `hitAt` and
    // `recordOf`. `texts_` stays, so hits assigned later can reuse its numbers.
    cachedHits_.clear();
    batches_.clear();
    oddDigests_.clear();
    // Without this reset, 4 hits assigned after 4 indexed ones were dropped would pass for already
    // indexed and not be found.
    indexedHitCount_ = 0;
}

} // namespace kelvane::duplicateengine

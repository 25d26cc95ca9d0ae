/*
 * Keeps the known file hashes in numbered slots, finds them by path and scope, and writes them out
 * as JSON. An upsert turns a key into a compact entry whose volume and version texts are interned
 * numbers, then replaces the entry of the same key or takes a slot, a freed one first. A lookup
 * searches for all its keys on several cores, then settles them in key order, renewing the date of
 * entries that answer and removing invalid ones. Insertions, replacements by upsert and removals
 * made after `beginChanges` can be undone by `rollBackChanges`. Slots, the path index, the free
 * list and `count_` must change together, and code that empties a slot has to drop its index cell
 * first.
 */
#include "DuplicateIndex/HashCache.h"

#include "DuplicateIndex/ParallelParts.h"
#include "DuplicateIndex/Sha256Digest.h"
#include "Support/AtomicFile.h"
#include "Support/JsonWriter.h"
#include "Support/ParallelParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace kelvane::duplicateindex {

namespace {

/// From this many keys on, a lookup makes the room for its hits beside the lookup itself.
constexpr std::size_t hitsBesideLookup = 4096;

/// How many keys ahead a lookup asks for the slot table's cell of a key.
constexpr std::size_t lookupPrefetchDistance = 8;

/// The slot of a key that no entry answers.
constexpr std::uint32_t noAnswer = std::numeric_limits<std::uint32_t>::max();

/// Appends JSON text as the store's JSON writer writes it, record field by record field: the
/// keys are fixed and already in order, so only values are formatted, and strings that need no
/// escape but "\/" (nearly every path, id and version) are copied without the writer. A record
/// is formatted into a small buffer of the writer's own, which stays in the cache and needs no
/// bounds check of the output text per field, and then appended whole.
class RecordTextWriter {
public:
    // Keeps a reference to `out`, which must outlive the writer. Nothing reaches `out` before
    // `endRecord`, so a record that is not ended is not appended at all.
    explicit RecordTextWriter(std::string& out) : out_(out) {}

    // Sets only the used length back: the buffer keeps its size, and the next record overwrites
    // the bytes.
    void endRecord() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }

    // Copies the text unescaped, so it must already be valid JSON where it lands.
    void literal(std::string_view text) {
        char* cursor = room(text.size());
        std::memcpy(cursor, text.data(), text.size());
        used_ += text.size();
    }

    void integer(auto value) {
        // The digits lie inside `digits` itself, so they have to be copied out before this
        // function returns.
        const fmt::format_int digits(value);
        literal(std::string_view(digits.data(), digits.size()));
    }

    void string(std::string_view text) {
        // Room for the worst case, every byte a slash that becomes two, plus the two quotes. For
        // `a/b` that is 8 bytes, of which 6 are used.
        char* const start = room(2 * text.size() + 2);
        char* cursor = start;
        *cursor++ = '"';
        std::size_t index = 0;
        while (index < text.size()) {
            // Eight bytes at a time while none of them needs a look of its own.
            std::uint64_t word = 0;
            // The last seven bytes or fewer go one at a time. After a word that is held back, one
            // byte is handled alone and the next eight are tried from the byte after it, so a
            // slash at offset 3 delays the fast path by four steps at most if nothing else follows
            // it closely.
            if (text.size() - index >= sizeof word) {
                std::memcpy(&word, text.data() + index, sizeof word);
                if (!mayNeedJsonEscape(word, true)) {
                    std::memcpy(cursor, &word, sizeof word);
                    cursor += sizeof word;
                    index += sizeof word;
                    continue;
                }
            }
            const char character = text[index++];
            const ByteClass byteClass = byteClasses[static_cast<unsigned char>(character)];
            // `used_` has not moved yet, so what was written so far is simply written over when
            // the writer formats the whole text again from its start.
            if (byteClass == ByteClass::needsTheWriter)
                return escapedByTheWriter(text);
            if (byteClass == ByteClass::slash)
                *cursor++ = '\\';
            *cursor++ = character;
        }
        *cursor++ = '"';
        // Moved only once the string is complete; the fallback above depends on that.
        used_ += static_cast<std::size_t>(cursor - start);
    }

    // Writes 64 hex digits for the 32 bytes and no quotes: the literals around the call bring
    // them.
    void hexDigest(const Sha256Digest& digest) {
        writeHexOfDigest(digest, room(2 * digest.size()));
        used_ += 2 * digest.size();
    }

    /// Each whole second is formatted once: the records of one save were mostly validated within
    /// the same few seconds.
    void date(double secondsSinceReferenceDate) {
        const Date date(secondsSinceReferenceDate);
        // A date without an ISO 8601 form is left to the JSON writer and does not touch the
        // remembered second.
        if (!date.hasISO8601Form()) {
            writer_.clear();
            writer_.value(date);
            return literal(writer_.text());
        }
        // Rounds down, so 10.2 and 10.9 share one text, and -0.5 belongs to second -1, not 0.
        const double second = std::floor(secondsSinceReferenceDate);
        // The length test matters for the first date: `second_` starts at 0 and would otherwise
        // match a date in second 0 before any text exists.
        if (!length_ || second != second_) {
            second_ = second;
            length_ = date.formatISO8601(text_);
        }
        literal("\"");
        literal(std::string_view(text_.data(), length_));
        literal("\"");
    }

private:
    enum class ByteClass : std::uint8_t { copied, slash, needsTheWriter };

    /// One look-up per byte instead of five comparisons: the strings are most of the text.
    static constexpr std::array<ByteClass, 256> byteClasses = [] {
        // Value-initialised, so every byte starts as `copied`, the enumerator with value 0; the
        // loop marks only the exceptions.
        std::array<ByteClass, 256> classes{};
        for (std::size_t byte = 0; byte < classes.size(); ++byte) {
            // Control characters, quotes, backslashes and every byte of a non-ASCII character go
            // to the writer. 0x7f is below the limit and is copied.
            if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\')
                classes[byte] = ByteClass::needsTheWriter;
            else if (byte == '/')
                classes[byte] = ByteClass::slash;
        }
        return classes;
    }();

    /// Space for `count` more bytes of the record; the buffer grows only for a record longer than
    /// any before it.
    char* room(std::size_t count) {
        // At least doubles: with 4096 bytes of which 4000 are used, asking for 200 more gives
        // 8192, and asking for 10,000 gives 14,000. Growing may move the buffer, so a pointer from
        // an earlier call is no longer valid afterwards.
        if (buffer_.size() - used_ < count)
            buffer_.resize(std::max(2 * buffer_.size(), used_ + count));
        return buffer_.data() + used_;
    }

    // The writer's text includes the quotes, so it stands in for the whole string and not just its
    // inside.
    void escapedByTheWriter(std::string_view text) {
        writer_.clear();
        writer_.value(text);
        literal(writer_.text());
    }

    std::string& out_;
    std::vector<char> buffer_ = std::vector<char>(4096);
    std::size_t used_ = 0;
    JsonWriter writer_{
        JsonEncoderOptions{JsonKeyOrder::declared, false, true, JsonDateForm::iso8601}};
    double second_ = 0;
    std::size_t length_ = 0;
    Date::ISO8601Text text_{};
};

} // namespace

// The number is the text's position in `texts_`, given at first sight: interning a, b, a gives 0,
// 1, 0. A number stays the same until `clear`.
std::uint32_t HashCache::Interner::intern(std::string_view text) {
    if (const auto found = indices_.find(text); found != indices_.end())
        return found->second;
    const auto index = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    indices_.emplace(texts_.back(), index);
    return index;
}

// Adds nothing. A text without a number is named by no entry, which lets a lookup give up before
// it searches.
std::optional<std::uint32_t> HashCache::Interner::find(std::string_view text) const {
    if (const auto found = indices_.find(text); found != indices_.end())
        return found->second;
    return std::nullopt;
}

// Entries that still hold numbers from here would name nothing afterwards, so they must be cleared
// along with it.
void HashCache::Interner::clear() {
    texts_.clear();
    indices_.clear();
}

// Keeps the scopes of one path apart: a path hash of 10 with a scope of value 2 gives 32. Overflow
// wraps, which does no harm to a hash.
std::size_t HashCache::hashOf(std::size_t pathHash, DuplicateHashScope scope) {
    return pathHash * 3 + static_cast<std::size_t>(scope);
}

// The path hash that probes bring along has to be made by this same function, or probes and
// entries would look in different places of the index.
std::size_t HashCache::hashOf(const PathScope& key) {
    return hashOf(std::hash<std::string_view>{}(key.path), key.scope);
}

// Visits the entries of exactly this path and scope. Candidates from the index share no more than
// a hash, so both are compared again, and one that differs counts as "go on". `visit` returns
// false to stop. It must not remove entries, since the index is being walked; `lookupEach` gathers
// them and removes them afterwards.
template <typename Visit>
void HashCache::forEachAt(const PathScope& key, std::size_t hash, const Visit& visit) const {
    byPathScope_.forEachCandidate(hash, [&](std::uint32_t slot) {
        const Entry& entry = entries_[slot];
        return entry.scope != key.scope || pathOf(entry) != key.path || visit(slot);
    });
}

void HashCache::setSharedPath(Entry& entry, const SharedText& paths, std::size_t begin,
                              std::size_t size) {
    // An empty path cannot be told from a whole suffix, nor a long one's length kept.
    if (size == 0 || size > longestPathInSharedText) {
        // A text of its own, with length 0 meaning that the whole of it is the path.
        entry.path = SharedText(paths.view().substr(begin, size));
        entry.pathLength = 0;
        return;
    }
    // The suffix runs on to the end of the shared text, so the length says where the path stops.
    // With `/a/b/c/d` as the text, the path `/a/b` at 0 keeps all 8 bytes and a length of 4.
    entry.path = paths.suffix(begin);
    entry.pathLength = static_cast<std::uint16_t>(size);
}

// Keeps one entry per key while loading. Of two with the same key the later validated one stays,
// then the later created one, and on a full tie the one that came first. The slot is reported as
// repeated whichever of them stays.
void HashCache::admitLoaded(Entry entry, std::size_t hash, LoadReport& report,
                            std::unordered_set<std::uint32_t>& repeatedSlots) {
    entry.isAlive = true;
    const std::optional<std::uint32_t> existing = findSameKey(entry, hash);
    if (!existing) {
        insert(std::move(entry), hash);
        return;
    }
    ++report.duplicates;
    repeatedSlots.insert(*existing);
    // The key is the same, hence path and scope too, so the index needs no update when the entry
    // is replaced.
    Entry& kept = entries_.changed(*existing);
    const bool isFresher =
        entry.lastValidatedAt > kept.lastValidatedAt ||
        (entry.lastValidatedAt == kept.lastValidatedAt && entry.createdAt > kept.createdAt);
    if (isFresher)
        kept = std::move(entry);
}

std::size_t HashCache::hashOf(const Entry& entry) {
    return hashOf(PathScope{pathOf(entry), entry.scope});
}

// Reads the path from the slot, so the entry must already be in place.
void HashCache::index(std::uint32_t slot) {
    byPathScope_.insert(slot, hashOf(entries_[slot]));
}

HashCache::HashCache() = default;

// Texts go together with the entries that name them by number. The emptied cache counts as equal
// to its file.
void HashCache::clear() {
    byPathScope_.clear();
    entries_.clear();
    freeSlots_.clear();
    count_ = 0;
    versions_.clear();
    volumes_.clear();
    differsFromFile_ = false;
}

// Compares a whole key with an entry, the cheap fields before the volume and version texts.
// Confidence is left out on purpose of the comparison: `lookupEach` checks it separately, to tell
// an entry that answers from one that only explains a stale.
bool HashCache::hasKey(const Entry& entry, const DuplicateHashCacheKey& key) const {
    if (entry.scope != key.scope || pathOf(entry) != key.path ||
        entry.sizeInBytes != key.sizeInBytes ||
        entry.hasModifiedAt != key.modifiedAtNanoseconds.has_value() ||
        entry.hasIdentity != key.fileIdentity.has_value() ||
        entry.hasVolume != key.volumeIdentifier.has_value())
        return false;
    // Presence was found equal above, so the optional holds a value here. A missing date therefore
    // never equals a date of 0.
    if (entry.hasModifiedAt && entry.modifiedAtNanoseconds != *key.modifiedAtNanoseconds)
        return false;
    if (entry.hasIdentity &&
        (entry.device != key.fileIdentity->device || entry.inode != key.fileIdentity->inode))
        return false;
    if (entry.hasVolume && volumes_.text(entry.volume) != *key.volumeIdentifier)
        return false;
    // Compared as texts, because a caller's key may name a version that the cache has no number
    // for.
    return versions_.text(entry.algorithm) == key.hashAlgorithmVersion.rawValue &&
           versions_.text(entry.policy) == key.policyVersion.rawValue;
}

// Serves entries and probes alike. The other side's volume comes in as the cache's own number,
// since a probe numbers volumes within its batch; it is ignored when neither side has a volume.
template <typename Other>
bool HashCache::sameFileFields(const Entry& entry, const Other& other, std::uint32_t otherVolume) {
    return entry.sizeInBytes == other.sizeInBytes && entry.hasModifiedAt == other.hasModifiedAt &&
           (!entry.hasModifiedAt || entry.modifiedAtNanoseconds == other.modifiedAtNanoseconds) &&
           entry.hasIdentity == other.hasIdentity &&
           (!entry.hasIdentity || (entry.device == other.device && entry.inode == other.inode)) &&
           entry.hasVolume == other.hasVolume && (!entry.hasVolume || entry.volume == otherVolume);
}

// Says nothing about the key, so it is meant for two entries already known to share one.
// Confidence belongs here because the key comparisons skip it.
bool HashCache::hasSameContent(const Entry& lhs, const Entry& rhs) {
    return lhs.confidence == rhs.confidence && lhs.bytesHashed == rhs.bytesHashed &&
           lhs.createdAt == rhs.createdAt && lhs.lastValidatedAt == rhs.lastValidatedAt &&
           lhs.digest == rhs.digest;
}

// Volumes and versions are compared by number, which is right only for entries numbered by this
// cache.
bool HashCache::sameKeyFields(const Entry& lhs, const Entry& rhs) const {
    return lhs.scope == rhs.scope && pathOf(lhs) == pathOf(rhs) &&
           sameFileFields(lhs, rhs, rhs.volume) && lhs.algorithm == rhs.algorithm &&
           lhs.policy == rhs.policy;
}

// Stops at the first match; the visitor returns false as soon as `found` is set.
template <typename Matches>
std::optional<std::uint32_t> HashCache::firstAt(const PathScope& key, std::size_t hash,
                                                const Matches& matches) const {
    std::optional<std::uint32_t> found;
    forEachAt(key, hash, [&](std::uint32_t slot) {
        if (matches(entries_[slot]))
            found = slot;
        return !found;
    });
    return found;
}

std::optional<std::uint32_t> HashCache::findSlot(const DuplicateHashCacheKey& key) const {
    const PathScope at{key.path, key.scope};
    return firstAt(at, hashOf(at), [&](const Entry& candidate) { return hasKey(candidate, key); });
}

// Takes the hash from the caller, who goes on to use the same one for `insert`.
std::optional<std::uint32_t> HashCache::findSameKey(const Entry& entry, std::size_t hash) const {
    const PathScope at{pathOf(entry), entry.scope};
    return firstAt(at, hash,
                   [&](const Entry& candidate) { return sameKeyFields(candidate, entry); });
}

// A full hash must cover the whole file, any other at least one byte and no more than the file
// has. For a file of 100 bytes a full hash needs a count of 100, while another scope may have 1 to
// 100; 0 is right only for an empty file.
bool HashCache::isValid(const Entry& entry) const {
    // A negative size wraps to a huge number here; the result is still false, as the sign is
    // tested in the return below.
    const auto size = static_cast<std::uint64_t>(entry.sizeInBytes);
    const bool plausibleCount =
        entry.scope == DuplicateHashScope::full
            ? entry.bytesHashed == size
            : (size == 0 ? entry.bytesHashed == 0
                         : entry.bytesHashed >= 1 && entry.bytesHashed <= size);
    return entry.sizeInBytes >= 0 && !versions_.text(entry.algorithm).empty() &&
           !versions_.text(entry.policy).empty() && plausibleCount;
}

// Interns the key's texts even when the entry later turns out to be known. The algorithm name is
// not stored: results give it as a fixed text.
HashCache::Entry HashCache::entryOf(const DuplicateHashCacheKey& key,
                                    const DuplicateHashCacheHit& hash) {
    Entry entry;
    compactKey(
        key, entry, [this](std::string_view volume) { return volumes_.intern(volume); },
        [this](std::string_view version) {
            // Version numbers take 16 bits in an entry, enough for 65,536 different version texts.
            return static_cast<std::uint16_t>(versions_.intern(version));
        });
    entry.bytesHashed = hash.bytesHashed;
    entry.createdAt = hash.createdAt.secondsSinceReferenceDate();
    entry.lastValidatedAt = hash.lastValidatedAt.secondsSinceReferenceDate();
    entry.digest = digestOfHex(hash.hexDigest);
    entry.isAlive = true;
    return entry;
}

// Appends to `id` without clearing it. The path is a parameter because a held answer must not read
// the entry's own, which a later lookup may replace in place.
void HashCache::appendIDOf(std::string& id, const Entry& entry, std::string_view path,
                           const EntryTexts& texts, IDTextForm form) {
    std::optional<std::string_view> volume;
    if (entry.hasVolume)
        volume = texts.volumes[entry.volume];
    appendCompactCanonicalString(id, entry, path, volume, texts.versions[entry.algorithm],
                                 texts.versions[entry.policy], form);
}

// Path, texts and validation date all come from the caller, so a held answer can build the record
// as it was at its lookup although the live entry has moved on.
DuplicateHashRecord HashCache::recordOf(const Entry& entry, std::string_view path,
                                        const EntryTexts& texts, Date validatedAt) {
    std::string id;
    appendIDOf(id, entry, path, texts);
    return {std::move(id),     keyOf(entry, path, texts), "sha256",   hexOfDigest(entry.digest),
            entry.bytesHashed, Date(entry.createdAt),     validatedAt};
}

DuplicateHashCacheKey HashCache::keyOf(const Entry& entry, std::string_view path,
                                       const EntryTexts& texts) {
    return expandedKey(
        entry, path, [&](std::uint32_t volume) { return texts.volumes[volume]; },
        [&](std::uint16_t version) { return texts.versions[version]; });
}

HashCache::EntryTexts HashCache::texts() const {
    return {versions_.texts(), volumes_.texts()};
}

DuplicateHashCacheKey HashCache::keyOf(const Entry& entry) const {
    return keyOf(entry, pathOf(entry), texts());
}

std::string HashCache::idOf(const Entry& entry) const {
    std::string id;
    appendIDOf(id, entry, pathOf(entry), texts());
    return id;
}

// For a live entry: its own path, the current texts and its stored date.
DuplicateHashRecord HashCache::recordOf(const Entry& entry) const {
    return recordOf(entry, pathOf(entry), texts(), Date(entry.lastValidatedAt));
}

// The caller must have made sure that no entry has this key, and `hash` must be that of the
// entry's path and scope; neither is checked here.
std::uint32_t HashCache::insert(Entry entry, std::size_t hash) {
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(entries_.size());
        // Before the entry is added: the slot is still past the end and is therefore noted as
        // free.
        noteChange(slot);
        entries_.push_back(std::move(entry));
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        // Has to see the slot while it is empty, so that undoing the insertion frees it again.
        noteChange(slot);
        entries_.changed(slot) = std::move(entry);
    }
    byPathScope_.insert(slot, hash);
    ++count_;
    differsFromFile_ = true;
    return slot;
}

// To be called before a slot changes, as it copies what is there. Without a `beginChanges` it does
// nothing. Inserting into free slot 7 notes {7, wasFree}; replacing that entry afterwards notes
// {7, 0}, with the copy at position 0 of `previous`.
void HashCache::noteChange(std::uint32_t slot) {
    if (!changes_)
        return;
    std::uint32_t previous = Change::wasFree;
    if (slot < entries_.size() && entries_[slot].isAlive) {
        previous = static_cast<std::uint32_t>(changes_->previous.size());
        changes_->previous.push_back(entries_[slot]);
    }
    changes_->changes.push_back({slot, previous});
}

// Starts an empty list, dropping one that was still open, so these brackets do not nest.
void HashCache::beginChanges() {
    changes_.emplace();
    differedFromFile_ = differsFromFile_;
}

// Accepts the changes by forgetting the copies; nothing can be rolled back after this.
void HashCache::keepChanges() {
    changes_.reset();
}

// Does nothing unless changes are being noted.
void HashCache::rollBackChanges() {
    if (!changes_)
        return;
    Changes changes = std::move(*changes_);
    // Closed before anything is undone, or the calls of `remove` below would note the undoing as
    // further changes.
    changes_.reset();
    // Last change first, so that a slot changed more than once ends as it began: for A, then B,
    // then C the list holds A and B, and going backwards restores B and then A.
    for (auto change = changes.changes.rbegin(); change != changes.changes.rend(); ++change) {
        if (entries_[change->slot].isAlive)
            remove(change->slot);
        // The slot was empty before the change. It stays on the free list; `entries_` does not
        // shrink.
        if (change->previous == Change::wasFree)
            continue;
        // The slot is on the free list now, put there by the `remove` above or by the removal
        // being undone. Left there, it would be handed out again while in use.
        std::erase(freeSlots_, change->slot);
        entries_.changed(change->slot) = std::move(changes.previous[change->previous]);
        // After the entry is back, because the index hash is made from its path.
        index(change->slot);
        ++count_;
    }
    // Last, because `remove` sets the flag.
    differsFromFile_ = differedFromFile_;
}

// The slot must hold a live entry. It is kept for reuse, so the numbers of other slots do not
// move.
void HashCache::remove(std::uint32_t slot) {
    noteChange(slot);
    // Before the entry is emptied: its path and scope are needed to find the index cell.
    byPathScope_.erase(slot, hashOf(PathScope{pathOf(entries_[slot]), entries_[slot].scope}));
    entries_.changed(slot) = Entry{};
    freeSlots_.push_back(slot);
    --count_;
    differsFromFile_ = true;
}

// The record's own id is not kept; `recordOf` and `writeJson` make it again from the key.
void HashCache::upsert(const DuplicateHashRecord& record) {
    upsert(entryOf(record.key, DuplicateHashCacheHit::of(record)));
}

// Holds both by reference and serves one batch. The numbers it remembers are valid as long as the
// cache's texts are not cleared.
HashCache::EntryUpserts::EntryUpserts(HashCache& cache, const DuplicateHashCacheEntries& entries)
    : cache_(cache), entries_(entries) {}

namespace {

/// The number `intern` gives the text numbered `text`, remembered in `numbers`.
template <typename Intern>
std::uint32_t rememberedNumber(std::vector<std::uint32_t>& numbers, std::uint16_t text,
                               const Intern& intern) {
    // Marks a text whose number has not been asked for yet.
    static constexpr std::uint32_t unknown = std::numeric_limits<std::uint32_t>::max();
    // The sum is an int, so text 65535 gives a size of 65536 and does not wrap to 0.
    if (text >= numbers.size())
        numbers.resize(text + 1, unknown);
    if (numbers[text] == unknown)
        numbers[text] = intern();
    return numbers[text];
}

} // namespace

// Separate from the version numbers although both take texts from the same batch: the two
// interners count independently, so one text may have a different number in each.
std::uint32_t HashCache::EntryUpserts::volumeNumber(std::uint16_t text) {
    return rememberedNumber(volumes_, text,
                            [&] { return cache_.volumes_.intern(entries_.text(text)); });
}

std::uint32_t HashCache::EntryUpserts::versionNumber(std::uint16_t text) {
    return rememberedNumber(versions_, text,
                            [&] { return cache_.versions_.intern(entries_.text(text)); });
}

void HashCache::EntryUpserts::operator()(std::size_t index) {
    // The entries are upserted in order; their paths are each in memory of its own.
    static constexpr std::size_t pathPrefetchDistance = 8;
    if (index + pathPrefetchDistance < entries_.size())
        entries_[index + pathPrefetchDistance].path.prefetch();
    const DuplicateHashCacheEntries::Entry& source = entries_[index];
    Entry entry;
    // The batch's text numbers become the cache's here. `sameKeyFields` compares by number and
    // would otherwise match the wrong texts.
    copyCompactKey(
        source, entry, [&](std::uint16_t volume) { return volumeNumber(volume); },
        [&](std::uint16_t version) { return static_cast<std::uint16_t>(versionNumber(version)); });
    entry.bytesHashed = source.bytesHashed;
    entry.createdAt = source.createdAt.secondsSinceReferenceDate();
    entry.lastValidatedAt = source.lastValidatedAt.secondsSinceReferenceDate();
    entry.digest = source.digest;
    entry.isAlive = true;
    cache_.upsert(std::move(entry));
}

// Hashes the path once for both the search and the insertion.
void HashCache::upsert(Entry entry) {
    const std::size_t hash = hashOf(entry);
    if (const auto slot = findSameKey(entry, hash)) {
        // Saving a hash that is already known leaves `differsFromFile_` alone, so it gives no
        // reason to write the file again.
        if (hasSameContent(entries_[*slot], entry))
            return;
        // Same id, hence same path and scope: the index stays as it is.
        noteChange(*slot);
        entries_.changed(*slot) = std::move(entry);
        differsFromFile_ = true;
        return;
    }
    insert(std::move(entry), hash);
}

/// Whole keys, as a caller gives them.
class HashCache::RequestKeys {
public:
    // Keeps a reference only, so the requests must outlive the lookup.
    explicit RequestKeys(const std::vector<DuplicateHashCacheRequest>& requests)
        : requests_(requests) {}

    std::size_t size() const { return requests_.size(); }
    const DuplicateHashCacheKey& key(std::size_t index) const { return requests_[index].key; }
    DuplicateCacheKeyConfidence confidence(std::size_t index) const {
        return requests_[index].key.confidence;
    }
    PathScope pathScope(std::size_t index) const {
        return {requests_[index].key.path, requests_[index].key.scope};
    }
    std::optional<std::uint32_t> findSlot(const HashCache& cache, std::size_t index) const {
        return cache.findSlot(requests_[index].key);
    }
    // Hashes the path anew at each call, unlike `ProbeKeys`, whose probes carry the hash.
    std::size_t hash(std::size_t index) const { return hashOf(pathScope(index)); }

private:
    const std::vector<DuplicateHashCacheRequest>& requests_;
};

/// Probes compared field by field with the entries, their texts matched to the cache's numbers
/// once for the batch; a probe's whole key is made only where a miss or a stale needs it.
class HashCache::ProbeKeys {
public:
    // Uses `find`, so a lookup adds no texts. The numbers stay right for the whole batch because
    // nothing is interned while it runs.
    ProbeKeys(const DuplicateHashCacheProbes& probes, const HashCache& cache)
        : probes_(probes), algorithm_(cache.versions_.find(probes.algorithm())),
          policy_(cache.versions_.find(probes.policy())) {
        volumes_.reserve(probes.volumeCount());
        for (std::size_t volume = 0; volume < probes.volumeCount(); ++volume)
            volumes_.push_back(
                cache.volumes_.find(probes.volumeText(static_cast<std::uint16_t>(volume))));
    }

    std::size_t size() const { return probes_.size(); }
    DuplicateHashCacheKey key(std::size_t index) const { return probes_.key(index); }
    DuplicateCacheKeyConfidence confidence(std::size_t index) const {
        return probes_[index].confidence();
    }
    PathScope pathScope(std::size_t index) const { return {probes_[index].path, probes_.scope()}; }
    // `adoptPaths` tests for this very method to tell probes from requests; renaming it would
    // silently turn path sharing off.
    const SharedText* sharedPath(std::size_t index) const { return probes_[index].sharedPath; }
    std::optional<std::uint32_t> findSlot(const HashCache& cache, std::size_t index) const {
        // No entry can name a version the cache has never seen, so the search is spared.
        if (!algorithm_ || !policy_)
            return std::nullopt;
        const DuplicateHashCacheProbes::Probe& probe = probes_[index];
        std::optional<std::uint32_t> volume;
        if (probe.hasVolume) {
            volume = volumes_[probe.volume];
            // Likewise for a volume without a number: no entry lies on it.
            if (!volume)
                return std::nullopt;
        }
        return cache.firstAt(pathScope(index), hash(index), [&](const Entry& entry) {
            // The 0 stands in when the probe has no volume; an entry that has one is already ruled
            // out by `hasVolume`.
            return sameFileFields(entry, probe, volume.value_or(0)) &&
                   entry.algorithm == *algorithm_ && entry.policy == *policy_;
        });
    }
    /// hashOf(pathScope(index)), with the path's hash made where the probe was.
    std::size_t hash(std::size_t index) const {
        return hashOf(probes_[index].pathHash, probes_.scope());
    }

private:
    const DuplicateHashCacheProbes& probes_;
    std::optional<std::uint32_t> algorithm_;
    std::optional<std::uint32_t> policy_;
    /// The cache's number of each of the batch's volumes, none where the cache has no such text.
    std::vector<std::optional<std::uint32_t>> volumes_;
};

// Makes the entry share the caller's path text and lets go of the one it had. The caller's path
// must equal the entry's, as the index is not updated. A null path, or one already shared whole,
// changes nothing.
void HashCache::adoptPath(Entry& entry, const SharedText* path) {
    if (path == nullptr || (entry.pathLength == 0 && entry.path.sharesStorageWith(*path)))
        return;
    entry.path = *path;
    // The adopted text is the path and nothing more, so no length is needed.
    entry.pathLength = 0;
}

DuplicateHashCacheHit HashCache::hitOf(const Entry& entry) {
    return {"sha256", hexOfDigest(entry.digest), entry.bytesHashed, Date(entry.createdAt),
            Date(entry.lastValidatedAt)};
}

DuplicateHashCacheLookupResult
HashCache::lookup(const std::vector<DuplicateHashCacheRequest>& requests, Date now) {
    DuplicateHashCacheLookupResult result;
    lookupEach(
        RequestKeys(requests), now,
        [&](std::size_t index) { result.misses.push_back(requests[index].key); }, result.stales,
        [&](std::size_t index, std::optional<std::uint32_t> slot) {
            // By now the entry carries the new validation date, so the record shows `now`. A key
            // asked for twice leaves one hit, while a repeated miss is listed each time.
            if (slot)
                result.hits.insert_or_assign(requests[index].key, recordOf(entries_[*slot]));
        });
    return result;
}

/// A lookup's answering entries, read from the chunks that held them then, with the texts they
/// name as they were then: their numbers stay, the texts' list may grow.
class HashCache::HeldAnswers final : public DuplicateHashCacheHeldHits {
public:
    // `slots` has one element per key of the lookup, `noAnswer` included, so the methods below may
    // be asked only about positions that had a hit.
    HeldAnswers(const HashCache& cache, std::vector<std::uint32_t> slots, Date validatedAt)
        : entries_(cache.entries_.held()), slots_(std::move(slots)),
          versions_(cache.versions_.texts()), volumes_(cache.volumes_.texts()),
          validatedAt_(validatedAt) {}

    void appendID(std::string& id, std::size_t position, std::string_view path,
                  IDTextForm form) const override {
        appendIDOf(id, entries_[slots_[position]], path, {versions_, volumes_}, form);
    }

    DuplicateHashRecord record(std::size_t position, std::string_view path) const override {
        // The date of the lookup is kept apart because the entry's own is renewed in place by
        // later lookups.
        return recordOf(entries_[slots_[position]], path, {versions_, volumes_}, validatedAt_);
    }

    void prefetch(std::size_t position) const override {
        // An entry spans two or three cache lines.
        const auto* entry = reinterpret_cast<const char*>(&entries_[slots_[position]]);
        for (std::size_t line = 0; line < sizeof(Entry); line += 64)
            __builtin_prefetch(entry + line);
        // An entry need not start on a cache line. One of 128 bytes starting 16 bytes into a line
        // covers three, of which the steps at 0 and 64 reach two; its last byte brings in the
        // third.
        __builtin_prefetch(entry + sizeof(Entry) - 1);
    }

private:
    ChunkedVector<Entry>::Held entries_;
    std::vector<std::uint32_t> slots_;
    std::vector<std::string> versions_;
    std::vector<std::string> volumes_;
    Date validatedAt_;
};

template <typename Keys>
void HashCache::adoptPaths(const Keys& keys, const std::vector<std::uint32_t>& answers) {
    // Only probes carry a shared path.
    if constexpr (requires { keys.sharedPath(std::size_t{0}); }) {
        // Each core takes the entries of its share of the runs of slots, so that the keys
        // one entry answers are all seen by one core, and the entries of one stretch of a loaded
        // file, whose path texts they let go, mostly by one too.
        const std::size_t shares = keys.size() >= hitsBesideLookup ? usableCores() : 1;
        // Every share reads all the answers and writes only to its own runs of slots, so no entry
        // is written by two cores. With 4 shares, run 5 belongs to share 1. Within a share the
        // keys are taken in order, and the last one's path stays.
        forEachTask(shares, [&](std::size_t share) {
            for (std::size_t index = 0; index < answers.size(); ++index)
                if (answers[index] != noAnswer && answers[index] / slotRun % shares == share)
                    adoptPath(entries_.inPlace(answers[index]), keys.sharedPath(index));
        });
    }
}

template <typename Keys>
DuplicateHashCacheHitsResult HashCache::lookupEachHit(const Keys& keys, Date now) {
    // The in-order pass only notes which entry answers each key; the hits, a digest text each,
    // are made afterwards on several cores. No entry that answered is changed by a later key.
    DuplicateHashCacheHitsResult result;
    // Filled by key position; a key that was missed or stale keeps `noAnswer`.
    std::vector<std::uint32_t> answers(keys.size(), noAnswer);
    // Room for many hits is made on a thread of its own while the keys are looked up; reserved
    // here, so that its memory comes from this thread's arena as the hits' texts do.
    result.hits.reserve(keys.size());
    // Part 0 looks up the keys and part 1 sizes the hits. They may run at the same time, so the
    // lookup must stay away from `result.hits`.
    runInParts(2, keys.size() >= hitsBesideLookup ? 2 : 1,
               [&](std::size_t part, std::size_t, std::size_t) {
                   if (part == 1) {
                       result.hits.resize(keys.size());
                       return;
                   }
                   // Only true misses are counted; stale keys are found in `stales`.
                   lookupEach(
                       keys, now, [&](std::size_t) { ++result.missCount; }, result.stales,
                       [&](std::size_t index, std::optional<std::uint32_t> slot) {
                           if (slot)
                               answers[index] = *slot;
                       });
               });
    // Guarantees one place per key before the hits are filled in; nothing happens when part 1 has
    // already done it.
    result.hits.resize(keys.size());
    adoptPaths(keys, answers);
    // Small tasks taken in turn: each hit allocates its digest text, and the cores that wait
    // longer for the allocator are left fewer of them.
    constexpr std::size_t hitsPerTask = 1024;
    // Rounds up: 2500 keys make 3 tasks, the last one taking keys 2048 to 2499.
    forEachTask((answers.size() + hitsPerTask - 1) / hitsPerTask, [&](std::size_t task) {
        const std::size_t first = task * hitsPerTask;
        for (std::size_t index = first; index < std::min(first + hitsPerTask, answers.size());
             ++index)
            if (answers[index] != noAnswer)
                result.hits[index] = hitOf(entries_[answers[index]]);
    });
    // Comes last because it takes `answers` away, and after the paths were adopted. A lookup
    // without any hit holds no entries.
    if (std::ranges::any_of(answers, [](std::uint32_t slot) { return slot != noAnswer; }))
        result.held = std::make_shared<HeldAnswers>(*this, std::move(answers), now);
    return result;
}

DuplicateHashCacheHitsResult
HashCache::lookupHits(const std::vector<DuplicateHashCacheRequest>& requests, Date now) {
    return lookupEachHit(RequestKeys(requests), now);
}

DuplicateHashCacheHitsResult HashCache::lookupProbes(const DuplicateHashCacheProbes& probes,
                                                     Date now) {
    return lookupEachHit(ProbeKeys(probes, *this), now);
}

// Settles each key in one of three ways: an entry answers and gets the date `now`, entries at the
// same path and scope give the reasons for a stale, or it is a miss. `answer` is called once per
// key, in key order and on the calling thread, with a slot only in the first case.
template <typename Keys>
void HashCache::lookupEach(
    const Keys& keys, Date now, const std::function<void(std::size_t)>& miss,
    std::unordered_map<DuplicateHashCacheKey, std::vector<DuplicateStaleReason>>& stales,
    const std::function<void(std::size_t, std::optional<std::uint32_t>)>& answer) {
    // The slots are found and their entries checked on several cores first; once an invalid
    // record was removed, the requests after it are looked up again, as one after another would
    // find them.
    const auto answers = [&](std::optional<std::uint32_t> slot, std::size_t index) {
        return slot && entries_[*slot].confidence == keys.confidence(index) &&
               isValid(entries_[*slot]);
    };
    std::vector<std::optional<std::uint32_t>> foundSlots(keys.size());
    // Bytes and not `vector<bool>`, whose neighbouring elements share a byte that several cores
    // would then write at once.
    std::vector<char> answeredAtOnce(keys.size(), 0);
    // Only reads the cache, which is what allows the cores to work side by side.
    forEachPart(keys.size(), [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t index = first; index < last; ++index) {
            // Each lookup would wait for its cell's memory: the cells are asked for ahead.
            if (index + lookupPrefetchDistance < last)
                byPathScope_.prefetch(keys.hash(index + lookupPrefetchDistance));
            foundSlots[index] = keys.findSlot(*this, index);
            answeredAtOnce[index] = answers(foundSlots[index], index);
        }
    });
    bool removedAny = false;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // Until something is removed, the first pass still holds: only validation dates have
        // changed, and neither the search nor the validity check reads them.
        const std::optional<std::uint32_t> slot =
            removedAny ? keys.findSlot(*this, index) : foundSlots[index];
        if (removedAny ? answers(slot, index) : answeredAtOnce[index] != 0) {
            // In place: those holding the entry read neither its date nor its path.
            Entry& entry = entries_.inPlace(*slot);
            // A second lookup at the same instant leaves the cache as it is, while a newer date
            // means that the file is out of date.
            if (entry.lastValidatedAt != now.secondsSinceReferenceDate()) {
                entry.lastValidatedAt = now.secondsSinceReferenceDate();
                differsFromFile_ = true;
            }
            answer(index, slot);
            continue;
        }
        // The key and confidence match, yet the entry did not answer, so it must be invalid. Once
        // it is gone, the same key later in the batch is searched for again and does not meet it.
        if (slot && entries_[*slot].confidence == keys.confidence(index)) {
            remove(*slot);
            removedAny = true;
            std::vector<DuplicateStaleReason>& reasons = stales[keys.key(index)];
            reasons.push_back(DuplicateStaleReason::corruptCache);
            reasons = sortedUniqueReasons(std::move(reasons));
            answer(index, std::nullopt);
            continue;
        }
        // Reached with no matching entry or with one of another confidence. What else is stored
        // for this path and scope tells why the key is stale.
        std::vector<DuplicateStaleReason> reasons;
        std::vector<std::uint32_t> invalid;
        forEachAt(keys.pathScope(index), keys.hash(index), [&](std::uint32_t candidate) {
            const Entry& entry = entries_[candidate];
            if (!isValid(entry)) {
                invalid.push_back(candidate);
                reasons.push_back(DuplicateStaleReason::corruptCache);
                return true;
            }
            // Needs both keys in full; this is where the text of a probe's key is made.
            const auto found = DuplicateHashCacheKey::staleReasons(keyOf(entry), keys.key(index));
            reasons.insert(reasons.end(), found.begin(), found.end());
            return true;
        });
        // Only after the walk: removing changes the index that `forEachAt` goes through.
        for (const std::uint32_t removed : invalid)
            remove(removed);
        removedAny = removedAny || !invalid.empty();
        reasons = sortedUniqueReasons(std::move(reasons));
        // No reasons are left, for instance, when nothing is stored for this path and scope. The
        // key is then new and not stale.
        if (reasons.empty())
            miss(index);
        else
            stales[keys.key(index)] = std::move(reasons);
        answer(index, std::nullopt);
    }
}

std::vector<std::uint32_t> HashCache::slotsNewestFirst() const {
    std::vector<std::uint32_t> slots;
    slots.reserve(count_);
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].isAlive)
            slots.push_back(slot);
    }
    // Entries of equal date come out in no fixed order; callers that need one sort those runs by
    // id.
    std::sort(slots.begin(), slots.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
        return entries_[lhs].lastValidatedAt > entries_[rhs].lastValidatedAt;
    });
    return slots;
}

std::vector<HashCache::IdentifiedSlot>
HashCache::identified(std::vector<std::uint32_t>::const_iterator begin,
                      std::vector<std::uint32_t>::const_iterator end) const {
    std::vector<IdentifiedSlot> slots(static_cast<std::size_t>(end - begin));
    // Each core fills its own stretch of `slots`, so the ids are made without locking.
    forEachPart(slots.size(), [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t index = first; index < last; ++index)
            slots[index] = {idOf(entries_[begin[static_cast<std::ptrdiff_t>(index)]]),
                            begin[static_cast<std::ptrdiff_t>(index)]};
    });
    return slots;
}

// Ids are unique per key, so this gives a run of equal dates one definite order.
std::vector<HashCache::IdentifiedSlot>
HashCache::sortedRun(std::vector<std::uint32_t>::const_iterator begin,
                     std::vector<std::uint32_t>::const_iterator end) const {
    std::vector<IdentifiedSlot> run = identified(begin, end);
    std::sort(run.begin(), run.end(),
              [](const IdentifiedSlot& lhs, const IdentifiedSlot& rhs) { return lhs.id < rhs.id; });
    return run;
}

// Newest first, then by id, so the same contents give the same order whatever slots they lie in.
std::vector<std::uint32_t> HashCache::slotsInFileOrder() const {
    std::vector<std::uint32_t> slots = slotsNewestFirst();
    // Ids order the runs of equal validation times, and only those runs need them: every id at
    // once would hold a second copy of the paths.
    for (auto run = slots.begin(); run != slots.end();) {
        const double instant = entries_[*run].lastValidatedAt;
        const auto runEnd = std::find_if(run, slots.end(), [&](std::uint32_t slot) {
            return entries_[slot].lastValidatedAt != instant;
        });
        // For the times 9, 7, 7, 3 only the two entries at 7 have their ids made.
        if (runEnd - run > 1) {
            const std::vector<IdentifiedSlot> sorted = sortedRun(run, runEnd);
            // Writes the sorted slots back over the same run, so the runs before and after keep
            // their places.
            std::transform(sorted.begin(), sorted.end(), run,
                           [](const IdentifiedSlot& slot) { return slot.slot; });
        }
        run = runEnd;
    }
    return slots;
}

// Drops the least recently validated entries, and among equal dates those with the greater ids.
// Each goes through `remove`, so an open change list can bring it back.
void HashCache::applyCap(std::size_t limit) {
    if (count_ <= limit)
        return;
    std::vector<std::uint32_t> slots = slotsNewestFirst();
    // Only the run of equal validation times that the limit cuts through needs its ids.
    const double instant = entries_[slots[limit]].lastValidatedAt;
    const auto isAtInstant = [&](std::uint32_t slot) {
        return entries_[slot].lastValidatedAt == instant;
    };
    const auto runBegin = std::find_if(slots.begin(), slots.end(), isAtInstant);
    const auto runEnd = std::find_if_not(runBegin, slots.end(), isAtInstant);
    const std::vector<IdentifiedSlot> run = sortedRun(runBegin, runEnd);
    std::transform(run.begin(), run.end(), runBegin,
                   [](const IdentifiedSlot& slot) { return slot.slot; });
    for (std::size_t index = limit; index < slots.size(); ++index)
        remove(slots[index]);
}

std::vector<DuplicateHashRecord> HashCache::allRecords() const {
    std::vector<DuplicateHashRecord> records;
    records.reserve(count_);
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].isAlive)
            records.push_back(recordOf(entries_[slot]));
    }
    // By id alone, unlike the file, which goes by date first.
    std::sort(records.begin(), records.end(),
              [](const DuplicateHashRecord& lhs, const DuplicateHashRecord& rhs) {
                  return lhs.id < rhs.id;
              });
    return records;
}

void HashCache::writeJson(const std::string& path) const {
    // Records are formatted in pieces on all cores and written in order while later ones are
    // formatted: the file runs to a couple of hundred megabytes, and the pieces in flight stay
    // at a few megabytes.
    constexpr std::size_t recordsPerPiece = 128;
    constexpr std::size_t piecesInFlight = 32;
    // Appends one record with its keys in alphabetical order, nested ones too. `RecordTextWriter`
    // does not sort, so a new field has to be put at its place by hand.
    const auto appendRecord = [this](RecordTextWriter& out, std::string& id, std::uint32_t slot,
                                     bool isFirst) {
        const Entry& entry = entries_[slot];
        // Emptied but not freed, so the records of a piece reuse its memory.
        id.clear();
        appendIDOf(id, entry, pathOf(entry), texts());
        // The comma stands before each record except the first of the file, so no piece needs to
        // know whether another follows.
        out.literal(isFirst ? R"({"bytesHashed":)" : R"(,{"bytesHashed":)");
        out.integer(entry.bytesHashed);
        out.literal(R"(,"createdAt":)");
        out.date(entry.createdAt);
        out.literal(R"(,"hashAlgorithmName":"sha256","hexDigest":")");
        out.hexDigest(entry.digest);
        out.literal(R"(","id":)");
        out.string(id);
        out.literal(R"(,"key":{"confidence":")");
        // Raw values go out without escaping, so the names of scopes and confidences must need
        // none.
        out.literal(rawValue(entry.confidence));
        out.literal("\"");
        // An absent identity, date or volume leaves its key out altogether; no null is written.
        if (entry.hasIdentity) {
            out.literal(R"(,"fileIdentity":{"device":)");
            out.integer(entry.device);
            out.literal(R"(,"inode":)");
            out.integer(entry.inode);
            out.literal("}");
        }
        out.literal(R"(,"hashAlgorithmVersion":)");
        out.string(versions_.text(entry.algorithm));
        if (entry.hasModifiedAt) {
            out.literal(R"(,"modifiedAtNanoseconds":)");
            out.integer(entry.modifiedAtNanoseconds);
        }
        out.literal(R"(,"path":)");
        out.string(pathOf(entry));
        out.literal(R"(,"policyVersion":)");
        out.string(versions_.text(entry.policy));
        out.literal(R"(,"scope":")");
        out.literal(rawValue(entry.scope));
        out.literal(R"(","sizeInBytes":)");
        out.integer(entry.sizeInBytes);
        if (entry.hasVolume) {
            out.literal(R"(,"volumeIdentifier":)");
            out.string(volumes_.text(entry.volume));
        }
        out.literal(R"(},"lastValidatedAt":)");
        out.date(entry.lastValidatedAt);
        out.literal("}");
        // Without this the record would stay in the writer's buffer and be missing from the piece.
        out.endRecord();
    };
    // The order is fixed before any piece is formatted, so a piece is described by its range of
    // positions alone.
    const std::vector<std::uint32_t> slots = slotsInFileOrder();
    // Readable and writable by the owner only, as the records name the user's files.
    TmpSiblingFile file(path, 0600);
    file.write(R"({"records":[)");
    // 300 records make the pieces 0 to 127, 128 to 255 and 256 to 299. At most 32 pieces, or 4096
    // records, are in flight.
    encodeInPieces(
        slots.size(), recordsPerPiece, piecesInFlight,
        [&](std::string& text, std::size_t first, std::size_t end) {
            // Buffer, remembered date and id belong to one piece, so pieces formatted at the same
            // time share nothing they write to.
            RecordTextWriter out(text);
            std::string id;
            for (std::size_t index = first; index < end; ++index)
                appendRecord(out, id, slots[index], index == 0);
        },
        [&file](std::string_view text) { file.write(text); });
    file.write(R"(],"schemaVersion":1})");
    // Comes after the closing text, so a write that throws before it never gets as far as
    // committing a partial file.
    file.commit();
}

} // namespace kelvane::duplicateindex

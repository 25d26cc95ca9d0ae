// The hash cache file in its binary form (see HashCache.h).

#include "DuplicateIndex/HashCache.h"
#include "Support/AtomicFile.h"
#include "Support/MappedFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_set>

namespace kelvane::duplicateindex {

// Saves a cache's live entries as one checksummed file and rebuilds the cache from such a file.
// Writing streams header, texts, records and paths through a running checksum, which goes last
// before the file is committed. Loading verifies magic, version and checksum first, then walks the
// records and their paths in step, since a path's position is only the sum of the lengths before
// it. A damaged part fails the whole load and leaves the cache empty, while a whole but invalid
// record is only skipped. Writer and loader share the raw struct layouts, so a change to one must
// be matched in the other.
static_assert(std::endian::native == std::endian::little,
              "the hash cache file is written in the machine's byte order, little-endian");

namespace {

// Exactly eight characters, filling the header's magic with no terminator, which is why the loader
// compares it with an explicit size.
constexpr std::string_view fileMagic = "KLVHASH\n";
// The loader accepts this number alone, so any change to the layout of the header or records must
// raise it.
constexpr std::uint32_t fileFormatVersion = 2;

enum RecordFlag : std::uint8_t {
    hasModifiedAtFlag = 1,
    hasIdentityFlag = 2,
    hasVolumeFlag = 4,
};
// A record with a bit outside this mask, such as 8, fails the load as damaged, so a new flag must
// be added here as well.
constexpr std::uint8_t knownFlags = hasModifiedAtFlag | hasIdentityFlag | hasVolumeFlag;

struct FileHeader {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t versionCount;
    std::uint32_t volumeCount;
    // Written as 0 and not checked on load.
    std::uint32_t unused;
    std::uint64_t recordCount;
    std::uint64_t pathBytes;
};
// The fields fill the 40 bytes without padding, so every byte written has a defined value.
static_assert(sizeof(FileHeader) == 40);

/// One record as the file holds it; its path follows the paths of the records before it in the
/// block after the records.
struct FileRecord {
    std::int64_t sizeInBytes;
    std::int64_t modifiedAtNanoseconds;
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t bytesHashed;
    double createdAt;
    double lastValidatedAt;
    std::array<std::uint8_t, 32> digest;
    // The only clue to where a path lies: the record's path begins at the sum of this field over
    // all records before it.
    std::uint32_t pathLength;
    // Position among the file's volume texts, meaningful only with hasVolumeFlag; without it 0 is
    // written and the loader ignores the value.
    std::uint32_t volume;
    // This and the policy are both positions among the version texts; there is no separate list
    // for policies.
    std::uint16_t algorithm;
    std::uint16_t policy;
    std::uint8_t scope;
    std::uint8_t confidence;
    std::uint8_t flags;
    std::uint8_t unused;
};
static_assert(sizeof(FileRecord) == 104);

/// A checksum of the bytes before it, which tells a torn or damaged file from one the store
/// wrote: four lanes of 64-bit words mixed by multiplication, folded at the end.
class Checksum {
public:
    // The result depends on the byte stream alone, not on how it is cut into calls: the writer
    // adds many small pieces, the loader the whole body at once, and both must agree. A 40-byte
    // header mixes 32 bytes and leaves 8 pending; a 4-byte length then makes 12, and a 104-byte
    // record first supplies the missing 20.
    void add(std::string_view bytes) {
        while (!bytes.empty()) {
            // Whole blocks are mixed in place, but only with nothing pending; otherwise the block
            // boundaries would shift against those of the stream.
            if (pendingSize_ == 0 && bytes.size() >= blockSize) {
                mix(bytes.data());
                bytes.remove_prefix(blockSize);
                continue;
            }
            const std::size_t taken = std::min(blockSize - pendingSize_, bytes.size());
            std::memcpy(pending_.data() + pendingSize_, bytes.data(), taken);
            pendingSize_ += taken;
            bytes.remove_prefix(taken);
            if (pendingSize_ == blockSize) {
                mix(pending_.data());
                pendingSize_ = 0;
            }
        }
    }

    std::uint64_t value() const {
        // Finishing works on a copy, so asking for the value does not disturb the running state
        // and more bytes may follow.
        Checksum last = *this;
        // Clears what an earlier block left behind the pending bytes, which would otherwise leak
        // into the result.
        std::fill(last.pending_.begin() + static_cast<std::ptrdiff_t>(pendingSize_),
                  last.pending_.end(), 0);
        last.mix(last.pending_.data());
        // The true length goes into the fold because zero padding alone cannot tell a short tail
        // from one ending in zeros. It uses this object's block count, not the copy's, which the
        // padded block has raised: 40 bytes give 1 * 32 + 8 = 40.
        std::uint64_t folded = blocks_ * blockSize + pendingSize_;
        for (const std::uint64_t lane : last.lanes_)
            folded = std::rotl((folded ^ lane) * prime, 27);
        return folded;
    }

private:
    static constexpr std::size_t blockSize = 32;
    static constexpr std::uint64_t prime = 0x9E3779B97F4A7C15ull;

    void mix(const char* block) {
        for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, block + 8 * lane, sizeof word);
            // For a given word each step is reversible, the multiplier being odd, so a change to a
            // single word always changes its lane. Adding lane + 1 keeps a lane of zeros from
            // staying zero on zero input.
            lanes_[lane] = std::rotl((lanes_[lane] ^ word) * prime, 31) + lane + 1;
        }
        ++blocks_;
    }

    std::array<std::uint64_t, 4> lanes_{0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                                        0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    std::array<char, blockSize> pending_{};
    // Below blockSize between calls of add, since a full block is mixed at once.
    std::size_t pendingSize_ = 0;
    std::uint64_t blocks_ = 0;
};

template <typename T>
std::string_view bytesOf(const T& value) {
    // The view points into `value`, so it must be used before that object goes; a temporary lasts
    // until the end of the full expression, long enough for a write. T must have no padding, or
    // undefined bytes would reach the file.
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// The file keeps dates in whole seconds, as the JSON form did.
double wholeSeconds(double secondsSinceReferenceDate) {
    // Rounds down before the reference date too: 12.9 becomes 12 and -0.5 becomes -1. The entry in
    // memory keeps its fraction.
    return std::floor(secondsSinceReferenceDate);
}

/// Reads the file's parts in order, failing on any that would run past its end.
class FileCursor {
public:
    // Keeps a reference to the path for its error messages, so the string must outlive the cursor.
    FileCursor(std::string_view bytes, const std::string& path) : bytes_(bytes), path_(path) {}

    template <typename T>
    T take() {
        T value;
        // Copied rather than cast, because texts of any length precede the records: one 5-byte
        // text makes what follows it start at byte 40 + 4 + 5 = 49, which is not aligned.
        std::memcpy(&value, takeBytes(sizeof value).data(), sizeof value);
        return value;
    }
    std::string_view takeBytes(std::size_t count) {
        // Compared with what is left instead of adding to the offset, as a huge count from the
        // file could make the sum wrap around. The offset never passes the size, so the
        // subtraction cannot.
        if (count > bytes_.size() - offset_)
            fail("it ends early");
        const std::string_view taken = bytes_.substr(offset_, count);
        offset_ += count;
        return taken;
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    [[noreturn]] void fail(const std::string& detail) const {
        throw HashCacheFileError(path_, detail);
    }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
    const std::string& path_;
};

/// The bytes of the paths of the records [first, end), at most `left`: the records past those
/// bytes are damaged, which their own check finds.
std::size_t pathBytesOf(std::string_view records, std::size_t first, std::size_t end,
                        std::size_t left) {
    // Sums at most one run of 32-bit lengths, so the total stays far from overflow in 64 bits.
    std::size_t bytes = 0;
    for (std::size_t index = first; index < end; ++index) {
        std::uint32_t pathLength = 0;
        std::memcpy(&pathLength,
                    records.data() + index * sizeof(FileRecord) + offsetof(FileRecord, pathLength),
                    sizeof pathLength);
        bytes += pathLength;
        if (bytes >= left)
            return left;
    }
    return bytes;
}

/// A field of the record at `index` of `records`.
template <typename Field>
Field fieldOf(std::string_view records, std::size_t index, std::size_t offset) {
    Field field{};
    std::memcpy(&field, records.data() + index * sizeof(FileRecord) + offset, sizeof field);
    return field;
}

} // namespace

/// The slot-table hashes of the records of a file, made a few records ahead of their admission,
/// whose cells are asked for as they are made: admitted in file order, each record otherwise
/// waits for its cell's memory, most of a load's time.
class HashCache::LoadHashesAhead {
public:
    LoadHashesAhead(const HashCache& cache, std::string_view records, std::string_view paths)
        : cache_(cache), records_(records), paths_(paths),
          recordCount_(records.size() / sizeof(FileRecord)) {}

    /// The hash of the record at `index`, each asked for once, in order.
    std::size_t hashAt(std::size_t index) {
        // Fills the ring up to seven records past `index`: the first call hashes records 0 to 7,
        // the next only record 8, overwriting the cell of record 0, already used. Rejected records
        // are never asked for, but the loop still passes over them, which keeps the path offset
        // right.
        for (; ahead_ < std::min(index + distance, recordCount_); ++ahead_) {
            const auto pathLength =
                fieldOf<std::uint32_t>(records_, ahead_, offsetof(FileRecord, pathLength));
            if (pathLength > paths_.size() - pathOffset_)
                break; // The record is damaged: its admission fails before it asks.
            // This byte may not have been range-checked yet; a bad scope merely yields a hash that
            // is never used, because the loader fails on reaching that record.
            const auto scope = static_cast<DuplicateHashScope>(
                fieldOf<std::uint8_t>(records_, ahead_, offsetof(FileRecord, scope)));
            const std::size_t hash = hashOf(
                std::hash<std::string_view>{}(paths_.substr(pathOffset_, pathLength)), scope);
            cache_.byPathScope_.prefetch(hash);
            hashes_[ahead_ % distance] = hash;
            pathOffset_ += pathLength;
        }
        return hashes_[index % distance];
    }

private:
    // Both the look-ahead and the ring's size, so the hashes from `index` onwards never share a
    // cell.
    static constexpr std::size_t distance = 8;

    const HashCache& cache_;
    const std::string_view records_;
    const std::string_view paths_;
    const std::size_t recordCount_;
    std::size_t ahead_ = 0;
    std::size_t pathOffset_ = 0;
    std::array<std::size_t, distance> hashes_{};
};

HashCacheFileError::HashCacheFileError(const std::string& path, const std::string& detail)
    : KelvaneError("the hash cache file " + path + " cannot be read: " + detail) {}

void HashCache::write(const std::string& path) {
    TmpSiblingFile file(path, 0600);
    Checksum checksum;
    // Everything the checksum covers must go through here, in file order.
    const auto put = [&](std::string_view bytes) {
        checksum.add(bytes);
        file.write(bytes);
    };
    std::vector<std::uint32_t> slots;
    std::vector<std::string_view> paths;
    slots.reserve(count_);
    paths.reserve(count_);
    std::uint64_t pathBytes = 0;
    // A first pass over the slots, because the header that leads the file needs the record count
    // and the path total. The views point into the entries' texts, so entries must stay unchanged
    // until the paths are written.
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].isAlive) {
            slots.push_back(slot);
            paths.push_back(pathOf(entries_[slot]));
            pathBytes += paths.back().size();
        }
    }
    FileHeader header{};
    std::memcpy(header.magic.data(), fileMagic.data(), header.magic.size());
    header.version = fileFormatVersion;
    header.versionCount = static_cast<std::uint32_t>(versions_.texts().size());
    header.volumeCount = static_cast<std::uint32_t>(volumes_.texts().size());
    header.recordCount = slots.size();
    header.pathBytes = pathBytes;
    put(bytesOf(header));
    // Versions before volumes, as the loader tells them apart by position alone. Texts are written
    // in the interner's order, so an entry's numbers serve as file positions unchanged.
    for (const std::vector<std::string>* texts : {&versions_.texts(), &volumes_.texts()}) {
        for (const std::string& text : *texts) {
            put(bytesOf(static_cast<std::uint32_t>(text.size())));
            put(text);
        }
    }
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const Entry& entry = entries_[slots[index]];
        FileRecord record{};
        record.sizeInBytes = entry.sizeInBytes;
        record.modifiedAtNanoseconds = entry.modifiedAtNanoseconds;
        record.device = entry.device;
        record.inode = entry.inode;
        record.bytesHashed = entry.bytesHashed;
        record.createdAt = wholeSeconds(entry.createdAt);
        record.lastValidatedAt = wholeSeconds(entry.lastValidatedAt);
        record.digest = entry.digest;
        record.pathLength = static_cast<std::uint32_t>(paths[index].size());
        record.volume = entry.hasVolume ? entry.volume : 0;
        record.algorithm = entry.algorithm;
        record.policy = entry.policy;
        record.scope = static_cast<std::uint8_t>(entry.scope);
        record.confidence = static_cast<std::uint8_t>(entry.confidence);
        record.flags = static_cast<std::uint8_t>((entry.hasModifiedAt ? hasModifiedAtFlag : 0) |
                                                 (entry.hasIdentity ? hasIdentityFlag : 0) |
                                                 (entry.hasVolume ? hasVolumeFlag : 0));
        put(bytesOf(record));
    }
    for (const std::string_view entryPath : paths)
        put(entryPath);
    // Bypasses `put`, since the checksum does not cover itself.
    file.write(bytesOf(checksum.value()));
    file.commit();
    // Reached only after the commit; a write that throws earlier leaves the flag as it was.
    differsFromFile_ = false;
}

HashCache::LoadReport HashCache::loadFile(const std::string& path) {
    clear();
    try {
        // Mapped, not copied: the file is only ever replaced by a rename, and its paths are
        // copied out whole.
        const MappedFile file(path);
        return loadFileBytes(file.bytes(), path);
    } catch (...) {
        // A failure can come after texts were interned and many entries admitted, so the partial
        // content is dropped before the error goes on.
        clear();
        throw;
    }
}

HashCache::LoadReport HashCache::loadFileBytes(std::string_view bytes, const std::string& path) {
    FileCursor cursor(bytes, path);
    // Checked before the subtraction below, which would wrap around for a file shorter than its
    // checksum.
    if (bytes.size() < sizeof(std::uint64_t))
        cursor.fail("it ends early");
    const std::string_view body(bytes.data(), bytes.size() - sizeof(std::uint64_t));
    Checksum checksum;
    checksum.add(body);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    const auto header = cursor.take<FileHeader>();
    // Magic and version are judged before the checksum, so a file of another kind is reported as
    // that and not as damaged.
    if (std::string_view(header.magic.data(), header.magic.size()) != fileMagic)
        cursor.fail("it is not a hash cache file");
    if (header.version != fileFormatVersion)
        cursor.fail("its format version is not " + std::to_string(fileFormatVersion));
    if (stored != checksum.value())
        cursor.fail("its checksum does not match");

    // These translate the file's text positions into the numbers the cache's interners gave, so an
    // entry never depends on the file's own numbering.
    std::vector<std::uint16_t> versions;
    std::vector<std::uint32_t> volumes;
    for (std::uint32_t index = 0; index < header.versionCount + header.volumeCount; ++index) {
        const auto size = cursor.take<std::uint32_t>();
        const std::string_view text = cursor.takeBytes(size);
        if (index < header.versionCount)
            versions.push_back(static_cast<std::uint16_t>(versions_.intern(text)));
        else
            volumes.push_back(volumes_.intern(text));
    }
    // Dividing avoids the overflow that multiplying an absurd count by 104 could cause: with 1048
    // bytes left, at most 10 records are accepted.
    if (header.recordCount > cursor.remaining() / sizeof(FileRecord))
        cursor.fail("it ends early");
    const std::string_view records =
        cursor.takeBytes(static_cast<std::size_t>(header.recordCount) * sizeof(FileRecord));
    const std::string_view paths = cursor.takeBytes(static_cast<std::size_t>(header.pathBytes));
    // The cursor spans the whole file, so exactly the 8 checksum bytes must remain here.
    if (cursor.remaining() != sizeof(std::uint64_t))
        cursor.fail("its parts do not add up to its size");

    LoadReport report;
    std::unordered_set<std::uint32_t> repeatedSlots;
    byPathScope_.reserve(static_cast<std::size_t>(header.recordCount));
    std::size_t pathOffset = 0;
    SharedText runPaths;
    std::size_t runStart = 0;
    LoadHashesAhead hashes(*this, records, paths);
    for (std::size_t index = 0; index < header.recordCount; ++index) {
        // Each run of records gets one text holding just its paths: 10000 records make runs
        // starting at 0, 4096 and 8192. An entry's place in it is therefore its path offset less
        // `runStart`.
        if (index % slotRun == 0) {
            runStart = pathOffset;
            const std::size_t runEnd = std::min<std::size_t>(
                index + slotRun, static_cast<std::size_t>(header.recordCount));
            runPaths = SharedText(paths.substr(
                runStart, pathBytesOf(records, index, runEnd, paths.size() - runStart)));
        }
        FileRecord record;
        std::memcpy(&record, records.data() + index * sizeof record, sizeof record);
        const bool hasVolume = (record.flags & hasVolumeFlag) != 0;
        // These checks come before the casts to enums and the lookups in `versions` and `volumes`,
        // which rely on them. The path length check also keeps `pathOffset` within `paths`, so
        // later subtractions cannot wrap.
        if (record.scope > static_cast<std::uint8_t>(DuplicateHashScope::full) ||
            record.confidence >
                static_cast<std::uint8_t>(DuplicateCacheKeyConfidence::pathMetadataOnly) ||
            (record.flags & ~knownFlags) != 0 || record.algorithm >= versions.size() ||
            record.policy >= versions.size() || (hasVolume && record.volume >= volumes.size()) ||
            record.pathLength > paths.size() - pathOffset)
            cursor.fail("record " + std::to_string(index) + " is damaged");
        Entry entry;
        entry.sizeInBytes = record.sizeInBytes;
        entry.modifiedAtNanoseconds = record.modifiedAtNanoseconds;
        entry.device = record.device;
        entry.inode = record.inode;
        entry.scope = static_cast<DuplicateHashScope>(record.scope);
        entry.confidence = static_cast<DuplicateCacheKeyConfidence>(record.confidence);
        entry.hasModifiedAt = (record.flags & hasModifiedAtFlag) != 0;
        entry.hasIdentity = (record.flags & hasIdentityFlag) != 0;
        entry.hasVolume = hasVolume;
        entry.volume = hasVolume ? volumes[record.volume] : 0;
        entry.algorithm = versions[record.algorithm];
        entry.policy = versions[record.policy];
        entry.bytesHashed = record.bytesHashed;
        entry.createdAt = record.createdAt;
        entry.lastValidatedAt = record.lastValidatedAt;
        entry.digest = record.digest;
        entry.isAlive = true;
        setSharedPath(entry, runPaths, pathOffset - runStart, record.pathLength);
        // Advanced before the validity check, because a rejected record's path still occupies its
        // bytes; skipping this would give every later record the wrong path.
        pathOffset += record.pathLength;
        ++report.loaded;
        if (!isValid(entry)) {
            ++report.rejected;
            continue;
        }
        admitLoaded(std::move(entry), hashes.hashAt(index), report, repeatedSlots);
    }
    // Catches a header that claims more path bytes than the records use; using too many is caught
    // record by record.
    if (pathOffset != paths.size())
        cursor.fail("its paths do not add up to the records'");
    // Counts distinct slots, not repeats, so a key met three times adds one here.
    report.duplicateIDs = repeatedSlots.size();
    report.kept = count_;
    // After dropped or merged records the file holds more than memory does, so the cache counts as
    // changed.
    differsFromFile_ = report.rejected > 0 || report.duplicates > 0;
    return report;
}

} // namespace kelvane::duplicateindex

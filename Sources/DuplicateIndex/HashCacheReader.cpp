#include "DuplicateIndex/CompactJsonCursor.h"
#include "DuplicateIndex/CompactObjectArray.h"
#include "DuplicateIndex/HashCache.h"
#include "DuplicateIndex/JsonStringUnescape.h"
#include "DuplicateIndex/ParallelParts.h"
#include "DuplicateIndex/Sha256Digest.h"
#include "Support/Json.h"
#include "Support/MappedFile.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace kelvane::duplicateindex {

namespace ondemand = simdjson::ondemand;

/// Reads "hash-cache.json" with simdjson's on-demand parser. Strings are unescaped here rather
/// than by simdjson, which refuses the "\udcXX" escapes that stand for bytes that were not UTF-8.
class HashCacheReader {
public:
    /// Replaces the content of `cache` with the records of the document; on a failure the cache
    /// is left empty. When the text is `mapping`'s, the pages of each stretch read in parallel
    /// are let go once it is read.
    static HashCache::LoadReport readReplacing(HashCache& cache, const char* text, std::size_t size,
                                               std::size_t capacity,
                                               const MappedFile* mapping = nullptr);

private:
    explicit HashCacheReader(HashCache& cache) : cache_(cache) {}

    HashCache::LoadReport read(const char* text, std::size_t size, std::size_t capacity);

    /// One record read by a stretch reader: its entry and the texts that are interned only when
    /// the record is admitted, in file order, on the calling thread. Its path is in the stretch's
    /// `paths`, which the admitted entries share: loading allocates nothing per record.
    struct ParsedRecord {
        HashCache::Entry entry;
        std::size_t pathBegin = 0;
        std::size_t pathSize = 0;
        bool isValid = false;
        std::uint16_t algorithm = 0;
        std::uint16_t policy = 0;
        std::optional<std::uint16_t> volume;
    };
    /// The records of one stretch of the file and the distinct texts they name.
    struct ParsedStretch {
        std::vector<ParsedRecord> records;
        SharedText paths;
        std::vector<std::string> texts;
        bool failed = false;
    };
    static std::optional<HashCache::LoadReport> readInStretches(HashCache& cache, const char* text,
                                                                std::size_t size,
                                                                const MappedFile* mapping);
    void readStretch(const char* text, std::size_t size, std::size_t begin, std::size_t end,
                     ParsedStretch& stretch, const MappedFile* mapping);
    std::uint16_t stretchText(ParsedStretch& stretch, std::string_view text);
    void admitParsed(ParsedStretch& stretch);

    struct Record {
        /// All but the path, which is in `path` until the record is admitted.
        HashCache::Entry entry;
        std::string path;
        std::string id;
        std::string algorithmName;
        std::string digest;
        std::string algorithm;
        std::string policy;
        std::optional<std::string> volume;
    };

    [[noreturn]] void fail(const std::string& detail) const {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, path_, detail);
    }
    void check(simdjson::error_code error, std::string_view what) const {
        if (error != simdjson::SUCCESS)
            fail(std::string(what) + ": " + simdjson::error_message(error));
    }

    template <typename Visit>
    void forEachMember(ondemand::object object, std::string_view what, Visit visit);
    /// Whether the value is null; a damaged atom ("nul") fails the document.
    bool isNull(ondemand::value& value, std::string_view what) const;
    void readString(ondemand::value value, std::string& out, std::string_view what);
    template <typename Enum>
    Enum readKeyEnum(ondemand::value value, std::string_view name);
    void readRecord(ondemand::object object);
    /// Reads the record at `cursor` as readRecord does, when it is in the form the store writes;
    /// otherwise the cursor fails.
    void readCompactRecord(CompactJsonCursor& cursor);
    void readCompactKey(CompactJsonCursor& cursor, Record& record);
    double readCompactDate(CompactJsonCursor& cursor);
    /// Admits the record read, or keeps it for admitting when a stretch is being read.
    void takeRecord(Record& record);
    void readKey(ondemand::value value, Record& record);
    void readIdentity(ondemand::value value, HashCache::Entry& entry);
    std::int64_t readInt64(ondemand::value value, std::string_view what);
    std::uint64_t readUInt64(ondemand::value value, std::string_view what);
    double readDate(ondemand::value value, std::string_view what);
    /// The seconds of the ISO 8601 date `text`, or none when it is not one.
    std::optional<double> secondsOfDate(std::string_view text);
    bool isAdmissible(Record& record);
    void admit(Record& record);
    void insert(HashCache::Entry& entry);

    HashCache& cache_;
    HashCache::LoadReport report_;
    /// Reused from record to record so that reading a record allocates nothing.
    Record record_;
    std::string path_ = "records";
    std::string scratch_;
    std::string lastDateText_;
    double lastDate_ = 0;
    std::string canonical_;
    /// Reused so that checking a record's content copies its version texts into kept capacity.
    DuplicateHashCacheKey contentKey_;
    std::unordered_set<std::uint32_t> repeatedSlots_;
    /// Set while reading a stretch: records are parsed and checked into it instead of admitted.
    ParsedStretch* stretch_ = nullptr;
    /// The paths of the stretch's records, until they are made the stretch's one text.
    std::string stretchPaths_;
};

template <typename Visit>
void HashCacheReader::forEachMember(ondemand::object object, std::string_view what, Visit visit) {
    for (auto member : object) {
        std::string_view name;
        check(member.unescaped_key().get(name), what);
        ondemand::value field;
        check(member.value().get(field), name);
        visit(name, field);
    }
}

bool HashCacheReader::isNull(ondemand::value& value, std::string_view what) const {
    bool null = false;
    check(value.is_null().get(null), what);
    return null;
}

void HashCacheReader::readString(ondemand::value value, std::string& out, std::string_view what) {
    ondemand::raw_json_string raw;
    check(value.get_raw_json_string().get(raw), what);
    if (!unescapeJsonString(raw.raw(), out))
        fail(std::string(what) + ": an invalid escape");
}

template <typename Enum>
Enum HashCacheReader::readKeyEnum(ondemand::value value, std::string_view name) {
    readString(value, scratch_, name);
    const auto parsed = fromRawValue<Enum>(scratch_);
    if (!parsed)
        fail("key." + std::string(name) + ": \"" + scratch_ +
             "\" is not one of the expected values");
    return *parsed;
}

std::int64_t HashCacheReader::readInt64(ondemand::value value, std::string_view what) {
    std::int64_t number = 0;
    check(value.get_int64().get(number), what);
    return number;
}

std::uint64_t HashCacheReader::readUInt64(ondemand::value value, std::string_view what) {
    std::uint64_t number = 0;
    check(value.get_uint64().get(number), what);
    return number;
}

double HashCacheReader::readDate(ondemand::value value, std::string_view what) {
    readString(value, scratch_, what);
    const std::optional<double> seconds = secondsOfDate(scratch_);
    if (!seconds)
        fail(std::string(what) + ": \"" + scratch_ + "\" is not an ISO 8601 date");
    return *seconds;
}

std::optional<double> HashCacheReader::secondsOfDate(std::string_view text) {
    // The records of one save share a few dates.
    if (!lastDateText_.empty() && text == lastDateText_)
        return lastDate_;
    const std::optional<Date> date = Date::fromISO8601(text);
    if (!date)
        return std::nullopt;
    lastDateText_ = text;
    lastDate_ = date->secondsSinceReferenceDate();
    return lastDate_;
}

void HashCacheReader::readIdentity(ondemand::value value, HashCache::Entry& entry) {
    ondemand::object identity;
    check(value.get_object().get(identity), "fileIdentity");
    bool hasDevice = false;
    bool hasInode = false;
    forEachMember(identity, "fileIdentity", [&](std::string_view name, ondemand::value field) {
        if (name == "device") {
            entry.device = readUInt64(field, "key.fileIdentity.device");
            hasDevice = true;
        } else if (name == "inode") {
            entry.inode = readUInt64(field, "key.fileIdentity.inode");
            hasInode = true;
        }
    });
    if (!hasDevice || !hasInode)
        fail("key.fileIdentity: device or inode missing");
    entry.hasIdentity = true;
}

void HashCacheReader::readKey(ondemand::value value, Record& record) {
    ondemand::object object;
    check(value.get_object().get(object), "key");
    HashCache::Entry& entry = record.entry;
    enum Seen : unsigned {
        scope = 1,
        path = 2,
        size = 4,
        algorithm = 8,
        policy = 16,
        confidence = 32
    };
    unsigned seen = 0;
    forEachMember(object, "key", [&](std::string_view name, ondemand::value field) {
        if (name == "scope") {
            entry.scope = readKeyEnum<DuplicateHashScope>(field, name);
            seen |= scope;
        } else if (name == "path") {
            readString(field, record.path, name);
            seen |= path;
        } else if (name == "sizeInBytes") {
            entry.sizeInBytes = readInt64(field, name);
            seen |= size;
        } else if (name == "modifiedAtNanoseconds") {
            if (!isNull(field, name)) {
                entry.modifiedAtNanoseconds = readInt64(field, name);
                entry.hasModifiedAt = true;
            }
        } else if (name == "fileIdentity") {
            if (!isNull(field, name))
                readIdentity(field, entry);
        } else if (name == "volumeIdentifier") {
            if (!isNull(field, name)) {
                record.volume.emplace();
                readString(field, *record.volume, name);
            }
        } else if (name == "hashAlgorithmVersion") {
            readString(field, record.algorithm, name);
            seen |= algorithm;
        } else if (name == "policyVersion") {
            readString(field, record.policy, name);
            seen |= policy;
        } else if (name == "confidence") {
            entry.confidence = readKeyEnum<DuplicateCacheKeyConfidence>(field, name);
            seen |= confidence;
        }
    });
    if (seen != (scope | path | size | algorithm | policy | confidence))
        fail("key: a required key is missing");
}

void HashCacheReader::readRecord(ondemand::object object) {
    Record& record = record_;
    record.entry = HashCache::Entry{};
    record.volume.reset();
    HashCache::Entry& entry = record.entry;
    enum Seen : unsigned {
        id = 1,
        key = 2,
        name = 4,
        digest = 8,
        bytes = 16,
        created = 32,
        validated = 64
    };
    unsigned seen = 0;
    forEachMember(object, "record", [&](std::string_view memberName, ondemand::value field) {
        if (memberName == "id") {
            readString(field, record.id, memberName);
            seen |= id;
        } else if (memberName == "key") {
            readKey(field, record);
            seen |= key;
        } else if (memberName == "hashAlgorithmName") {
            readString(field, record.algorithmName, memberName);
            seen |= name;
        } else if (memberName == "hexDigest") {
            readString(field, record.digest, memberName);
            seen |= digest;
        } else if (memberName == "bytesHashed") {
            entry.bytesHashed = readUInt64(field, memberName);
            seen |= bytes;
        } else if (memberName == "createdAt") {
            entry.createdAt = readDate(field, memberName);
            seen |= created;
        } else if (memberName == "lastValidatedAt") {
            entry.lastValidatedAt = readDate(field, memberName);
            seen |= validated;
        }
    });
    if (seen != (id | key | name | digest | bytes | created | validated))
        fail("a required key of the record is missing");
    takeRecord(record);
}

void HashCacheReader::readCompactRecord(CompactJsonCursor& cursor) {
    Record& record = record_;
    record.entry = HashCache::Entry{};
    record.volume.reset();
    HashCache::Entry& entry = record.entry;
    cursor.beginObject();
    cursor.expectName("bytesHashed");
    entry.bytesHashed = cursor.readUInt64();
    cursor.expectName("createdAt");
    entry.createdAt = readCompactDate(cursor);
    cursor.expectName("hashAlgorithmName");
    cursor.readString(record.algorithmName);
    cursor.expectName("hexDigest");
    cursor.readString(record.digest);
    cursor.expectName("id");
    cursor.readString(record.id);
    cursor.expectName("key");
    readCompactKey(cursor, record);
    cursor.expectName("lastValidatedAt");
    entry.lastValidatedAt = readCompactDate(cursor);
    cursor.endObject();
}

void HashCacheReader::readCompactKey(CompactJsonCursor& cursor, Record& record) {
    HashCache::Entry& entry = record.entry;
    cursor.beginObject();
    cursor.expectName("confidence");
    entry.confidence = cursor.readEnum<DuplicateCacheKeyConfidence>();
    if (cursor.takeName("fileIdentity")) {
        cursor.beginObject();
        cursor.expectName("device");
        entry.device = cursor.readUInt64();
        cursor.expectName("inode");
        entry.inode = cursor.readUInt64();
        cursor.endObject();
        entry.hasIdentity = true;
    }
    cursor.expectName("hashAlgorithmVersion");
    cursor.readString(record.algorithm);
    if (cursor.takeName("modifiedAtNanoseconds")) {
        entry.modifiedAtNanoseconds = cursor.readInt64();
        entry.hasModifiedAt = true;
    }
    cursor.expectName("path");
    cursor.readString(record.path);
    cursor.expectName("policyVersion");
    cursor.readString(record.policy);
    cursor.expectName("scope");
    entry.scope = cursor.readEnum<DuplicateHashScope>();
    cursor.expectName("sizeInBytes");
    entry.sizeInBytes = cursor.readInt64();
    if (cursor.takeName("volumeIdentifier"))
        cursor.readString(record.volume.emplace());
    cursor.endObject();
}

double HashCacheReader::readCompactDate(CompactJsonCursor& cursor) {
    const std::optional<double> seconds = secondsOfDate(cursor.readPlainString());
    if (!seconds)
        cursor.fail();
    return seconds.value_or(0);
}

void HashCacheReader::takeRecord(Record& record) {
    if (!stretch_) {
        admit(record);
        return;
    }
    ParsedRecord& parsed = stretch_->records.emplace_back();
    parsed.isValid = isAdmissible(record);
    if (!parsed.isValid)
        return;
    parsed.pathBegin = stretchPaths_.size();
    parsed.pathSize = record.path.size();
    stretchPaths_ += record.path;
    parsed.algorithm = stretchText(*stretch_, record.algorithm);
    parsed.policy = stretchText(*stretch_, record.policy);
    if (record.volume)
        parsed.volume = stretchText(*stretch_, *record.volume);
    record.entry.digest = digestOfHex(record.digest);
    parsed.entry = std::move(record.entry);
}

bool HashCacheReader::isAdmissible(Record& record) {
    const HashCache::Entry& entry = record.entry;
    canonical_.clear();
    std::optional<std::string_view> volume;
    if (record.volume)
        volume = *record.volume;
    appendCompactCanonicalString(canonical_, entry, record.path, volume, record.algorithm,
                                 record.policy);
    if (canonical_ != record.id)
        return false;
    contentKey_.scope = entry.scope;
    contentKey_.sizeInBytes = entry.sizeInBytes;
    contentKey_.hashAlgorithmVersion.rawValue.assign(record.algorithm);
    contentKey_.policyVersion.rawValue.assign(record.policy);
    return DuplicateIndexValidator::hasValidContent(record.algorithmName, record.digest,
                                                    contentKey_, entry.bytesHashed);
}

void HashCacheReader::admit(Record& record) {
    ++report_.loaded;
    if (!isAdmissible(record)) {
        ++report_.rejected;
        return;
    }
    HashCache::Entry& entry = record.entry;
    entry.hasVolume = record.volume.has_value();
    if (record.volume)
        entry.volume = cache_.volumes_.intern(*record.volume);
    entry.algorithm = static_cast<std::uint16_t>(cache_.versions_.intern(record.algorithm));
    entry.policy = static_cast<std::uint16_t>(cache_.versions_.intern(record.policy));
    entry.digest = digestOfHex(record.digest);
    entry.path = SharedText(record.path);
    insert(entry);
}

void HashCacheReader::insert(HashCache::Entry& entry) {
    const std::size_t hash = HashCache::hashOf(entry);
    cache_.admitLoaded(std::move(entry), hash, report_, repeatedSlots_);
}

HashCache::LoadReport HashCacheReader::read(const char* text, std::size_t size,
                                            std::size_t capacity) {
    ondemand::parser parser;
    ondemand::document document;
    path_.clear();
    check(parser.iterate(text, size, capacity).get(document), "document");
    ondemand::object root;
    check(document.get_object().get(root), "document");
    bool hasVersion = false;
    bool hasRecords = false;
    forEachMember(root, "document", [&](std::string_view name, ondemand::value field) {
        if (name == "schemaVersion") {
            path_ = "schemaVersion";
            if (readInt64(field, name) != 1)
                fail("the schema version is not 1");
            hasVersion = true;
        } else if (name == "records") {
            ondemand::array records;
            check(field.get_array().get(records), name);
            std::size_t index = 0;
            for (auto element : records) {
                path_ = "records[" + std::to_string(index++) + "]";
                ondemand::object record;
                check(element.get_object().get(record), "record");
                readRecord(record);
            }
            hasRecords = true;
        }
    });
    path_.clear();
    if (!hasVersion || !hasRecords)
        fail("\"schemaVersion\" or \"records\" is missing");
    report_.duplicateIDs = repeatedSlots_.size();
    report_.kept = cache_.size();
    return report_;
}

namespace {

// The file as the store writes it: compact, keys sorted, so that every record but the first
// follows the text below and no string can hold it (its quotes would be escaped).
constexpr std::string_view envelopeStart = R"({"records":[)";
constexpr std::string_view envelopeEnd = R"(],"schemaVersion":1})";
/// Smaller files are read on the calling thread alone.
constexpr std::size_t smallestFileReadInStretches = 4 << 20;

} // namespace

std::uint16_t HashCacheReader::stretchText(ParsedStretch& stretch, std::string_view text) {
    const auto found = std::find(stretch.texts.begin(), stretch.texts.end(), text);
    if (found != stretch.texts.end())
        return static_cast<std::uint16_t>(found - stretch.texts.begin());
    stretch.texts.emplace_back(text);
    return static_cast<std::uint16_t>(stretch.texts.size() - 1);
}

// Reads the records that start in [begin, end), in the form the store writes. Any failure marks
// the stretch failed: the whole file is then read again in one pass, which reports what is wrong
// (or takes a form the store does not write) as a reading of one document does. The text is
// checked to be UTF-8 a step ahead of the records read, each step ending between two records,
// and the pages of `mapping` behind them go: a stretch is never resident whole.
void HashCacheReader::readStretch(const char* text, std::size_t size, std::size_t begin,
                                  std::size_t end, ParsedStretch& stretch,
                                  const MappedFile* mapping) {
    const std::size_t recordsEnd = size - envelopeEnd.size();
    if (begin >= end)
        return;
    // The comma before the next stretch's first record is not the stretch's.
    const std::size_t runEnd = end == recordsEnd ? recordsEnd : end - 1;
    std::size_t checkedEnd = begin;
    // Checks the text from where the last check ended to a record boundary a step past `at`;
    // a step ends just after a "}", so that no character is cut in two.
    const auto checkPast = [&](std::size_t at) {
        constexpr std::size_t step = 64 << 10;
        const std::size_t boundary =
            at + step >= runEnd
                ? runEnd
                : nextObjectBoundary(std::string_view(text, size), at + step, runEnd);
        const std::size_t stepEnd = boundary == runEnd ? runEnd : boundary + 1;
        const bool isUTF8 = simdjson::validate_utf8(text + checkedEnd, stepEnd - checkedEnd);
        checkedEnd = stepEnd;
        return isUTF8;
    };
    std::optional<MappedFile::ReadingFront> front;
    if (mapping != nullptr)
        front.emplace(*mapping, begin);
    stretch_ = &stretch;
    try {
        // About a kilobyte per record and a tenth of it path, so that the buffers seldom grow.
        stretch.records.reserve((runEnd - begin) / 768 + 1);
        stretchPaths_.reserve((runEnd - begin) / 8);
        // A step ends between two records of any text the cursor reads whole, so the next record
        // always starts past it: a stretch read to its end was checked to its end.
        CompactJsonCursor cursor(text + begin, text + runEnd);
        do {
            const auto at = static_cast<std::size_t>(cursor.position() - text);
            if (at >= checkedEnd && !checkPast(at)) {
                cursor.fail();
                break;
            }
            if (front)
                front->movedTo(at);
            readCompactRecord(cursor);
            if (cursor.failed())
                break;
            takeRecord(record_);
        } while (cursor.take(','));
        stretch.failed = !cursor.isDone();
        stretch.paths = SharedText(stretchPaths_);
    } catch (const std::exception&) {
        stretch.failed = true;
    }
    stretch_ = nullptr;
}

void HashCacheReader::admitParsed(ParsedStretch& stretch) {
    std::vector<std::uint16_t> versions;
    std::vector<std::uint32_t> volumes;
    for (const std::string& text : stretch.texts) {
        versions.push_back(static_cast<std::uint16_t>(cache_.versions_.intern(text)));
        volumes.push_back(cache_.volumes_.intern(text));
    }
    for (ParsedRecord& parsed : stretch.records) {
        ++report_.loaded;
        if (!parsed.isValid) {
            ++report_.rejected;
            continue;
        }
        HashCache::Entry& entry = parsed.entry;
        entry.algorithm = versions[parsed.algorithm];
        entry.policy = versions[parsed.policy];
        entry.hasVolume = parsed.volume.has_value();
        if (parsed.volume)
            entry.volume = volumes[*parsed.volume];
        HashCache::setSharedPath(entry, stretch.paths, parsed.pathBegin, parsed.pathSize);
        insert(entry);
    }
}

// A large file in the form the store writes is read by several threads, one stretch of records
// each, and admitted in file order; any other text is read in one pass.
std::optional<HashCache::LoadReport> HashCacheReader::readInStretches(HashCache& cache,
                                                                      const char* text,
                                                                      std::size_t size,
                                                                      const MappedFile* mapping) {
    const std::string_view whole(text, size);
    const std::size_t readers = usableCores();
    if (size < smallestFileReadInStretches || readers < 2 || !whole.starts_with(envelopeStart) ||
        !whole.ends_with(envelopeEnd) || size < envelopeStart.size() + envelopeEnd.size() + 2)
        return std::nullopt;
    const std::size_t recordsBegin = envelopeStart.size();
    const std::size_t recordsEnd = size - envelopeEnd.size();
    // Several stretches per reader, so that admitting the first ones overlaps reading the rest.
    const std::size_t stretchCount = readers * 8;
    // Stretch i holds the records that start in [starts[i], starts[i + 1]).
    const std::vector<std::size_t> starts =
        evenCutStarts(recordsBegin, recordsEnd, stretchCount, [&](std::size_t from) {
            // A cut anywhere but between two records fails that stretch's first record, and
            // the file is then read in one pass.
            const std::size_t boundary = nextObjectBoundary(whole, from, recordsEnd);
            return boundary == recordsEnd ? recordsEnd : boundary + 2;
        });

    std::vector<ParsedStretch> stretches(stretchCount);
    std::vector<char> isRead(stretchCount, 0);
    std::mutex mutex;
    std::condition_variable read;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> abandoned = false;
    const auto readStretches = [&] {
        for (std::size_t index = next++; index < stretchCount && !abandoned; index = next++) {
            HashCacheReader(cache).readStretch(text, size, starts[index], starts[index + 1],
                                               stretches[index], mapping);
            // Its records hold what they need: the bytes are read again only by the one-pass
            // reading after a failure, which the file still serves.
            if (mapping != nullptr)
                mapping->releasePages(starts[index], starts[index + 1]);
            {
                const std::lock_guard lock(mutex);
                isRead[index] = 1;
            }
            read.notify_all();
        }
    };
    // About one record per kilobyte: the index is sized once instead of growing step by step.
    cache.byPathScope_.reserve(size / 1024);
    HashCacheReader reader(cache);
    bool failed = false;
    {
        std::vector<std::jthread> threads;
        for (std::size_t thread = 0; thread < readers; ++thread)
            threads.emplace_back(readStretches);
        for (std::size_t index = 0; index < stretchCount && !failed; ++index) {
            std::unique_lock lock(mutex);
            read.wait(lock, [&] { return isRead[index] != 0; });
            lock.unlock();
            failed = stretches[index].failed;
            if (!failed)
                reader.admitParsed(stretches[index]);
            stretches[index] = ParsedStretch{};
        }
        abandoned = true;
    }
    if (failed)
        return std::nullopt;
    reader.report_.duplicateIDs = reader.repeatedSlots_.size();
    reader.report_.kept = cache.size();
    return reader.report_;
}

HashCache::LoadReport HashCacheReader::readReplacing(HashCache& cache, const char* text,
                                                     std::size_t size, std::size_t capacity,
                                                     const MappedFile* mapping) {
    cache.clear();
    if (std::optional<HashCache::LoadReport> report = readInStretches(cache, text, size, mapping))
        return *report;
    cache.clear();
    try {
        return HashCacheReader(cache).read(text, size, capacity);
    } catch (const simdjson::simdjson_error& error) {
        // simdjson throws its own error where one of its results is used as the value it holds;
        // the reader's callers are promised JsonDecodingError for any text.
        cache.clear();
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "document", error.what());
    } catch (...) {
        cache.clear();
        throw;
    }
}

HashCache::LoadReport HashCache::loadJson(std::string& text) {
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    const LoadReport report =
        HashCacheReader::readReplacing(*this, text.data(), text.size(), text.capacity());
    differsFromFile_ = true;
    return report;
}

HashCache::LoadReport HashCache::loadJsonFile(const std::string& path) {
    // Mapped rather than read: no copy and no zeroed pages; the stretch readers let their
    // stretches go once read, so that the file is never resident whole.
    const MappedFile file(path, simdjson::SIMDJSON_PADDING, MappedFile::Access::inStretches);
    const std::string_view bytes = file.bytes();
    const LoadReport report = HashCacheReader::readReplacing(
        *this, bytes.data(), bytes.size(), bytes.size() + simdjson::SIMDJSON_PADDING, &file);
    differsFromFile_ = true;
    return report;
}

} // namespace kelvane::duplicateindex

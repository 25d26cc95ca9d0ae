#include "DuplicateIndex/HashCache.h"
#include "DuplicateIndex/JsonStringUnescape.h"
#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/HugePageAllocator.h"
#include "Support/Json.h"

#include <fcntl.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::duplicateindex {

namespace ondemand = simdjson::ondemand;

/// Reads "hash-cache.json" with simdjson's on-demand parser. Strings are unescaped here rather
/// than by simdjson, which refuses the "\udcXX" escapes that stand for bytes that were not UTF-8.
class HashCacheReader {
public:
    /// Replaces the content of `cache` with the records of the document; on a failure the cache
    /// is left empty.
    static HashCache::LoadReport readReplacing(HashCache& cache, const char* text, std::size_t size,
                                               std::size_t capacity);

private:
    explicit HashCacheReader(HashCache& cache) : cache_(cache) {}

    HashCache::LoadReport read(const char* text, std::size_t size, std::size_t capacity);

    struct Record {
        HashCache::Entry entry;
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
    void readString(ondemand::value value, std::string& out, std::string_view what);
    template <typename Enum>
    Enum readKeyEnum(ondemand::value value, std::string_view name);
    void readRecord(ondemand::value value);
    void readKey(ondemand::value value, Record& record);
    void readIdentity(ondemand::value value, HashCache::Entry& entry);
    std::int64_t readInt64(ondemand::value value, std::string_view what);
    std::uint64_t readUInt64(ondemand::value value, std::string_view what);
    double readDate(ondemand::value value, std::string_view what);
    void admit(Record& record);

    HashCache& cache_;
    HashCache::LoadReport report_;
    /// Reused from record to record so that only the path is allocated per record.
    Record record_;
    std::string path_ = "records";
    std::string scratch_;
    std::string canonical_;
    std::unordered_set<std::uint32_t> repeatedSlots_;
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
    const std::optional<Date> date = Date::fromISO8601(scratch_);
    if (!date)
        fail(std::string(what) + ": \"" + scratch_ + "\" is not an ISO 8601 date");
    return date->secondsSinceReferenceDate();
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
            readString(field, entry.path, name);
            seen |= path;
        } else if (name == "sizeInBytes") {
            entry.sizeInBytes = readInt64(field, name);
            seen |= size;
        } else if (name == "modifiedAtNanoseconds") {
            if (!field.is_null()) {
                entry.modifiedAtNanoseconds = readInt64(field, name);
                entry.hasModifiedAt = true;
            }
        } else if (name == "fileIdentity") {
            if (!field.is_null())
                readIdentity(field, entry);
        } else if (name == "volumeIdentifier") {
            if (!field.is_null()) {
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

void HashCacheReader::readRecord(ondemand::value value) {
    ondemand::object object;
    check(value.get_object().get(object), "record");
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
    admit(record);
}

void HashCacheReader::admit(Record& record) {
    ++report_.loaded;
    HashCache::Entry& entry = record.entry;
    canonical_.clear();
    std::optional<std::string_view> volume;
    if (record.volume)
        volume = *record.volume;
    HashCache::appendId(canonical_, entry, volume, record.algorithm, record.policy);
    DuplicateHashCacheKey contentKey;
    contentKey.scope = entry.scope;
    contentKey.sizeInBytes = entry.sizeInBytes;
    contentKey.hashAlgorithmVersion.rawValue = record.algorithm;
    contentKey.policyVersion.rawValue = record.policy;
    if (canonical_ != record.id ||
        !DuplicateIndexValidator::hasValidContent(record.algorithmName, record.digest, contentKey,
                                                  entry.bytesHashed)) {
        ++report_.rejected;
        return;
    }
    entry.hasVolume = record.volume.has_value();
    if (record.volume)
        entry.volume = cache_.volumes_.intern(*record.volume);
    entry.algorithm = static_cast<std::uint16_t>(cache_.versions_.intern(record.algorithm));
    entry.policy = static_cast<std::uint16_t>(cache_.versions_.intern(record.policy));
    entry.digest = HashCache::digestOf(record.digest);
    entry.isAlive = true;
    const std::optional<std::uint32_t> existing = cache_.findSameKey(entry);
    if (!existing) {
        cache_.insert(std::move(entry));
        return;
    }
    ++report_.duplicates;
    repeatedSlots_.insert(*existing);
    HashCache::Entry& kept = cache_.entries_[*existing];
    const bool isFresher =
        entry.lastValidatedAt > kept.lastValidatedAt ||
        (entry.lastValidatedAt == kept.lastValidatedAt && entry.createdAt > kept.createdAt);
    if (isFresher)
        kept = std::move(entry);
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
                ondemand::value record;
                check(element.get(record), "record");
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

HashCache::LoadReport HashCacheReader::readReplacing(HashCache& cache, const char* text,
                                                     std::size_t size, std::size_t capacity) {
    cache.clear();
    try {
        return HashCacheReader(cache).read(text, size, capacity);
    } catch (...) {
        cache.clear();
        throw;
    }
}

HashCache::LoadReport HashCache::load(std::string& text) {
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    return HashCacheReader::readReplacing(*this, text.data(), text.size(), text.capacity());
}

HashCache::LoadReport HashCache::loadFile(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0)
        throw FileSystemError("open", path, errno);
    const auto size = static_cast<std::size_t>(info.st_size);
    HugePageString text;
    text.resize(size + simdjson::SIMDJSON_PADDING);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.get(), text.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw FileSystemError("read", path, got < 0 ? errno : EIO);
        done += static_cast<std::size_t>(got);
    }
    return HashCacheReader::readReplacing(*this, text.data(), size, text.size());
}

} // namespace kelvane::duplicateindex

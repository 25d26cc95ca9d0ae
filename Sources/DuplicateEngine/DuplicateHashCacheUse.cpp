#include "DuplicateEngine/DuplicateHashCacheUse.h"

#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateEngine/FreeOnPool.h"
#include "DuplicateEngine/StableSort.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace kelvane::duplicateengine {

namespace {

using duplicateindex::DuplicateFileMetadata;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateIndexMetadataError;
using duplicateindex::DuplicateStaleReason;

/// Below this many hits or records per task, the checks are made or the records built on the
/// calling thread.
constexpr std::size_t minimumChecksPerTask = 256;

/// How many pool tasks share `count` items: none with too few to be worth them. The work shared
/// is not hashing (status checks, keys and records), so it may take every core, not only the
/// scan's hash workers.
std::size_t taskCountFor(std::size_t count, const TaskPool* pool) {
    return pool ? std::min(duplicateindex::usableCores(), count / minimumChecksPerTask) : 0;
}

/// Runs `work(task)` for each of `taskCount` tasks on the pool, and `meanwhile()` on this thread,
/// and waits for all of them. A task the pool dropped unrun (it is shutting down) is run here
/// instead, so that no share of the work is left undone; a task's error is passed on.
template <typename Work, typename Meanwhile = void (*)()>
void runOnPoolTasks(
    TaskPool& pool, std::size_t taskCount, const Work& work, const Meanwhile& meanwhile = [] {}) {
    std::vector<TaskHandle<void>> tasks;
    tasks.reserve(taskCount);
    // Tells a task the pool dropped from one whose own work was cancelled.
    std::vector<std::uint8_t> began(taskCount, 0);
    const auto waitForAll = [&] {
        for (const TaskHandle<void>& task : tasks)
            task.wait();
    };
    try {
        for (std::size_t task = 0; task < taskCount; ++task)
            tasks.push_back(pool.submit([&work, &began, task](std::stop_token) {
                began[task] = 1;
                work(task);
            }));
        meanwhile();
    } catch (...) {
        waitForAll();
        throw;
    }
    waitForAll();
    for (std::size_t task = 0; task < taskCount; ++task) {
        try {
            tasks[task].value();
        } catch (const CancellationError&) {
            if (began[task] != 0)
                throw;
            work(task);
        }
    }
}

/// Calls `work(task, first, end)` for consecutive stretches of `count` items, which up to one pool
/// task per core take in turn while any is left, when there are enough items to be worth the
/// tasks; else once on this thread with (0, 0, count). Runs `meanwhile()` on this thread and
/// returns when all are done. A task slowed down (a folder the kernel no longer caches, a core
/// shared with another program) leaves the stretches after its own to the others instead of
/// holding them all up.
template <typename Work, typename Meanwhile = void (*)()>
void forEachStretch(
    std::size_t count, TaskPool* pool, const Work& work, const Meanwhile& meanwhile = [] {}) {
    const std::size_t taskCount = taskCountFor(count, pool);
    if (taskCount < 2) {
        meanwhile();
        work(std::size_t{0}, std::size_t{0}, count);
        return;
    }
    std::atomic<std::size_t> next{0};
    runOnPoolTasks(
        *pool, taskCount,
        [&](std::size_t task) {
            for (std::size_t first = next.fetch_add(minimumChecksPerTask); first < count;
                 first = next.fetch_add(minimumChecksPerTask))
                work(task, first, std::min(count, first + minimumChecksPerTask));
        },
        meanwhile);
}

/// The exact modification time when the record has it, else its date rounded to the nanosecond.
std::optional<std::int64_t> modifiedAtNanoseconds(const DuplicateFileRecord& record) {
    return record.modifiedAtNanoseconds
               ? record.modifiedAtNanoseconds.optional()
               : DuplicateFileMetadata::nanosecondsSince1970(record.modifiedAt);
}

DuplicateStaleReason unreadableReason(const std::exception& error) {
    const auto* metadataError = dynamic_cast<const DuplicateIndexMetadataError*>(&error);
    if (metadataError && metadataError->kind() == DuplicateIndexMetadataError::Kind::statFailed &&
        metadataError->code() == ENOENT)
        return DuplicateStaleReason::pathMissing;
    return DuplicateStaleReason::unreadableFile;
}

/// Takes the hit's texts; its numbers stay.
DuplicateHashOutput outputFromCache(DuplicateFileRecord record,
                                    duplicateindex::DuplicateHashScope keyScope,
                                    duplicateindex::DuplicateHashCacheHit& cached) {
    const DuplicateHashScope scope = keyScope == duplicateindex::DuplicateHashScope::full
                                         ? DuplicateHashScope::full
                                         : DuplicateHashScope::partial;
    return {std::move(record),
            {std::move(cached.hashAlgorithmName), scope, std::move(cached.hexDigest),
             cached.bytesHashed}};
}

/// The fields of a key that a current status gives whatever the file: a trusted hit's key has
/// them, so a hit whose status matches needs no key built to compare.
struct ExpectedKeyFields {
    duplicateindex::DuplicateHashScope scope;
    duplicateindex::DuplicateHashAlgorithmVersion algorithm;

    ExpectedKeyFields(DuplicateHashPhase phase, std::int64_t partialChunkSize)
        : scope(phase == DuplicateHashPhase::full ? duplicateindex::DuplicateHashScope::full
                                                  : duplicateindex::DuplicateHashScope::partial),
          algorithm(hashAlgorithmVersion(phase, partialChunkSize)) {}
    ExpectedKeyFields(DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration)
        : ExpectedKeyFields(phase, configuration.partialChunkSizeBytes) {}
};

/// Sets the fields of a compact key or a probe that the record gives as they are: its size,
/// modification time and identity, and that it has a volume.
template <typename Compact>
void setFileFields(const DuplicateFileRecord& record, Compact& compact) {
    compact.sizeInBytes = record.sizeInBytes;
    const std::optional<std::int64_t> modifiedAt = modifiedAtNanoseconds(record);
    compact.hasModifiedAt = modifiedAt.has_value();
    compact.modifiedAtNanoseconds = modifiedAt.value_or(0);
    compact.hasIdentity = true;
    compact.device = record.identity.device;
    compact.inode = record.identity.inode;
    compact.hasVolume = true;
}

/// The key DuplicateHashCacheKey::fromMetadata makes from the record's hashCacheMetadata, in
/// the compact form of a new hash's entry, its texts numbered by one thread's `numbers`: the
/// version texts once, the volume's again only when the device changes, so that no key with texts
/// of its own is made per entry.
class CompactKeyMaker {
public:
    using Entry = duplicateindex::DuplicateHashCacheEntries::Entry;
    using TextNumbers = duplicateindex::DuplicateHashCacheEntries::TextNumbers;

    CompactKeyMaker(const ExpectedKeyFields& expected, TextNumbers& numbers)
        : scope_(expected.scope), numbers_(numbers),
          algorithm_(numbers(expected.algorithm.rawValue)),
          policy_(numbers(duplicateindex::DuplicatePolicyVersion::current.rawValue)),
          hasVersions_(!expected.algorithm.rawValue.empty() &&
                       !duplicateindex::DuplicatePolicyVersion::current.rawValue.empty()) {}

    /// Whether the keys' version texts are both non-empty.
    bool hasVersions() const { return hasVersions_; }

    Entry keyOf(const DuplicateFileRecord& record) {
        Entry entry;
        const std::string_view path = record.path.view();
        entry.path =
            record.hasStandardPath() ? record.path : SharedText(standardizedFilePath(path));
        entry.scope = scope_;
        entry.confidence = DuplicateHashCacheKey::deriveConfidence(true, true);
        setFileFields(record, entry);
        entry.volume = volumeNumber(record.identity.device);
        entry.algorithm = algorithm_;
        entry.policy = policy_;
        return entry;
    }

private:
    std::uint16_t volumeNumber(std::uint64_t device) {
        if (!hasVolume_ || volumeDevice_ != device) {
            volume_ = numbers_(DuplicateFileMetadata::makeVolumeIdentifier(device));
            volumeDevice_ = device;
            hasVolume_ = true;
        }
        return volume_;
    }

    duplicateindex::DuplicateHashScope scope_;
    TextNumbers& numbers_;
    std::uint16_t algorithm_;
    std::uint16_t policy_;
    bool hasVersions_;
    /// The number of the last device's volume.
    bool hasVolume_ = false;
    std::uint64_t volumeDevice_ = 0;
    std::uint16_t volume_ = 0;
};

/// The lstat of standardised paths taken in path order: each run of paths in one folder is
/// examined relative to that folder, opened once, which spares the kernel the walk down every
/// path. Where the folder cannot be opened, the path is examined whole.
class FolderWiseStatus {
public:
    FolderWiseStatus() = default;
    FolderWiseStatus(const FolderWiseStatus&) = delete;
    FolderWiseStatus& operator=(const FolderWiseStatus&) = delete;
    ~FolderWiseStatus() { closeFolder(); }

    /// `path` is standardised and absolute.
    bool read(const SharedText& path, struct stat& info) {
        const std::string_view text = path.view();
        const std::size_t slash = text.rfind('/');
        const std::string_view folder = text.substr(0, std::max<std::size_t>(slash, 1));
        if (folder != folder_) {
            closeFolder();
            folder_ = folder;
            folderDescriptor_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (folderDescriptor_ < 0)
            return ::lstat(path.c_str(), &info) == 0;
        // The name ends the path, so it is followed by the path's NUL.
        return ::fstatat(folderDescriptor_, path.c_str() + slash + 1, &info, AT_SYMLINK_NOFOLLOW) ==
               0;
    }

private:
    void closeFolder() {
        if (folderDescriptor_ >= 0)
            ::close(folderDescriptor_);
        folderDescriptor_ = -1;
    }

    std::string folder_;
    int folderDescriptor_ = -1;
};

/// True when the record, as the scan's walk found the file, gives exactly the probe's key: a
/// hit under that key is then trusted without examining the file again. The probe was made
/// with the expected scope and versions, and its volume from its device.
bool recordGivesProbe(const DuplicateFileRecord& record,
                      const duplicateindex::DuplicateHashCacheProbes::Probe& probe) {
    // The probe's path is standardised: a record path equal to it is too.
    const std::optional<std::int64_t> modifiedAt = modifiedAtNanoseconds(record);
    return record.path.view() == probe.path && probe.sizeInBytes == record.sizeInBytes &&
           probe.hasModifiedAt && modifiedAt == probe.modifiedAtNanoseconds && probe.hasIdentity &&
           probe.hasVolume && probe.device == record.identity.device &&
           probe.inode == record.identity.inode;
}

/// True when the file at the record's path is still the regular file the record describes, to
/// the nanosecond of its modification time: its key would be the record's.
bool statusStillMatches(const DuplicateFileRecord& record, FolderWiseStatus& status) {
    struct stat info {};
    if (!record.hasStandardPath() || !status.read(record.path, info) || !S_ISREG(info.st_mode))
        return false;
    const std::int64_t modifiedAt =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return record.sizeInBytes == info.st_size && modifiedAtNanoseconds(record) == modifiedAt &&
           record.identity.device == static_cast<std::uint64_t>(info.st_dev) &&
           record.identity.inode == static_cast<std::uint64_t>(info.st_ino);
}

/// Each eligible record's cache probe, made once (many on pool tasks): one probe per record, in
/// path order, records that share a path sharing the probe of the first of them. A probe refers
/// to its record's path, which the walk gave standardised; only another path is standardised
/// into a text of its own.
class EligibleProbes {
public:
    using Probe = duplicateindex::DuplicateHashCacheProbes::Probe;

    EligibleProbes(const std::vector<DuplicateFileRecord>& eligible,
                   const ExpectedKeyFields& expected, TaskPool* pool)
        : probes_(expected.scope, expected.algorithm,
                  duplicateindex::DuplicatePolicyVersion::current),
          positions_(eligible.size()), firstPositions_(eligible.size()) {
        std::vector<char> sharesPath(eligible.size(), 0);
        std::vector<Probe>& probes = probes_.probes();
        const std::vector<std::uint32_t> order =
            pathOrder(eligible, sharesPath, pool, [&] { probes.resize(eligible.size()); });
        for (std::size_t position = 0; position < order.size(); ++position) {
            positions_[order[position]] = position;
            firstPositions_[position] =
                sharesPath[position] != 0 ? firstPositions_[position - 1] : position;
        }
        const std::vector<std::uint16_t> volumes = volumeNumbers(eligible, order);
        standardizedPaths_.resize(std::max<std::size_t>(1, taskCountFor(order.size(), pool)));
        forEachStretch(
            order.size(), pool, [&](std::size_t task, std::size_t first, std::size_t end) {
                for (std::size_t position = first; position < end; ++position)
                    if (firstPositions_[position] == position)
                        probes[position] = probeOf(eligible[order[position]], volumes[position],
                                                   standardizedPaths_[task]);
            });
        for (std::size_t position = 0; position < order.size(); ++position)
            if (firstPositions_[position] != position)
                probes[position] = probes[firstPositions_[position]];
    }

    const duplicateindex::DuplicateHashCacheProbes& probes() const { return probes_; }
    /// Where the record's probe stands in `probes`.
    std::size_t requestPosition(std::size_t index) const { return positions_[index]; }
    const Probe& probe(std::size_t index) const { return probes_[keyNumber(index)]; }
    DuplicateHashCacheKey key(std::size_t index) const { return probes_.key(keyNumber(index)); }
    /// The same for records that share a probe.
    std::size_t keyNumber(std::size_t index) const { return firstPositions_[positions_[index]]; }
    std::size_t distinctKeyCount() const { return probes_.size(); }

private:
    /// The records' stable path order, and in `sharesPath` whether each position's path is the
    /// one before it; runs `meanwhile()` on this thread. Records already in path order, as a
    /// hash run hands them over, are only compared with their neighbours, on the pool's tasks.
    static std::vector<std::uint32_t> pathOrder(const std::vector<DuplicateFileRecord>& eligible,
                                                std::vector<char>& sharesPath, TaskPool* pool,
                                                const std::function<void()>& meanwhile) {
        std::atomic<bool> sorted{true};
        forEachStretch(
            eligible.size(), pool,
            [&](std::size_t, std::size_t first, std::size_t end) {
                for (std::size_t index = std::max<std::size_t>(first, 1); index < end; ++index) {
                    const int order =
                        eligible[index - 1].path.view().compare(eligible[index].path.view());
                    if (order > 0) {
                        sorted = false;
                        return;
                    }
                    sharesPath[index] = order == 0;
                }
            },
            meanwhile);
        std::vector<std::uint32_t> order(eligible.size());
        if (sorted) {
            std::iota(order.begin(), order.end(), std::uint32_t{0});
            return order;
        }
        order = stableTextOrder(
            eligible, [](const DuplicateFileRecord& record) { return record.path.view(); });
        for (std::size_t position = 1; position < order.size(); ++position)
            sharesPath[position] =
                eligible[order[position - 1]].path == eligible[order[position]].path;
        return order;
    }

    /// The volume of each record in path order, numbered on this thread: a scan meets few.
    std::vector<std::uint16_t> volumeNumbers(const std::vector<DuplicateFileRecord>& eligible,
                                             const std::vector<std::uint32_t>& order) {
        std::vector<std::uint16_t> volumes(order.size());
        std::optional<std::pair<std::uint64_t, std::uint16_t>> last;
        for (std::size_t position = 0; position < order.size(); ++position) {
            const std::uint64_t device = eligible[order[position]].identity.device;
            if (!last || last->first != device)
                last.emplace(device, probes_.volumeNumber(
                                         DuplicateFileMetadata::makeVolumeIdentifier(device)));
            volumes[position] = last->second;
        }
        return volumes;
    }

    /// The fields of CompactKeyMaker::keyOf, the texts as they are.
    static Probe probeOf(const DuplicateFileRecord& record, std::uint16_t volume,
                         std::deque<std::string>& standardizedPaths) {
        Probe probe;
        probe.path = record.path.view();
        if (record.hasStandardPath())
            probe.sharedPath = &record.path;
        else
            probe.path = standardizedPaths.emplace_back(standardizedFilePath(probe.path));
        probe.pathHash = std::hash<std::string_view>{}(probe.path);
        setFileFields(record, probe);
        probe.volume = volume;
        return probe;
    }

    duplicateindex::DuplicateHashCacheProbes probes_;
    std::vector<std::size_t> positions_;
    std::vector<std::size_t> firstPositions_;
    /// The paths that were not standardised, by the task that standardised them.
    std::vector<std::deque<std::string>> standardizedPaths_;
};

std::string rejectionSummary(const std::map<DuplicateStaleReason, std::int64_t>& rejections,
                             std::int64_t& total) {
    std::map<std::string, std::int64_t> byRawValue;
    for (const auto& [reason, count] : rejections) {
        byRawValue[std::string(rawValue(reason))] += count;
        total += count;
    }
    std::string text;
    for (const auto& [reason, count] : byRawValue) {
        if (!text.empty())
            text += '|';
        text += reason + "=" + decimal(count);
    }
    return text;
}

/// Moves each trusted record, with its hit's texts, to the outputs and every other one (or the
/// file as it is now, for a stale hit) to the queue, both in record order.
void moveToOutputsAndQueue(std::vector<DuplicateFileRecord>& eligible,
                           const std::vector<char>& isTrusted,
                           const std::vector<duplicateindex::DuplicateHashCacheHit*>& hits,
                           std::unordered_map<std::size_t, DuplicateFileRecord>& rehashedAs,
                           duplicateindex::DuplicateHashScope scope, TaskPool* pool,
                           CacheStepResult& result) {
    // Where each record goes among the outputs, or among the queue.
    std::vector<std::uint32_t> destinations(eligible.size());
    std::uint32_t outputs = 0;
    std::uint32_t queued = 0;
    for (std::size_t index = 0; index < eligible.size(); ++index)
        destinations[index] = isTrusted[index] != 0 ? outputs++ : queued++;
    result.cacheHitOutputs.resize(outputs);
    result.queue.resize(queued);
    forEachStretch(eligible.size(), pool, [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index) {
            if (isTrusted[index] != 0) {
                result.cacheHitOutputs[destinations[index]] =
                    outputFromCache(std::move(eligible[index]), scope, *hits[index]);
                continue;
            }
            const auto rehashed = rehashedAs.find(index);
            result.queue[destinations[index]] =
                std::move(rehashed == rehashedAs.end() ? eligible[index] : rehashed->second);
        }
    });
}

} // namespace

DuplicateFileMetadata hashCacheMetadata(const DuplicateFileRecord& record) {
    return DuplicateFileMetadata::make(
        record.path, record.name, record.sizeInBytes, record.allocatedSizeInBytes,
        modifiedAtNanoseconds(record),
        duplicateindex::DuplicateFileIdentitySnapshot{record.identity.device,
                                                      record.identity.inode},
        DuplicateFileMetadata::makeVolumeIdentifier(record.identity.device), record.hardLinkCount);
}

std::optional<DuplicateFileRecord> recordFromMetadata(const DuplicateFileMetadata& metadata) {
    if (!metadata.fileIdentity)
        return std::nullopt;
    std::optional<Date> modifiedAt;
    if (metadata.modifiedAtNanoseconds) {
        const std::int64_t quotient = *metadata.modifiedAtNanoseconds / 1'000'000'000;
        const std::int64_t remainder = *metadata.modifiedAtNanoseconds % 1'000'000'000;
        modifiedAt = Date::fromSecondsSince1970(static_cast<double>(remainder) / 1e9 +
                                                static_cast<double>(quotient));
    }
    return DuplicateFileRecord(metadata.path, metadata.path, metadata.name, metadata.sizeInBytes,
                               {metadata.fileIdentity->device, metadata.fileIdentity->inode},
                               metadata.hardLinkCount, modifiedAt, metadata.allocatedSizeInBytes,
                               metadata.volumeIdentifier, std::nullopt,
                               metadata.modifiedAtNanoseconds);
}

CacheHitRevalidationResult revalidateCacheHit(const DuplicateFileRecord& record,
                                              const DuplicateHashCacheKey& key,
                                              DuplicateHashPhase phase,
                                              std::int64_t partialChunkSize) {
    DuplicateFileMetadata metadata;
    try {
        metadata = DuplicateFileMetadata::read(record.path);
    } catch (const std::exception& error) {
        return {CacheHitRevalidationResult::Stale{{unreadableReason(error)}, record}};
    }
    const DuplicateFileRecord current = recordFromMetadata(metadata).value_or(record);
    const DuplicateHashCacheKey currentKey =
        makeHashCacheKey(hashCacheMetadata(current), phase, partialChunkSize);
    if (currentKey == key)
        return {CacheHitRevalidationResult::Valid{record}};
    auto reasons = DuplicateHashCacheKey::staleReasons(key, currentKey);
    if (reasons.empty())
        reasons.push_back(DuplicateStaleReason::corruptCache);
    return {CacheHitRevalidationResult::Stale{std::move(reasons), current}};
}

CacheStepResult applyHashCache(std::vector<DuplicateFileRecord> eligible, DuplicateHashPhase phase,
                               const DuplicateScanConfiguration& configuration,
                               duplicateindex::DuplicateIndexStoreType& store,
                               DuplicateScanEventProducer& events, TaskPool* pool) {
    const ExpectedKeyFields expected(phase, configuration);
    EligibleProbes keys(eligible, expected, pool);
    duplicateindex::DuplicateHashCacheHitsResult lookup =
        store.lookupHashCacheProbes(keys.probes());
    using Hit = duplicateindex::DuplicateHashCacheHit*;
    std::vector<Hit> hits(eligible.size(), nullptr);
    forEachStretch(eligible.size(), pool, [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index) {
            const std::size_t position = keys.requestPosition(index);
            if (position < lookup.hits.size() && lookup.hits[position])
                hits[index] = &*lookup.hits[position];
        }
    });
    std::vector<std::size_t> hitIndices;
    for (std::size_t index = 0; index < eligible.size(); ++index)
        if (hits[index])
            hitIndices.push_back(index);
    CacheStepResult result;
    result.cacheHitOutputs.resize(hitIndices.size());
    // Each hit is judged here, in order: on the walk's status when it gives the hit's key, else
    // on the file's status now. The records then go to their outputs or the queue on the pool's
    // tasks, each moved once.
    std::vector<std::size_t> trustedIndices;
    trustedIndices.reserve(hitIndices.size());
    std::vector<char> isTrusted(eligible.size(), 0);
    std::unordered_map<std::size_t, DuplicateFileRecord> rehashedAs;
    auto stales = std::move(lookup.stales);
    std::map<DuplicateStaleReason, std::int64_t> rejections;
    for (const std::size_t index : hitIndices) {
        const DuplicateFileRecord& record = eligible[index];
        if (recordGivesProbe(record, keys.probe(index))) {
            isTrusted[index] = 1;
            trustedIndices.push_back(index);
            continue;
        }
        auto check =
            revalidateCacheHit(record, keys.key(index), phase, configuration.partialChunkSizeBytes);
        // A valid hit's record is the eligible one.
        if (std::holds_alternative<CacheHitRevalidationResult::Valid>(check.value)) {
            isTrusted[index] = 1;
            trustedIndices.push_back(index);
            continue;
        }
        auto& stale = std::get<CacheHitRevalidationResult::Stale>(check.value);
        const DuplicateHashCacheKey key = keys.key(index);
        const auto known = stales.find(key);
        stales[key] = mergeStaleReasons(known == stales.end() ? std::vector<DuplicateStaleReason>{}
                                                              : known->second,
                                        stale.reasons);
        for (const DuplicateStaleReason reason : stale.reasons)
            ++rejections[reason];
        rehashedAs.emplace(index, std::move(stale.recordForHash));
    }
    moveToOutputsAndQueue(eligible, isTrusted, hits, rehashedAs, expected.scope, pool, result);
    // Records that share a key trusted it once: the first of them counts it and takes its record.
    // Each trusted record's output stands at its place among them.
    std::vector<std::size_t> countedTrusted;
    countedTrusted.reserve(trustedIndices.size());
    std::vector<bool> keyCounted(keys.distinctKeyCount(), false);
    for (std::size_t trusted = 0; trusted < trustedIndices.size(); ++trusted) {
        const std::size_t index = trustedIndices[trusted];
        if (keyCounted[keys.keyNumber(index)])
            continue;
        keyCounted[keys.keyNumber(index)] = true;
        countedTrusted.push_back(trusted);
    }
    // Once counted, each trusted record is made again at its path; a key is its path's alone.
    std::vector<HashRecordsByPath::ServedHit> served(countedTrusted.size());
    std::atomic<std::uint64_t> bytesAvoided = 0;
    forEachStretch(served.size(), pool, [&](std::size_t, std::size_t first, std::size_t end) {
        std::uint64_t bytes = 0;
        for (std::size_t at = first; at < end; ++at) {
            const std::size_t trusted = countedTrusted[at];
            const Hit hit = hits[trustedIndices[trusted]];
            bytes += hit->bytesHashed;
            served[at] = {keys.keyNumber(trustedIndices[trusted]), &result.cacheHitOutputs[trusted],
                          hit->createdAt, hit->lastValidatedAt};
        }
        bytesAvoided += bytes;
    });
    const std::size_t trustedCount = countedTrusted.size();
    recordLookupTelemetry(static_cast<std::int64_t>(trustedCount), bytesAvoided,
                          static_cast<std::int64_t>(lookup.missCount),
                          static_cast<std::int64_t>(stales.size()), phase, result.telemetry);

    const std::string phaseName(rawValue(phase));
    configuration.logger.debug(
        "hash cache lookup completed",
        {{"phase", phaseName},
         {"hits", decimal(static_cast<std::int64_t>(trustedCount))},
         {"misses", decimal(static_cast<std::int64_t>(lookup.missCount))},
         {"stales", decimal(static_cast<std::int64_t>(stales.size()))},
         {"queuedForHash", decimal(static_cast<std::int64_t>(result.queue.size()))},
         {"bytesAvoided", std::to_string(result.telemetry.bytesAvoided)}});
    if (!rejections.empty()) {
        std::int64_t rejected = 0;
        const std::string reasons = rejectionSummary(rejections, rejected);
        configuration.logger.debug(
            "hash cache hits rejected by fresh metadata",
            {{"phase", phaseName}, {"rejectedHits", decimal(rejected)}, {"reasons", reasons}});
    }
    if (lookup.held)
        result.hashRecordsByPath.assignHeldHits(std::move(lookup.held), keys.probes(), served);
    else
        result.hashRecordsByPath.assignCachedHits(keys.probes(), served);
    if (!result.cacheHitOutputs.empty()) {
        const auto count = static_cast<std::int64_t>(eligible.size());
        events.send(DuplicateScanEvent{DuplicateScanEvent::StageProgress{
            {phase == DuplicateHashPhase::partial ? DuplicateScanStage::partialHashing
                                                  : DuplicateScanStage::fullHashing,
             count, count, 0, static_cast<std::int64_t>(result.cacheHitOutputs.size())}}});
    }
    // The records a run has moved on still hold their other members.
    if (pool) {
        freeOnPool(*pool, eligible);
        freeOnPool(*pool, lookup.hits);
    }
    return result;
}

void appendNewHashCacheEntries(const std::vector<const DuplicateHashOutput*>& newOutputs,
                               DuplicateHashPhase phase,
                               const DuplicateScanConfiguration& configuration, TaskPool* pool,
                               duplicateindex::DuplicateHashCacheEntries& entries) {
    appendNewHashCacheEntries(newOutputs, phase, configuration.partialChunkSizeBytes, pool,
                              entries);
}

/// How many records ahead a loop over records' paths has their texts fetched: each is
/// in memory of its own, seldom in the processor's caches.
constexpr std::size_t pathPrefetchDistance = 8;

void appendNewHashCacheEntries(const std::vector<const DuplicateHashOutput*>& newOutputs,
                               DuplicateHashPhase phase, std::int64_t partialChunkSize,
                               TaskPool* pool, duplicateindex::DuplicateHashCacheEntries& entries) {
    const std::size_t first = entries.size();
    entries.grow(newOutputs.size());
    const ExpectedKeyFields expected(phase, partialChunkSize);
    forEachStretch(newOutputs.size(), pool, [&](std::size_t, std::size_t begin, std::size_t end) {
        duplicateindex::DuplicateHashCacheEntries::TextNumbers numbers(entries);
        CompactKeyMaker keys(expected, numbers);
        // One hit filled again for every entry: its texts keep their room, so that the entries,
        // made beside the hashers, do not allocate for them. A stretch's entries are made within
        // a moment: they share its date.
        duplicateindex::DuplicateHashCacheHit hit;
        hit.createdAt = hit.lastValidatedAt = Date::now();
        for (std::size_t index = begin; index < end; ++index) {
            if (index + pathPrefetchDistance < end)
                newOutputs[index + pathPrefetchDistance]->record.path.prefetchForCopy();
            const DuplicateHashOutput& output = *newOutputs[index];
            hit.hashAlgorithmName = output.hash.algorithm;
            hit.hexDigest = output.hash.hexDigest;
            hit.bytesHashed = output.hash.bytesHashed;
            entries.set(first + index, keys.keyOf(output.record), keys.hasVersions(), hit, numbers);
        }
    });
}

std::vector<const DuplicateHashOutput*>
outputsStillKeyed(const std::vector<DuplicateHashOutput>& outputs, TaskPool* pool) {
    std::vector<char> kept(outputs.size(), 0);
    forEachStretch(outputs.size(), pool, [&](std::size_t, std::size_t first, std::size_t end) {
        FolderWiseStatus status;
        for (std::size_t index = first; index < end; ++index)
            kept[index] = statusStillMatches(outputs[index].record, status) ? 1 : 0;
    });
    std::vector<const DuplicateHashOutput*> still;
    still.reserve(outputs.size());
    for (std::size_t index = 0; index < outputs.size(); ++index)
        if (kept[index] != 0)
            still.push_back(&outputs[index]);
    return still;
}

void saveNewHashCacheEntries(const duplicateindex::DuplicateHashCacheEntries& entries,
                             DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             duplicateindex::DuplicateIndexStoreType* store,
                             DuplicateCacheTelemetry& telemetry) {
    if (!store || entries.empty())
        return;
    try {
        store->saveHashCacheEntries(entries);
    } catch (const std::exception& error) {
        ++telemetry.cacheWriteFailures;
        configuration.logger.warn("hash cache save failed",
                                  {{"phase", std::string(rawValue(phase))},
                                   {"records", decimal(static_cast<std::int64_t>(entries.size()))},
                                   {"error", duplicateindex::unqualifiedTypeName(error)}});
    }
}

void addHashRecords(std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries,
                    std::size_t first, std::size_t count, HashRecordsByPath& hashRecordsByPath) {
    hashRecordsByPath.assignNewHashes(std::move(entries), first, count);
}

void storeNewHashRecords(const std::vector<DuplicateHashOutput>& newOutputs,
                         DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration,
                         duplicateindex::DuplicateIndexStoreType* store,
                         DuplicateCacheTelemetry& telemetry, HashRecordsByPath& hashRecordsByPath) {
    std::vector<const DuplicateHashOutput*> outputs;
    outputs.reserve(newOutputs.size());
    for (const DuplicateHashOutput& output : newOutputs)
        outputs.push_back(&output);
    auto entries = std::make_shared<duplicateindex::DuplicateHashCacheEntries>();
    appendNewHashCacheEntries(outputs, phase, configuration, nullptr, *entries);
    saveNewHashCacheEntries(*entries, phase, configuration, store, telemetry);
    const std::size_t count = entries->size();
    addHashRecords(std::move(entries), 0, count, hashRecordsByPath);
}

DeferredHashSave::DeferredHashSave(TaskPool& pool) : pool_(pool) {}

DeferredHashSave::~DeferredHashSave() {
    finish(nullptr, nullptr);
}

void DeferredHashSave::useStore(const DuplicateScanConfiguration& configuration,
                                duplicateindex::DuplicateIndexStoreType& store) {
    configuration_ = &configuration;
    store_ = &store;
}

DeferredHashSave::Records& DeferredHashSave::records() {
    if (!records_)
        records_ = std::make_shared<Records>();
    return *records_;
}

void DeferredHashSave::hold(std::vector<const DuplicateHashOutput*> newOutputs,
                            DuplicateHashPhase phase,
                            const DuplicateScanConfiguration& configuration,
                            duplicateindex::DuplicateIndexStoreType& store) {
    useStore(configuration, store);
    records().heldPhase = phase;
    held_ = Held{std::move(newOutputs), phase};
}

void DeferredHashSave::start(std::size_t laterCount) {
    if (!held_ || making_)
        return;
    making_ =
        pool_.submit([held = std::move(*held_), records = records_, storage = heldStorage_,
                      laterCount, configuration = configuration_, &pool = pool_](std::stop_token) {
            records->entries.reserve(held.newOutputs.size() + laterCount);
            appendNewHashCacheEntries(held.newOutputs, held.phase, *configuration, &pool,
                                      records->entries);
            records->heldCount = records->entries.size();
            std::vector<DuplicateHashOutput> freed;
            const std::lock_guard lock(storage->mutex);
            storage->made = true;
            freed.swap(storage->outputs);
        });
    held_.reset();
}

void DeferredHashSave::freeHeldOutputsOnceMade(std::vector<DuplicateHashOutput> outputs) {
    const std::lock_guard lock(heldStorage_->mutex);
    if (readsHeldOutputs() && !heldStorage_->made)
        heldStorage_->outputs = std::move(outputs);
}

void DeferredHashSave::waitForHeld() {
    start(0);
    if (!making_)
        return;
    try {
        making_->value();
    } catch (...) {
        // The pool shut down before the records were made.
        ++records_->telemetry.cacheWriteFailures;
        records_->heldPhase.reset();
        records_->entries.clear();
    }
    making_.reset();
}

void DeferredHashSave::add(const std::vector<const DuplicateHashOutput*>& newOutputs,
                           DuplicateHashPhase phase,
                           const DuplicateScanConfiguration& configuration,
                           duplicateindex::DuplicateIndexStoreType& store) {
    useStore(configuration, store);
    waitForHeld();
    Records& made = records();
    made.addedPhase = phase;
    appendNewHashCacheEntries(newOutputs, phase, configuration, &pool_, made.entries);
}

void DeferredHashSave::saveRecords(Records& records,
                                   const DuplicateScanConfiguration& configuration,
                                   duplicateindex::DuplicateIndexStoreType& store) {
    try {
        if (!records.entries.empty())
            store.saveHashCacheEntries(records.entries);
    } catch (const std::exception& error) {
        const std::size_t heldCount = records.heldCount;
        const std::size_t addedCount = records.entries.size() - heldCount;
        for (const auto& [phase, count] :
             {std::pair(records.heldPhase, heldCount), std::pair(records.addedPhase, addedCount)}) {
            if (!phase || count == 0)
                continue;
            ++records.telemetry.cacheWriteFailures;
            configuration.logger.warn("hash cache save failed",
                                      {{"phase", std::string(rawValue(*phase))},
                                       {"records", decimal(static_cast<std::int64_t>(count))},
                                       {"error", duplicateindex::unqualifiedTypeName(error)}});
        }
    }
}

void DeferredHashSave::save() {
    if (saving_ || !records_)
        return;
    waitForHeld();
    saving_ = pool_.submit([records = records_, configuration = configuration_, store = store_](
                               std::stop_token) { saveRecords(*records, *configuration, *store); });
}

DuplicateCacheTelemetry DeferredHashSave::finish(HashRecordsByPath* heldRecords,
                                                 HashRecordsByPath* addedRecords) {
    save();
    if (!saving_)
        return {};
    const std::shared_ptr<Records> records = std::exchange(records_, nullptr);
    try {
        saving_->value();
    } catch (...) {
        // The pool shut down before the save ran.
        records->telemetry.cacheWriteFailures += static_cast<std::int64_t>(
            (records->heldCount > 0) + (records->entries.size() > records->heldCount));
    }
    saving_.reset();
    addRecords(records, heldRecords, addedRecords);
    return records->telemetry;
}

void DeferredHashSave::handOutRecords(HashRecordsByPath& heldRecords,
                                      HashRecordsByPath& addedRecords) {
    save();
    // The save only reads the entries.
    if (records_)
        addRecords(records_, &heldRecords, &addedRecords);
}

void DeferredHashSave::addRecords(const std::shared_ptr<const Records>& records,
                                  HashRecordsByPath* heldRecords, HashRecordsByPath* addedRecords) {
    // The records keep the entries, which the save may still be reading, where they are.
    const std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries(
        records, &records->entries);
    const std::size_t heldCount = std::min(records->heldCount, entries->size());
    if (heldRecords)
        addHashRecords(entries, 0, heldCount, *heldRecords);
    if (addedRecords)
        addHashRecords(entries, heldCount, entries->size() - heldCount, *addedRecords);
}

} // namespace kelvane::duplicateengine

// kelvane-duplicate-index-bench [--records N] [--keep FOLDER]
// kelvane-duplicate-index-bench --load FOLDER
// Writes a hash cache of N records (default 250,000) with a store whose cap holds them all, then
// times a new store's first-use load, a lookup of every record and a save of 1,000 more.
// Without --keep the index lives in a temporary folder removed at the end; with it, in FOLDER,
// which is left in place so that a script can time other readers of the same file.
// With --load, times only the first-use load of the duplicate index folder FOLDER as it is (its
// stored sessions and hash cache, as a warm scan finds them); the load writes nothing there
// unless a file is unreadable or retention drops a session.

#include "BenchmarkProgram.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::duplicateindex;

namespace {

constexpr std::size_t newRecordCount = 1'000;

/// Bytes the allocator has handed out and not taken back: what live objects hold, unlike the
/// resident size, which keeps pages the allocator has not returned to the system.
std::size_t heapBytesInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::string hexDigest(std::size_t seed) {
    std::string digest = fmt::format("{:016x}", seed * 0x9E3779B97F4A7C15ULL);
    while (digest.size() < 64)
        digest += digest;
    return digest.substr(0, 64);
}

/// About 80 bytes, spread over folders like a home directory's documents.
std::string pathOf(std::size_t index) {
    return fmt::format("/home/benchmark/Documents/Projects/kelvane-sample/folder-{:04}/"
                       "item-{:08}-copy.bin",
                       index % 1000, index);
}

DuplicateHashRecord recordOf(std::size_t index, double validatedAt) {
    const bool isFull = index % 2 == 0;
    const std::int64_t size = 4096 + static_cast<std::int64_t>(index % 100'000);
    const auto key = DuplicateHashCacheKey::make(
        isFull ? DuplicateHashScope::full : DuplicateHashScope::partial, pathOf(index / 2), size,
        1'700'000'000'000'000'000 + static_cast<std::int64_t>(index) * 1'000'003,
        DuplicateFileIdentitySnapshot{66305, 1'000'000 + index / 2}, "dev:66305",
        {isFull ? "sha256-full-v1" : "sha256-partial-v1-chunk-4096"},
        DuplicatePolicyVersion::current);
    return DuplicateHashRecord::make(key, "sha256", hexDigest(index),
                                     isFull ? static_cast<std::uint64_t>(size) : 4096,
                                     Date(validatedAt), Date(validatedAt));
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int timeLoad(const std::string& root) {
    FileBackedDuplicateIndexStore store(root, 24, 250'000, DuplicateIndexLogger::disabled());
    const auto start = std::chrono::steady_clock::now();
    store.preload();
    const double loadSeconds = secondsSince(start);
    fmt::print("{{\"loadSeconds\":{:.3f},\"sessions\":{},\"diagnostics\":{},"
               "\"peakRssBytes\":{}}}\n",
               loadSeconds, store.sessions().size(), store.diagnostics().size(),
               peakResidentBytes());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--load")
        return timeLoad(argv[2]);
    std::string folder;
    bool keep = false;
    std::size_t recordCount = 250'000;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--keep") {
            folder = argv[index + 1];
            keep = true;
        } else if (option == "--records") {
            recordCount = std::stoul(argv[index + 1]);
        } else {
            fmt::print(stderr,
                       "usage: kelvane-duplicate-index-bench [--records N] [--keep FOLDER]\n"
                       "       kelvane-duplicate-index-bench --load FOLDER\n");
            return 2;
        }
    }
    const auto cap = static_cast<std::int64_t>(std::max<std::size_t>(recordCount, 250'000));
    if (!keep) {
        char pattern[] = "/tmp/kelvane-duplicate-index-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return 1;
        folder = pattern;
    }
    const std::string root = folder + "/DuplicateIndex";
    const DuplicateIndexLogger silent = DuplicateIndexLogger::disabled();
    {
        std::vector<DuplicateHashRecord> records;
        records.reserve(recordCount);
        for (std::size_t index = 0; index < recordCount; ++index)
            records.push_back(recordOf(index, 700'000'000.0 + static_cast<double>(index / 4)));
        FileBackedDuplicateIndexStore writer(root, 24, cap, silent);
        writer.saveHashRecords(records);
        if (keep) {
            // The same records in the JSON form of earlier versions, for a JSON parser to time.
            HashCache json;
            for (const DuplicateHashRecord& record : records)
                json.upsert(record);
            json.writeJson(folder + "/hash-cache-v1.json");
        }
    }

    std::vector<DuplicateHashCacheRequest> requests;
    requests.reserve(recordCount);
    for (std::size_t index = 0; index < recordCount; ++index)
        requests.push_back({recordOf(index, 0).key});
    const DuplicateHashCacheRequest probe = requests.front();

    FileBackedDuplicateIndexStore store(root, 24, cap, silent);
    const std::size_t heapBefore = heapBytesInUse();
    auto start = std::chrono::steady_clock::now();
    store.lookupHashCache({probe});
    const double loadSeconds = secondsSince(start);
    const std::size_t cacheBytes = heapBytesInUse() - std::min(heapBytesInUse(), heapBefore);

    start = std::chrono::steady_clock::now();
    const auto result = store.lookupHashCache(requests);
    const double lookupSeconds = secondsSince(start);

    std::vector<DuplicateHashRecord> newRecords;
    for (std::size_t index = 0; index < newRecordCount; ++index)
        newRecords.push_back(recordOf(recordCount + index, 800'000'000));
    start = std::chrono::steady_clock::now();
    store.saveHashRecords(newRecords);
    const double saveSeconds = secondsSince(start);

    const auto fileBytes = std::filesystem::file_size(root + "/hash-cache.bin");
    fmt::print("{{\"loadSeconds\":{:.3f},\"lookupSeconds\":{:.3f},\"saveSeconds\":{:.3f},"
               "\"fileBytes\":{},\"peakRssBytes\":{},\"cacheHeapBytes\":{},\"hits\":{}}}\n",
               loadSeconds, lookupSeconds, saveSeconds, fileBytes, peakResidentBytes(), cacheBytes,
               result.hits.size());
    if (!keep)
        std::filesystem::remove_all(folder);
    return result.hits.size() == recordCount ? 0 : 1;
}

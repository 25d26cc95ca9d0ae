/*
 * Fills a DuplicateHashCacheEntries by appending or by setting slots, then reads each slot back
 * and compares it with the key and hash that went in. keyAt builds the keys, differing in path,
 * modification time and volume, so their other fields repeat from entry to entry. Slots filled
 * with set must exist beforehand, which is why those tests call grow first, and the texts pass
 * through a TextNumbers made for the same entries. No file or store takes part.
 */
#include "DuplicateIndex/DuplicateHashCacheEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace kelvane::duplicateindex {
namespace {

const std::string digest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Size 10 and identity {3, 4} are the same for each key, so two keys differ just by the arguments
// given here.
DuplicateHashCacheKey keyAt(std::string_view path, std::optional<std::int64_t> modifiedAt,
                            std::optional<std::string> volume) {
    return DuplicateHashCacheKey::make(
        DuplicateHashScope::partial, path, 10, modifiedAt, DuplicateFileIdentitySnapshot{3, 4},
        std::move(volume), {"sha256-partial-v1-chunk-4096"}, DuplicatePolicyVersion::current);
}

TEST(DuplicateHashCacheEntries, GiveBackEveryKeyAndHashAsMade) {
    struct Case {
        DuplicateHashCacheKey key;
        DuplicateHashCacheHit hash;
        bool isCacheable;
    };
    // The second case leaves out both optional fields, which must come back as absent rather than
    // as zero or an empty text.
    const std::vector<Case> cases = {
        {keyAt("/data/a", 5, "dev:3"), {"sha256", digest, 4, Date(10), Date(20)}, true},
        {keyAt("/data/b", std::nullopt, std::nullopt),
         {"sha256", digest, 4, Date(1), Date(1)},
         true},
        // Content the cache refuses is still given back exactly, for the scan's own records.
        {keyAt("/data/c", 5, "dev:3"), {"sha256", "ABC", 4, Date(1), Date(1)}, false},
        {keyAt("/data/d", 5, "dev:3"), {"md5", digest, 4, Date(1), Date(1)}, false},
    };
    DuplicateHashCacheEntries entries;
    for (const Case& item : cases)
        entries.append(item.key, item.hash);

    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].key.path);
        EXPECT_EQ(entries.key(index), cases[index].key);
        EXPECT_EQ(entries.hash(index), cases[index].hash);
        // Being refused by the cache is a mark on the entry, not a reason to drop it: the "ABC"
        // digest and the "md5" algorithm each give false here while size() still counts them.
        EXPECT_EQ(entries[index].isCacheable, cases[index].isCacheable);
        EXPECT_EQ(entries.record(index),
                  DuplicateHashCacheHit(cases[index].hash).record(cases[index].key));
    }
}

TEST(DuplicateHashCacheEntries, ShareTheRecordsPathOnlyWhenItIsTheKeys) {
    const SharedText standardized("/data/a");
    const SharedText unstandardized("/data//b/");
    DuplicateHashCacheEntries entries;
    // set writes into a slot that already exists, so both slots are made first.
    entries.grow(2);
    const DuplicateHashCacheHit hash{"sha256", digest, 4, Date(1), Date(1)};
    DuplicateHashCacheEntries::TextNumbers numbers(entries);
    entries.set(0, keyAt("/data/a", 5, "dev:3"), standardized, hash, numbers);
    entries.set(1, keyAt("/data//b/", 5, "dev:3"), unstandardized, hash, numbers);

    // An already standard path lets the entry use the caller's text without a second copy.
    EXPECT_TRUE(entries[0].path.sharesStorageWith(standardized));
    // The key turned "/data//b/" into another text, so sharing the caller's storage here would
    // give back a path that is not the key's.
    EXPECT_FALSE(entries[1].path.sharesStorageWith(unstandardized));
    EXPECT_EQ(entries.key(1).path, keyAt("/data//b/", 5, "dev:3").path);
}

TEST(DuplicateHashCacheEntries, GiveBackTheTextsOfEntriesFilledByThreadsTogether) {
    constexpr std::size_t threadCount = 4;
    constexpr std::size_t perThread = 200;
    const std::vector<std::string> volumes = {"dev:1", "dev:2", "dev:3"};
    const auto keyOf = [&](std::size_t index) {
        // Three volumes and two algorithms repeat over 800 entries, so the threads keep meeting
        // the same texts. Index 10 gets volumes[10 % 3], "dev:2", and algorithms[10 / 7 % 2],
        // "md5".
        return keyAt("/data/" + std::to_string(index), 5, volumes[index % volumes.size()]);
    };
    const std::vector<std::string> algorithms = {"sha256", "md5"};
    const auto hashOf = [&](std::size_t index) {
        return DuplicateHashCacheHit{algorithms[index / 7 % 2], digest, 4, Date(1), Date(1)};
    };
    DuplicateHashCacheEntries entries;
    // The full size is set before a thread starts, so the threads fill slots of their own and none
    // of them changes the size.
    entries.grow(threadCount * perThread);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&, thread] {
            // Each thread has its own TextNumbers over the shared entries.
            DuplicateHashCacheEntries::TextNumbers numbers(entries);
            // Strides keep the threads apart: thread 1 fills 1, 5, 9 and so on, so neighbouring
            // slots belong to different threads and no slot is written twice.
            for (std::size_t index = thread; index < entries.size(); index += threadCount) {
                const DuplicateHashCacheKey key = keyOf(index);
                entries.set(index, key, SharedText(key.path), hashOf(index), numbers);
            }
        });
    // Reading starts after the joins, when no slot can still be changing.
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t index = 0; index < entries.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(entries.key(index), keyOf(index));
        EXPECT_EQ(entries.hash(index), hashOf(index));
    }
}

} // namespace
} // namespace kelvane::duplicateindex

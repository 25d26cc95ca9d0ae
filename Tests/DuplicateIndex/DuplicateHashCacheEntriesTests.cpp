#include "DuplicateIndex/DuplicateHashCacheEntries.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateindex {
namespace {

const std::string digest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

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
        EXPECT_EQ(entries[index].isCacheable, cases[index].isCacheable);
        EXPECT_EQ(entries.record(index),
                  DuplicateHashCacheHit(cases[index].hash).record(cases[index].key));
    }
}

TEST(DuplicateHashCacheEntries, ShareTheRecordsPathOnlyWhenItIsTheKeys) {
    const SharedText standardized("/data/a");
    const SharedText unstandardized("/data//b/");
    DuplicateHashCacheEntries entries;
    entries.grow(2);
    const DuplicateHashCacheHit hash{"sha256", digest, 4, Date(1), Date(1)};
    entries.set(0, keyAt("/data/a", 5, "dev:3"), standardized, hash);
    entries.set(1, keyAt("/data//b/", 5, "dev:3"), unstandardized, hash);

    EXPECT_TRUE(entries[0].path.sharesStorageWith(standardized));
    EXPECT_FALSE(entries[1].path.sharesStorageWith(unstandardized));
    EXPECT_EQ(entries.key(1).path, keyAt("/data//b/", 5, "dev:3").path);
}

} // namespace
} // namespace kelvane::duplicateindex

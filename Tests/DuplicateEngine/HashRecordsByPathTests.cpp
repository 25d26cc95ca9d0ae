#include "DuplicateEngine/HashRecordsByPath.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using duplicateindex::DuplicateFileIdentitySnapshot;
using duplicateindex::DuplicateHashCacheHit;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateHashScope;

DuplicateHashCacheKey keyAt(const std::string& path, std::optional<std::int64_t> modifiedAt,
                            std::optional<DuplicateFileIdentitySnapshot> identity,
                            std::optional<std::string> volume, std::string_view algorithm) {
    return DuplicateHashCacheKey::make(DuplicateHashScope::full, path, 10, modifiedAt, identity,
                                       std::move(volume), {std::string(algorithm)}, {"policy-v1"});
}

DuplicateHashCacheHit hitOf(char digit) {
    return {"sha256", std::string(64, digit), 10, Date(100), Date(200)};
}

TEST(HashRecordsByPath, HitsKeptCompactGiveBackTheirIdsAndRecordsExactly) {
    // With and without each optional part of the key, and with texts shared by several hits.
    const std::vector<DuplicateHashCacheKey> keys{
        keyAt("/a", 5, DuplicateFileIdentitySnapshot{1, 2}, "dev:1", "sha256-full-v1"),
        keyAt("/b", std::nullopt, std::nullopt, std::nullopt, "sha256-full-v1"),
        keyAt("/c", 0, DuplicateFileIdentitySnapshot{0, 0}, "dev:2", "sha256-full-v2"),
    };
    HashRecordsByPath byPath;
    for (const DuplicateHashCacheKey& key : keys)
        byPath.assignCachedHit(key, hitOf('a'));
    for (const DuplicateHashCacheKey& key : keys)
        EXPECT_EQ(byPath.idAt(key.path), key.canonicalString()) << key.path;
    EXPECT_EQ(byPath.idAt("/missing"), std::nullopt);

    ASSERT_EQ(byPath.size(), keys.size());
    for (const DuplicateHashCacheKey& key : keys)
        EXPECT_EQ(byPath.at(key.path), hitOf('a').record(key)) << key.path;
}

TEST(HashRecordsByPath, TheLatestHitAtAPathWinsAndARecordPutThereWinsOverHits) {
    const DuplicateHashCacheKey first = keyAt("/a", 1, std::nullopt, std::nullopt, "v1");
    const DuplicateHashCacheKey second = keyAt("/a", 2, std::nullopt, std::nullopt, "v1");
    HashRecordsByPath byPath;
    byPath.assignCachedHit(first, hitOf('a'));
    byPath.assignCachedHit(second, hitOf('b'));
    EXPECT_EQ(byPath.idAt("/a"), second.canonicalString());
    EXPECT_EQ(byPath.at("/a").hexDigest, std::string(64, 'b'));

    HashRecordsByPath direct;
    const DuplicateHashRecord put = hitOf('c').record(first);
    direct.assignCachedHit(second, hitOf('b'));
    direct.insert_or_assign("/a", put);
    EXPECT_EQ(direct.idAt("/a"), put.id);
    EXPECT_EQ(direct.at("/a"), put);
}

TEST(HashRecordsByPath, ADigestThatIsNotLowerCaseHexIsGivenBackAsItCame) {
    const DuplicateHashCacheKey key = keyAt("/a", 1, std::nullopt, std::nullopt, "v1");
    const DuplicateHashCacheKey other = keyAt("/b", 1, std::nullopt, std::nullopt, "v1");
    HashRecordsByPath byPath;
    byPath.assignCachedHit(key, {"sha256", "ABC", 10, Date(100), Date(200)});
    byPath.assignCachedHit(other, hitOf('f'));
    EXPECT_EQ(byPath.at("/a").hexDigest, "ABC");
    EXPECT_EQ(byPath.at("/b").hexDigest, std::string(64, 'f'));
}

TEST(HashRecordsByPath, AHitSharesTheRecordPathOnlyWhenItIsTheKeyPath) {
    const DuplicateHashCacheKey key = keyAt("/a", 1, std::nullopt, std::nullopt, "v1");
    HashRecordsByPath byPath;
    byPath.assignCachedHit(key, hitOf('a'), SharedText("/other"));
    byPath.assignCachedHit(keyAt("/b", 1, std::nullopt, std::nullopt, "v1"), hitOf('b'),
                           SharedText("/b"));
    EXPECT_EQ(byPath.at("/a"), hitOf('a').record(key));
    EXPECT_EQ(byPath.find("/other"), byPath.end());
    EXPECT_EQ(byPath.at("/b").hexDigest, std::string(64, 'b'));
}

} // namespace
} // namespace kelvane::duplicateengine

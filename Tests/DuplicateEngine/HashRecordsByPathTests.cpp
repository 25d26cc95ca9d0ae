/*
 * Checks a map from paths to hash records that is filled from single cache hits, batches of served
 * hits, hits held by the store and new hashes read from shared entries. The tests make the
 * expected id from a key's canonicalString and the expected record from a hit's record(key), then
 * ask the map for the same through idAt, at, records or appendIDAt. Where a path is assigned more
 * than once, the last assignment has to win, whichever kind it was. The keys and hits come mostly
 * from keyAt and hitOf.
 */
#include "DuplicateEngine/HashRecordsByPath.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/HashCache.h"
#include "TestSupport/HashCacheProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelvane::duplicateengine {
namespace {

using duplicateindex::DuplicateFileIdentitySnapshot;
using duplicateindex::DuplicateHashCacheHit;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateHashScope;

// Scope, size and policy are fixed, so two keys differ just in what a test passes. The time,
// identity and volume may each be nullopt, which leaves that part of the key without a value.
DuplicateHashCacheKey keyAt(const std::string& path, std::optional<std::int64_t> modifiedAt,
                            std::optional<DuplicateFileIdentitySnapshot> identity,
                            std::optional<std::string> volume, std::string_view algorithm) {
    return DuplicateHashCacheKey::make(DuplicateHashScope::full, path, 10, modifiedAt, identity,
                                       std::move(volume), {std::string(algorithm)}, {"policy-v1"});
}

// One character repeated 64 times has the length of a SHA-256 in hexadecimal and shows at a glance
// which hit a record came from. Some tests pass 'n', which is no hexadecimal digit, so their
// digest is one that cannot be decoded to bytes.
DuplicateHashCacheHit hitOf(char digit) {
    return {"sha256", std::string(64, digit), 10, Date(100), Date(200)};
}

// appendIDAt adds to the string it is given, so starting from an empty one leaves just the id. A
// path the map does not hold adds nothing, and the result is then empty.
std::string escapedIDAt(const HashRecordsByPath& byPath, std::string_view path) {
    std::string id;
    byPath.appendIDAt(id, path, duplicateindex::IDTextForm::storeEscaped);
    return id;
}

// Uses the store's own escaping for the expected side, so the tests need not restate which
// characters are escaped.
std::string storeEscapes(std::string_view text) {
    std::string escaped;
    duplicateindex::appendStoreTextEscapes(escaped, text);
    return escaped;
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
    // The ids are checked before any record is asked for, so they have to come from what was kept
    // of the hits and not from a record made earlier.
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
    // The two keys differ in their time, 1 and 2, so the id tells which key was kept and the
    // digest tells which hit. Both have to come from the second assignment.
    EXPECT_EQ(byPath.idAt("/a"), second.canonicalString());
    EXPECT_EQ(byPath.at("/a").hexDigest, std::string(64, 'b'));

    HashRecordsByPath direct;
    // Made from the first key while the hit below uses the second, so the id and the digest both
    // differ from what that hit would give.
    const DuplicateHashRecord put = hitOf('c').record(first);
    direct.assignCachedHit(second, hitOf('b'));
    direct.insert_or_assign("/a", put);
    EXPECT_EQ(direct.idAt("/a"), put.id);
    EXPECT_EQ(direct.at("/a"), put);
}

TEST(HashRecordsByPath, IdsComeEscapedAsTheStoreWritesTexts) {
    // Paths and a volume whose Base64 holds "/", from a hit and a new hash; and an id put
    // directly that needs other escapes.
    const DuplicateHashCacheKey hit = keyAt("/a??", 1, std::nullopt, "dev:??", "v1");
    const DuplicateHashCacheKey fresh =
        keyAt("/b??", 2, DuplicateFileIdentitySnapshot{1, 2}, std::nullopt, "v2");
    auto entries = std::make_shared<duplicateindex::DuplicateHashCacheEntries>();
    // The new hash gets its id from the entries and the hit from its own key; both ways have to
    // give the same escaped form as escaping the whole canonical string.
    entries->append(fresh, hitOf('n'));
    HashRecordsByPath byPath;
    byPath.assignCachedHit(hit, hitOf('a'));
    byPath.assignNewHashes(entries, 0, 1);
    ASSERT_EQ(std::ranges::count(hit.canonicalString(), '/'), 2);
    EXPECT_EQ(escapedIDAt(byPath, "/a??"), storeEscapes(hit.canonicalString()));
    EXPECT_EQ(escapedIDAt(byPath, "/b??"), storeEscapes(fresh.canonicalString()));
    EXPECT_EQ(escapedIDAt(byPath, "/missing"), "");
    EXPECT_EQ(byPath.idAt("/a??"), hit.canonicalString());

    HashRecordsByPath direct;
    DuplicateHashRecord put = hitOf('c').record(hit);
    // No key gives this id, so the escaped form has to be made from the id in the record itself
    // and cannot be rebuilt from the path, time and volume. The quote and the tab need escapes
    // that Base64 text never does.
    put.id = "\"odd\"/id\t";
    direct.insert_or_assign("/a??", put);
    EXPECT_EQ(escapedIDAt(direct, "/a??"), storeEscapes(put.id));
}

TEST(HashRecordsByPath, ADigestThatIsNotLowerCaseHexIsGivenBackAsItCame) {
    const DuplicateHashCacheKey key = keyAt("/a", 1, std::nullopt, std::nullopt, "v1");
    const DuplicateHashCacheKey other = keyAt("/b", 1, std::nullopt, std::nullopt, "v1");
    HashRecordsByPath byPath;
    // "ABC" is upper case and far shorter than 64 digits. An ordinary digest is assigned after it,
    // which shows that the odd one does not disturb its neighbour.
    byPath.assignCachedHit(key, {"sha256", "ABC", 10, Date(100), Date(200)});
    byPath.assignCachedHit(other, hitOf('f'));
    EXPECT_EQ(byPath.at("/a").hexDigest, "ABC");
    EXPECT_EQ(byPath.at("/b").hexDigest, std::string(64, 'f'));
}

TEST(HashRecordsByPath, AHitSharesTheRecordPathOnlyWhenItIsTheKeyPath) {
    const DuplicateHashCacheKey key = keyAt("/a", 1, std::nullopt, std::nullopt, "v1");
    HashRecordsByPath byPath;
    // The third argument is a path text the caller already holds. Here it is not the key's path,
    // so the record has to stay at "/a" and nothing may turn up at "/other"; the second hit passes
    // a matching text and is found as usual.
    byPath.assignCachedHit(key, hitOf('a'), SharedText("/other"));
    byPath.assignCachedHit(keyAt("/b", 1, std::nullopt, std::nullopt, "v1"), hitOf('b'),
                           SharedText("/b"));
    EXPECT_EQ(byPath.at("/a"), hitOf('a').record(key));
    EXPECT_EQ(byPath.find("/other"), byPath.end());
    EXPECT_EQ(byPath.at("/b").hexDigest, std::string(64, 'b'));
}

TEST(HashRecordsByPath, ServedHitsGiveWhatTheirKeysAndHitsGiveOneByOne) {
    // Enough hits to be made on several cores, over two volumes, one without a time, one with a
    // digest that is not lower-case hexadecimal, and a path served twice (the later one wins).
    duplicateindex::DuplicateHashCacheProbes probes(DuplicateHashScope::full, {"sha256-full-v1"},
                                                    {"policy-v1"});
    std::vector<DuplicateHashOutput> outputs;
    for (int index = 0; index < 6'000; ++index) {
        const std::string path = "/f" + std::to_string(index);
        // The digits go round the sixteen hexadecimal values, so neighbours differ. Index 17 would
        // get '1', as 17 % 16 is 1, but takes 'F' to be the one digest in upper case.
        const std::string digest(64, index == 17 ? 'F' : "0123456789abcdef"[index % 16]);
        DuplicateFileRecord record{
            SharedText(path), SharedText(path), SharedText(path.substr(1)), 10, {1, 2}, 1};
        DuplicateContentHash hash{"sha256", kelvane::DuplicateHashScope::full, digest, 10};
        outputs.push_back({std::move(record), std::move(hash)});
    }
    // Serves "/f3" a second time, at index 6000. The first one has the digest digit '3' and this
    // copy gets 'e', so the check at the end can tell which of the two was kept.
    outputs.push_back(outputs[3]);
    outputs.back().hash.hexDigest = std::string(64, 'e');
    for (const DuplicateHashOutput& output : outputs) {
        duplicateindex::DuplicateHashCacheProbes::Probe probe;
        probe.path = output.record.path.view();
        probe.sizeInBytes = output.record.sizeInBytes;
        // The probe is pushed at the end of the loop body, so probes.size() is the index of the
        // one being made. Probe 40, for "/f40", is thus the one without a time, and the volume
        // goes by the same index: 0, 3 and 6 get "dev:1", while 1, 2 and 4 get "dev:2".
        probe.hasModifiedAt = probes.size() != 40;
        probe.modifiedAtNanoseconds = probe.hasModifiedAt ? 5 : 0;
        probe.hasIdentity = true;
        probe.device = 1;
        probe.inode = 2;
        probe.hasVolume = true;
        probe.volume = probes.volumeNumber(probes.size() % 3 == 0 ? "dev:1" : "dev:2");
        probes.probes().push_back(probe);
    }
    std::vector<HashRecordsByPath::ServedHit> served;
    HashRecordsByPath oneByOne;
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        // A served hit points into outputs, so outputs may not grow from here on: a reallocation
        // would leave the pointers dangling.
        served.push_back({index, &outputs[index], Date(100), Date(200)});
        // The reference map takes the same hits in the same order, each with the key its probe
        // stands for. If the two maps differ, the cause lies in assigning them as a batch.
        oneByOne.assignCachedHit(
            probes.key(index), {"sha256", outputs[index].hash.hexDigest, 10, Date(100), Date(200)});
    }
    HashRecordsByPath byPath;

    byPath.assignCachedHits(probes, served);

    EXPECT_EQ(byPath.idAt("/f40"), probes.key(40).canonicalString());
    // Comparing whole maps covers the 6,000 paths at once; the checks around it name the odd
    // cases, so a failure there points to its cause.
    EXPECT_EQ(byPath.records(), oneByOne.records());
    EXPECT_EQ(byPath.at("/f17").hexDigest, std::string(64, 'F'));
    EXPECT_EQ(byPath.at("/f3").hexDigest, std::string(64, 'e'));
}

TEST(HashRecordsByPath, NewHashesReadFromTheirEntriesTakeTurnsWithHitsInTheOrderAssigned) {
    const DuplicateHashCacheKey firstHit = keyAt("/a", 1, std::nullopt, "dev:1", "v1");
    const DuplicateHashCacheKey newAtA = keyAt("/a", 2, std::nullopt, "dev:2", "v2");
    const DuplicateHashCacheKey lastHit = keyAt("/a", 3, std::nullopt, std::nullopt, "v1");
    const DuplicateHashCacheKey newAtB =
        keyAt("/b", 4, DuplicateFileIdentitySnapshot{1, 2}, "dev:1", "v2");
    // The digest is not hexadecimal and the algorithm is not the one hitOf uses, yet as a new hash
    // it has to give back its record unchanged.
    const DuplicateHashCacheHit refused{"md5", "XYZ", 10, Date(1), Date(2)};
    auto entries = std::make_shared<duplicateindex::DuplicateHashCacheEntries>();
    entries->append(keyAt("/skipped", 9, std::nullopt, std::nullopt, "v1"), hitOf('0'));
    entries->append(newAtA, hitOf('n'));
    entries->append(newAtB, refused);

    HashRecordsByPath newLast;
    newLast.assignCachedHit(firstHit, hitOf('a'));
    // The numbers are a first position and a count: 1 and 2 take the entries at positions 1 and 2,
    // so "/a" and "/b" are assigned and "/skipped" at position 0 is not.
    newLast.assignNewHashes(entries, 1, 2);
    EXPECT_EQ(newLast.idAt("/a"), newAtA.canonicalString());
    EXPECT_EQ(newLast.idAt("/b"), newAtB.canonicalString());
    EXPECT_EQ(newLast.idAt("/skipped"), std::nullopt);

    HashRecordsByPath hitLast;
    // The same entries with the order turned round: the hit now comes last and wins at "/a", while
    // "/b", which it does not touch, keeps its new hash.
    hitLast.assignNewHashes(entries, 1, 2);
    hitLast.assignCachedHit(lastHit, hitOf('c'));
    EXPECT_EQ(hitLast.idAt("/a"), lastHit.canonicalString());

    EXPECT_EQ(newLast.records(),
              (HashRecordsByPath::Map{{"/a", hitOf('n').record(newAtA)},
                                      {"/b", DuplicateHashCacheHit(refused).record(newAtB)}}));
    EXPECT_EQ(hitLast.records(),
              (HashRecordsByPath::Map{{"/a", hitOf('c').record(lastHit)},
                                      {"/b", DuplicateHashCacheHit(refused).record(newAtB)}}));
}

TEST(HashRecordsByPath, HitsTheStoreHoldsGiveTheirRecordsInTheirTurn) {
    // Found in a cache that changes after the lookup; an earlier compact hit at "/a??" gives way,
    // and a later one at "/b" wins. The Base64 of "/a??" holds a "/".
    const auto keyOf = [](const std::string& path) {
        // The scope, algorithm and policy are the ones the probes below are made with, so that the
        // lookup can match the records put in the cache.
        return DuplicateHashCacheKey::make(DuplicateHashScope::full, path, 10, 5,
                                           DuplicateFileIdentitySnapshot{1, 2}, "dev:1",
                                           {"sha256-full-v1"}, {"policy-v1"});
    };
    duplicateindex::HashCache cache;
    for (const std::string path : {"/a??", "/b"})
        cache.upsert(hitOf('a').record(keyOf(path)));
    duplicateindex::DuplicateHashCacheProbes probes(DuplicateHashScope::full, {"sha256-full-v1"},
                                                    {"policy-v1"});
    std::vector<DuplicateHashOutput> outputs;
    for (const std::string path : {"/a??", "/b"}) {
        outputs.push_back(
            {{SharedText(path), SharedText(path), SharedText(path.substr(1)), 10, {1, 2}, 1},
             {"sha256", kelvane::DuplicateHashScope::full, std::string(64, 'a'), 10}});
        testing::addProbe(probes, outputs.back().record.path.view(), 10);
    }
    auto lookup = cache.lookupProbes(probes, Date(300));
    ASSERT_TRUE(lookup.held);
    // The dates are left empty because for held hits they come from the store; the expected 100
    // and 300 could not come from here.
    const std::vector<HashRecordsByPath::ServedHit> served = {{0, &outputs[0], {}, {}},
                                                              {1, &outputs[1], {}, {}}};
    HashRecordsByPath byPath;
    byPath.assignCachedHit(keyOf("/a??"), hitOf('0'));
    byPath.assignHeldHits(lookup.held, probes, served);
    byPath.assignCachedHit(keyOf("/b"), hitOf('c'));
    // Changes the stored record to digest 'd' and then drops the test's own hold on the lookup.
    // Both happen before the map is asked for anything, so the 'a' expected below shows that the
    // map still reads what was held when the hits were assigned.
    cache.upsert(hitOf('d').record(keyOf("/a??")));
    lookup = {};

    EXPECT_EQ(byPath.idAt("/a??"), keyOf("/a??").canonicalString());
    EXPECT_EQ(escapedIDAt(byPath, "/a??"), storeEscapes(keyOf("/a??").canonicalString()));
    EXPECT_EQ(byPath.records(),
              (HashRecordsByPath::Map{{"/a??", DuplicateHashCacheHit{"sha256", std::string(64, 'a'),
                                                                     10, Date(100), Date(300)}
                                                   .record(keyOf("/a??"))},
                                      {"/b", hitOf('c').record(keyOf("/b"))}}));
}

TEST(HashRecordsByPath, ManyHitsOverSeveralRunsFindTheLatestAtEachPath) {
    // Enough hits that the index is built in parts, with paths met again in later runs.
    constexpr int pathCount = 6000;
    const auto keyOf = [](int path, int version) {
        return keyAt("/f" + std::to_string(path), version, std::nullopt, std::nullopt, "v1");
    };
    auto entries = std::make_shared<duplicateindex::DuplicateHashCacheEntries>();
    for (int path = 0; path < pathCount; path += 3)
        entries->append(keyOf(path, 2), hitOf('b'));
    // Each path gets version 1, every third one then version 2 from the entries, and every fifth
    // one last version 3. So "/f7" ends at version 1, "/f6" at 2 and "/f5" at 3; "/f15" is met in
    // all three runs and ends at 3.
    const auto fill = [&](HashRecordsByPath& byPath) {
        for (int path = 0; path < pathCount; ++path)
            byPath.assignCachedHit(keyOf(path, 1), hitOf('a'));
        byPath.assignNewHashes(entries, 0, entries->size());
        for (int path = 0; path < pathCount; path += 5)
            byPath.assignCachedHit(keyOf(path, 3), hitOf('c'));
    };
    HashRecordsByPath byPath;
    fill(byPath);
    HashRecordsByPath made;
    fill(made);
    // Two maps are filled alike because each is used in one way: this one is indexed and asked for
    // ids, the other gives its records. The ids are thus found in a map whose records were never
    // asked for.
    byPath.indexIDs();
    for (const auto& [path, record] : made.records())
        EXPECT_EQ(byPath.idAt(path), record.id) << path;
    EXPECT_EQ(byPath.idAt("/f" + std::to_string(pathCount)), std::nullopt);
    // Paths met again replace their earlier hits, so the 9,200 assignments (6,000, 2,000 and
    // 1,200) leave 6,000 records.
    EXPECT_EQ(made.records().size(), static_cast<std::size_t>(pathCount));
}

} // namespace
} // namespace kelvane::duplicateengine

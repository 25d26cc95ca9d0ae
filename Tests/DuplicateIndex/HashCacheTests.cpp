/*
 * Exercises the hash cache from the outside: records go in through upsert or a loaded file, come
 * back through lookups, and leave as JSON or binary text. Many tests hold two routes against each
 * other, such as keyed lookups against probes, or reading in stretches against reading in one
 * pass, and require equal answers and equal records afterwards. Lookups are not read-only, since a
 * hit moves the validation time and an invalid record is removed, so routes under comparison get
 * caches of their own that were filled alike. The small builders at the top fix identity, volume,
 * digest and default dates, so a test names only the values it varies. Refused files have a shared
 * contract as well: the load throws and the cache is left empty.
 */
#include "DuplicateIndex/HashCache.h"
#include "Support/StoreFiles.h"
#include "TestSupport/HashCacheProbes.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace kelvane::duplicateindex {
namespace {

using Reason = DuplicateStaleReason;
using Scope = DuplicateHashScope;

// Starts with a lower-case letter on purpose of the load tests, which turn only this first
// character into 'E' to get a digest that is rejected for its case alone.
const std::string digestA = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Two keys from here differ only in path, size, time or scope. The identity {1, 2} and volume
// "dev:1" are fixed, and tests that build probes by hand must repeat them to match. The algorithm
// version follows the scope, so a full and a partial key for one path differ in both.
DuplicateHashCacheKey keyOf(std::string path, std::int64_t size, std::int64_t mtime = 5,
                            Scope scope = Scope::full) {
    return DuplicateHashCacheKey::make(
        scope, path, size, mtime, DuplicateFileIdentitySnapshot{1, 2}, "dev:1",
        {scope == Scope::full ? "sha256-full-v1" : "sha256-partial-v1-chunk-4096"},
        DuplicatePolicyVersion::current);
}

// The validation time comes before the creation time in the parameters, while
// DuplicateHashRecord::make takes them the other way round. Mixing them up still compiles, because
// both are plain doubles.
DuplicateHashRecord recordOf(const DuplicateHashCacheKey& key, double validated = 100,
                             double created = 50) {
    // A valid full record has hashed as many bytes as the file is long, so size 10 gives 10 here.
    // Tests make a broken record by setting bytesHashed to 3 afterwards. Partial records get 1,
    // whatever the size.
    const auto bytes = static_cast<std::uint64_t>(key.scope == Scope::full ? key.sizeInBytes : 1);
    return DuplicateHashRecord::make(key, "sha256", digestA, bytes, Date(created), Date(validated));
}

// The folder lives until the return value has been built, so the file is still there when it is
// read. Callers get only the text and have nothing to remove.
std::string fileOf(const HashCache& cache) {
    testing::TemporaryFolder folder;
    cache.writeJson(folder.path() + "/hash-cache.json");
    return testing::fileContents(folder.path() + "/hash-cache.json");
}

// Separates a stale answer from a miss. The former needs a record for the path that differs in
// size or time; the latter has nothing comparable to report a reason for.
TEST(HashCache, LookupAnswersHitsMissesAndStales) {
    HashCache cache;
    cache.upsert(recordOf(keyOf("/a", 10)));
    cache.upsert(recordOf(keyOf("/a", 10, 5, Scope::partial)));
    cache.upsert(recordOf(keyOf("/b", 10, 5)));
    cache.upsert(recordOf(keyOf("/b", 11, 6)));

    // Path, size and time all match the stored "/a", and only the confidence differs. The answer
    // must be a miss, not a hit and not a stale entry with a reason.
    DuplicateHashCacheKey otherConfidence = keyOf("/a", 10);
    otherConfidence.confidence = DuplicateCacheKeyConfidence::pathMetadataOnly;
    // Of the six requests one hits, three are stale and two miss. "/b" with size 12 and time 7
    // matches neither stored pair, (10, 5) or (11, 6), so it reports both reasons, time before
    // size.
    const std::vector<DuplicateHashCacheRequest> requests = {
        {keyOf("/a", 10)},      {keyOf("/a", 12)}, {keyOf("/b", 12, 7)},
        {keyOf("/missing", 1)}, {otherConfidence}, {keyOf("/a", 99, 5, Scope::partial)}};
    const auto result = cache.lookup(requests, Date(500));

    ASSERT_EQ(result.hits.size(), 1u);
    // The hit already carries the time passed to lookup in place of the stored 100. The check on
    // allRecords below shows that the cache keeps the new time too.
    EXPECT_EQ(result.hits.at(keyOf("/a", 10)).lastValidatedAt, Date(500));
    EXPECT_EQ(result.stales.at(keyOf("/a", 12)), std::vector{Reason::sizeChanged});
    EXPECT_EQ(result.stales.at(keyOf("/b", 12, 7)),
              (std::vector{Reason::modifiedAtChanged, Reason::sizeChanged}));
    EXPECT_EQ(result.stales.at(keyOf("/a", 99, 5, Scope::partial)),
              std::vector{Reason::sizeChanged});
    EXPECT_EQ(result.misses, (std::vector{keyOf("/missing", 1), otherConfidence}));
    EXPECT_EQ(cache.allRecords().front().lastValidatedAt, Date(500));
}

// The keyed lookup returns a map, so a key asked twice has one entry there. The per-request lookup
// answers by position, so both requests for "/b" need a hit of their own.
TEST(HashCache, PerRequestLookupGivesWhatTheKeyedLookupGives) {
    HashCache keyed;
    HashCache perRequest;
    DuplicateHashRecord broken = recordOf(keyOf("/c", 10));
    // A full record for a file of 10 bytes cannot have hashed 3, which makes this record invalid
    // although its key matches the request exactly.
    broken.bytesHashed = 3;
    for (HashCache* cache : {&keyed, &perRequest}) {
        cache->upsert(recordOf(keyOf("/a", 10)));
        cache->upsert(recordOf(keyOf("/b", 10, 5), 100, 60));
        cache->upsert(broken);
    }
    const std::vector<DuplicateHashCacheRequest> requests = {
        {keyOf("/b", 10, 5)},   {keyOf("/a", 12)}, {keyOf("/c", 10)},
        {keyOf("/missing", 1)}, {keyOf("/a", 10)}, {keyOf("/b", 10, 5)}};
    const auto expected = keyed.lookup(requests, Date(500));
    const auto result = perRequest.lookupHits(requests, Date(500));

    ASSERT_EQ(result.hits.size(), requests.size());
    for (std::size_t index = 0; index < requests.size(); ++index) {
        const auto hit = expected.hits.find(requests[index].key);
        // Has to be an ASSERT: the next lines dereference the map iterator whenever the position
        // holds a hit, and that is only valid if the map holds one too.
        ASSERT_EQ(result.hits[index].has_value(), hit != expected.hits.end()) << index;
        if (result.hits[index]) {
            // A per-request hit does not repeat the key, so the full record is put together from
            // the hit and the key of the request at the same position.
            EXPECT_EQ(DuplicateHashCacheHit(*result.hits[index]).record(requests[index].key),
                      hit->second);
        }
    }
    EXPECT_EQ(result.missCount, expected.misses.size());
    EXPECT_EQ(result.stales, expected.stales);
    // Compares what the lookups did to the caches, not just what they answered: validation times
    // moved by hits and the handling of the broken "/c" must agree.
    EXPECT_EQ(perRequest.allRecords(), keyed.allRecords());
}

TEST(HashCache, ProbesAreAnsweredAsTheirKeysAre) {
    // Hits, a changed size and time, another volume and another algorithm (texts the cache may
    // not know), a broken record met twice, a key without time, and a miss.
    HashCache byKeys;
    HashCache byProbes;
    DuplicateHashRecord broken = recordOf(keyOf("/c", 10));
    broken.bytesHashed = 3;
    // With the time absent rather than zero, this checks that a key lacking a time is found by a
    // probe lacking one.
    DuplicateHashCacheKey timeless = keyOf("/t", 4);
    timeless.modifiedAtNanoseconds.reset();
    for (HashCache* cache : {&byKeys, &byProbes}) {
        cache->upsert(recordOf(keyOf("/a", 10)));
        cache->upsert(recordOf(keyOf("/b", 10, 5), 100, 60));
        cache->upsert(recordOf(timeless));
        cache->upsert(broken);
    }
    DuplicateHashCacheProbes probes(Scope::full, {"sha256-full-v1"},
                                    DuplicatePolicyVersion::current);
    // No stored record has this version, so the second batch asks the same paths under an
    // algorithm text the cache has not seen.
    DuplicateHashCacheProbes otherAlgorithm(Scope::full, {"sha256-full-v2"},
                                            DuplicatePolicyVersion::current);
    struct Case {
        std::string path;
        std::int64_t size;
        std::optional<std::int64_t> mtime;
        std::string volume;
    };
    // Order matters in two places. "/c" stands at positions 2 and 6, so the second request comes
    // after the broken record was met, and "/t" stands at position 5, which the check on
    // probes.key(5) at the end relies on.
    const std::vector<Case> cases = {{"/b", 10, 5, "dev:1"}, {"/a", 12, 6, "dev:1"},
                                     {"/c", 10, 5, "dev:1"}, {"/missing", 1, 5, "dev:1"},
                                     {"/a", 10, 5, "dev:9"}, {"/t", 4, std::nullopt, "dev:1"},
                                     {"/c", 10, 5, "dev:1"}, {"/a", 10, 5, "dev:1"}};
    for (DuplicateHashCacheProbes* batch : {&probes, &otherAlgorithm}) {
        for (const Case& entry : cases) {
            DuplicateHashCacheProbes::Probe probe;
            probe.path = entry.path;
            // The caller supplies the hash, and it is taken from the probe's own path as a
            // string_view. A hash that did not belong to the path would make the probe look for
            // the wrong entry.
            probe.pathHash = std::hash<std::string_view>{}(probe.path);
            probe.sizeInBytes = entry.size;
            probe.hasModifiedAt = entry.mtime.has_value();
            // The flag above tells an absent time from a real time of 0, so the 0 stored here for
            // "/t" is only a filler.
            probe.modifiedAtNanoseconds = entry.mtime.value_or(0);
            probe.hasIdentity = true;
            probe.device = 1;
            probe.inode = 2;
            probe.hasVolume = true;
            // Volumes are held as numbers given out by the batch, so the number has to come from
            // the same batch that the probe is added to.
            probe.volume = batch->volumeNumber(entry.volume);
            batch->probes().push_back(probe);
        }
    }

    for (const DuplicateHashCacheProbes* batch : {&probes, &otherAlgorithm}) {
        // The requests are derived from the batch itself, so both lookups ask the same questions
        // in the same order and their hits can be compared position by position.
        const std::vector<DuplicateHashCacheRequest> requests = batch->requests();
        const auto expected = byKeys.lookupHits(requests, Date(500));
        const auto result = byProbes.lookupProbes(*batch, Date(500));

        ASSERT_EQ(result.hits, expected.hits);
        EXPECT_EQ(result.missCount, expected.missCount);
        EXPECT_EQ(result.stales, expected.stales);
        // Checked after each batch because the second one runs on caches the first has already
        // changed. A difference left behind by the first would otherwise surface later, in the
        // wrong batch.
        EXPECT_EQ(byProbes.allRecords(), byKeys.allRecords());
    }
    EXPECT_EQ(probes.key(5), timeless);
    // Four records went in and only the broken "/c" is gone. Records that merely gave a stale
    // answer, such as "/a" with another size, stay in the cache.
    EXPECT_EQ(byKeys.size(), 3u);
}

TEST(HashCache, AnInvalidRecordRemovedByOneRequestIsNotFoundByALaterOne) {
    // Enough requests for their slots to be found on several cores before any is answered. A key
    // without identity or volume matches a freed slot's empty fields, so a slot found before the
    // removal must not answer the second request.
    const auto bareKey = [](std::string path) {
        return DuplicateHashCacheKey::make(Scope::partial, path, 0, std::nullopt, std::nullopt,
                                           std::nullopt, {"sha256-partial-v1-chunk-4096"},
                                           DuplicatePolicyVersion::current);
    };
    HashCache cache;
    // The size in the key is 0 but 3 bytes are claimed as hashed, which makes the record invalid.
    // The key itself matches, so the lookup does find it and has to judge it.
    DuplicateHashRecord broken =
        DuplicateHashRecord::make(bareKey("/broken"), "sha256", digestA, 3, Date(50), Date(100));
    cache.upsert(broken);
    std::vector<DuplicateHashCacheRequest> requests{{bareKey("/broken")}};
    for (int index = 0; index < 6'000; ++index) {
        cache.upsert(recordOf(keyOf("/f" + std::to_string(index), 4)));
        requests.push_back({keyOf("/f" + std::to_string(index), 4)});
    }
    // The same key stands first and last, with 6,000 good requests between them, so the two are
    // far apart if the work is divided among cores.
    requests.push_back({bareKey("/broken")});

    const DuplicateHashCacheHitsResult result = cache.lookupHits(requests, Date(500));

    ASSERT_EQ(result.hits.size(), requests.size());
    EXPECT_FALSE(result.hits.front());
    EXPECT_FALSE(result.hits.back());
    EXPECT_EQ(std::count_if(result.hits.begin(), result.hits.end(),
                            [](const auto& hit) { return hit.has_value(); }),
              6'000);
    // The two requests for "/broken" are counted differently. The first finds the record, reports
    // it as corrupt and removes it; the second finds nothing and is the single miss.
    EXPECT_EQ(result.missCount, 1u);
    EXPECT_EQ(result.stales.at(bareKey("/broken")), std::vector{Reason::corruptCache});
    EXPECT_EQ(cache.size(), 6'000u);
}

// The cap ranks by validation time first and by id only among equals. With times 1, 9, 9 and a cap
// of one, "/1" and "/2" tie at 9 and the smaller id, "/1", stays.
TEST(HashCache, TheCapKeepsTheMostRecentlyValidatedThenTheSmallerIds) {
    struct Case {
        const char* name;
        std::vector<double> validated;
        std::size_t limit;
        std::vector<std::string> kept;
    };
    for (const Case& test : std::vector<Case>{
             {"oldest goes", {3, 1, 2}, 2, {"/0", "/2"}},
             {"ties drop the greatest id", {7, 7, 7}, 2, {"/0", "/1"}},
             {"under the cap", {1, 2}, 5, {"/0", "/1"}},
             {"cap of one", {1, 9, 9}, 1, {"/1"}},
         }) {
        HashCache cache;
        for (std::size_t index = 0; index < test.validated.size(); ++index)
            cache.upsert(recordOf(keyOf("/" + std::to_string(index), 4), test.validated[index]));
        cache.applyCap(test.limit);
        // allRecords returns records in id order, not in order of validation, so the expected
        // lists are written by path even where a later path was validated more recently.
        std::vector<std::string> kept;
        for (const auto& record : cache.allRecords())
            kept.push_back(record.key.path);
        EXPECT_EQ(kept, test.kept) << test.name;
    }
}

// The records are added as b, a, c so that insertion order cannot pass for the right one. The file
// must have "/c" first for its time of 200, then "/a" before "/b", which tie at 100.
TEST(HashCache, FileIsSortedNewestFirstThenByIdAndReadsBackEqual) {
    HashCache cache;
    cache.upsert(recordOf(keyOf("/b", 4), 100));
    cache.upsert(recordOf(keyOf("/a", 4), 100));
    cache.upsert(recordOf(keyOf("/c", 4), 200));
    // Leaves out time, identity and volume, so the round trip also covers a record whose optional
    // fields are empty.
    DuplicateHashCacheKey bare =
        DuplicateHashCacheKey::make(Scope::partial, "/d", 0, {}, {}, {}, {"v"}, {"p"});
    cache.upsert(DuplicateHashRecord::make(bare, "sha256", digestA, 0, Date(1), Date(1)));
    std::string text = fileOf(cache);
    // The searched text includes a backslash because the file writes each slash in a path as an
    // escaped one.
    EXPECT_LT(text.find("\\/c"), text.find("\\/a"));
    EXPECT_LT(text.find("\\/a"), text.find("\\/b"));
    EXPECT_EQ(text.substr(0, 12), R"({"records":[)");
    EXPECT_EQ(text.substr(text.size() - 20), R"(],"schemaVersion":1})");
    // The general decoder reads the streamed file as the same records.
    const nlohmann::json document = parseJson(text);
    std::vector<DuplicateHashRecord> decoded;
    for (const auto& element : document.at("records"))
        decoded.push_back(
            JsonValue(element, {JsonDateForm::iso8601}).decode<DuplicateHashRecord>());
    // The file runs newest first and allRecords runs by id, so the decoded records are put in id
    // order before they are compared.
    std::sort(decoded.begin(), decoded.end(),
              [](const auto& lhs, const auto& rhs) { return lhs.id < rhs.id; });
    EXPECT_EQ(decoded, cache.allRecords());

    HashCache reloaded;
    const auto report = reloaded.loadJson(text);
    EXPECT_EQ(report.loaded, 4u);
    EXPECT_EQ(report.kept, 4u);
    // Equality holds here because the dates in this test are whole seconds. The file drops
    // fractions, so a record validated at 100.5 would come back as 100.
    EXPECT_EQ(reloaded.allRecords(), cache.allRecords());
    EXPECT_EQ(fileOf(reloaded), fileOf(cache));
}

// Fractions are cut off, not rounded: 99.99 is written as second 99 and 101.7 as second 101. The
// values sit close together so that a text carried over from a neighbouring record in the wrong
// second would show.
TEST(HashCache, DatesAreWrittenAsTheirWholeSecondsWhateverTheirNeighbours) {
    // Validation times and creation times interleave within and across seconds.
    const std::vector<std::pair<double, double>> dates = {// validated, created
                                                          {100.9, 100.2},
                                                          {100.1, 99.99},
                                                          {101.5, 100.5},
                                                          {99.5, 101.7}};
    HashCache cache;
    for (std::size_t index = 0; index < dates.size(); ++index)
        cache.upsert(recordOf(keyOf("/f" + std::to_string(index), 4), dates[index].first,
                              dates[index].second));
    const nlohmann::json document = parseJson(fileOf(cache));
    // Keyed by path because the file is ordered by validation time, so a record's place in it does
    // not match its index in dates.
    std::map<std::string, std::pair<std::string, std::string>> written;
    for (const auto& element : document.at("records"))
        written[element.at("key").at("path")] = {element.at("lastValidatedAt"),
                                                 element.at("createdAt")};
    const auto text = [](double seconds) { return Date(seconds).iso8601String(); };
    for (std::size_t index = 0; index < dates.size(); ++index)
        EXPECT_EQ(
            written.at("/f" + std::to_string(index)),
            std::pair(text(std::floor(dates[index].first)), text(std::floor(dates[index].second))))
            << index;
}

TEST(HashCache, PathsThatAreNotUTF8SurviveTheFile) {
    HashCache cache;
    // Mixes lone bytes that are not UTF-8 with a valid four-byte character and with characters
    // JSON must escape. Each kind has to come back as the same bytes, since the path is part of
    // the key.
    const std::string path = "/data/caf\xE9/\xFF\xFE \"q\" \\ \t\xF0\x9F\x98\x80";
    cache.upsert(recordOf(keyOf(path, 3)));
    std::string text = fileOf(cache);
    // A byte that is not valid UTF-8 is written as a lone low surrogate, 0xDC00 plus the byte, so
    // 0xE9 becomes dce9. Real text cannot contain such an escape by itself, which lets the reader
    // turn it back into the byte.
    EXPECT_NE(text.find("\\udce9"), std::string::npos);
    HashCache reloaded;
    reloaded.loadJson(text);
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded.allRecords().front().key.path, path);
    EXPECT_EQ(reloaded.lookup({{keyOf(path, 3)}}, Date(1)).hits.size(), 1u);
}

TEST(HashCache, EachRecordIsWrittenAsTheStoreEncoderWritesItWhereverAnEscapeFalls) {
    // Every kind of byte that needs a look of its own, at each place in the eight-byte steps.
    for (const std::string special : {"\"", "\\", "/", "\t", "\x7f", "\xC3\xA9", "\xE9"}) {
        // Ten places in a row cover all eight offsets within a step, whatever the length of the
        // text in front. The twelve filler letters leave at least three plain characters after the
        // special one, so it is never the end of the path.
        for (std::size_t place = 0; place < 10; ++place) {
            std::string name(12, 'n');
            name.insert(place, special);
            const std::string path = "/folder-of-sixteen/" + name;
            SCOPED_TRACE(path);
            HashCache cache;
            const DuplicateHashRecord record = recordOf(keyOf(path, 4));
            cache.upsert(record);
            // Compares whole files byte for byte. The expected text is the general encoder's
            // output for the one record, placed between the fixed opening and closing of the file.
            EXPECT_EQ(fileOf(cache), R"({"records":[)" +
                                         encodeJson(record, {JsonKeyOrder::sorted, false, true,
                                                             JsonDateForm::iso8601}) +
                                         R"(],"schemaVersion":1})");
        }
    }
}

// Freshness is decided by validation time, then by creation time: (2, 1) beats (1, 9) although it
// was created earlier.
TEST(HashCache, LoadRejectsInvalidRecordsAndKeepsTheFreshestOfRepeatedIds) {
    const auto recordText = [](const DuplicateHashRecord& record) {
        return encodeJson(record, {JsonKeyOrder::sorted, false, true, JsonDateForm::iso8601});
    };
    DuplicateHashRecord upper = recordOf(keyOf("/u", 4));
    upper.hexDigest[0] = 'E';
    struct Case {
        const char* name;
        std::vector<DuplicateHashRecord> records;
        std::size_t rejected;
        // The two counts differ once an id occurs more than twice. Three copies of "/r" are two
        // duplicates, the copies dropped, but one duplicate id.
        std::size_t duplicates;
        std::size_t duplicateIDs;
        std::vector<std::pair<double, double>> kept; // lastValidatedAt, createdAt
    };
    const auto at = [](double validated, double created) {
        return recordOf(keyOf("/r", 4), validated, created);
    };
    for (const Case& test : std::vector<Case>{
             {"upper-case digest", {upper, at(1, 1)}, 1, 0, 0, {{1, 1}}},
             {"later validation wins", {at(1, 9), at(2, 1)}, 0, 1, 1, {{2, 1}}},
             {"then later creation", {at(2, 1), at(2, 3), at(2, 2)}, 0, 2, 1, {{2, 3}}},
             {"then the first in the file", {at(2, 2), at(2, 2)}, 0, 1, 1, {{2, 2}}},
         }) {
        // The version stands before the records here, the reverse of the order the cache writes,
        // so these cases also show that the loader accepts it there.
        std::string text = R"({"schemaVersion":1,"records":[)";
        for (std::size_t index = 0; index < test.records.size(); ++index)
            text += (index ? "," : "") + recordText(test.records[index]);
        text += "]}";
        HashCache cache;
        const auto report = cache.loadJson(text);
        EXPECT_EQ(report.rejected, test.rejected) << test.name;
        EXPECT_EQ(report.duplicates, test.duplicates) << test.name;
        EXPECT_EQ(report.duplicateIDs, test.duplicateIDs) << test.name;
        std::vector<std::pair<double, double>> kept;
        for (const auto& record : cache.allRecords())
            kept.emplace_back(record.lastValidatedAt.secondsSinceReferenceDate(),
                              record.createdAt.secondsSinceReferenceDate());
        EXPECT_EQ(kept, test.kept) << test.name;
    }
}

TEST(HashCache, UndecodableFilesFailWhole) {
    HashCache written;
    written.upsert(recordOf(keyOf("/a", 4)));
    const std::string good = fileOf(written);
    // The text in `from` must occur in the written file. If the format changed and it did not,
    // find would give npos and replace would throw std::out_of_range, so a case cannot quietly
    // test an undamaged file.
    const auto replaced = [&](std::string from, std::string to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Covers a wrong version, an unknown scope, a date in another form, missing members and broken
    // syntax. Unlike a record with an invalid digest, which is dropped alone, any of these refuses
    // the whole file.
    for (std::string text :
         {replaced("\"schemaVersion\":1", "\"schemaVersion\":2"),
          replaced("\"scope\":\"full\"", "\"scope\":\"whole\""),
          replaced("\"createdAt\":\"2001-01-01T00:00:50Z\"", "\"createdAt\":50"),
          replaced("\"bytesHashed\":4,", ""), replaced(",\"schemaVersion\":1", ""),
          std::string("{\"records\":[{]}"), std::string("not json"),
          // A value that may be null but is a damaged atom.
          std::string(R"({"records":[{"key":{"volumeIdentifier":nul})"),
          replaced("\"volumeIdentifier\":\"dev:1\"", "\"volumeIdentifier\":nulls"),
          replaced("\"modifiedAtNanoseconds\":5", "\"modifiedAtNanoseconds\":n"),
          replaced("\"fileIdentity\":{\"device\":1,\"inode\":2}", "\"fileIdentity\":nil")}) {
        HashCache cache;
        EXPECT_THROW(cache.loadJson(text), JsonDecodingError) << text;
        EXPECT_EQ(cache.size(), 0u);
    }
}

TEST(HashCache, ALargeFileReadsAsTheSameFileInAnotherKeyOrderDoes) {
    // Large files in the store's own form are read in stretches; any other form in one pass.
    const auto recordText = [](const DuplicateHashRecord& record) {
        return encodeJson(record, {JsonKeyOrder::sorted, false, true, JsonDateForm::iso8601});
    };
    std::vector<std::string> records;
    for (int index = 0; index < 12'000; ++index)
        records.push_back(recordText(recordOf(keyOf("/tree/f" + std::to_string(index), 4))));
    DuplicateHashRecord upper = recordOf(keyOf("/u", 4));
    upper.hexDigest[0] = 'E';
    // An invalid record is put in the middle, where a reader working in stretches must count it as
    // rejected without giving up the rest.
    records[6'000] = recordText(upper);
    // One id repeated far apart, the later copy fresher.
    records[1] = recordText(recordOf(keyOf("/tree/f11999", 4), 50));
    const auto joined = [&](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : ",") + part;
        return text;
    };
    // Both texts hold the same records in the same order. Only the place of schemaVersion differs,
    // and that decides which way the file is read.
    std::string storeForm = R"({"records":[)" + joined(records) + R"(],"schemaVersion":1})";
    std::string otherForm = R"({"schemaVersion":1,"records":[)" + joined(records) + "]}";
    // Makes sure the file is large enough for reading in stretches. Without this, shorter records
    // could let both loads take the same way and the comparison would prove nothing.
    ASSERT_GT(storeForm.size(), std::size_t{4} << 20);

    HashCache inStretches;
    HashCache inOnePass;
    const auto stretched = inStretches.loadJson(storeForm);
    const auto onePass = inOnePass.loadJson(otherForm);
    EXPECT_EQ(stretched.loaded, 12'000u);
    EXPECT_EQ(stretched.rejected, 1u);
    EXPECT_EQ(stretched.duplicates, 1u);
    EXPECT_EQ(std::tie(stretched.loaded, stretched.rejected, stretched.duplicates,
                       stretched.duplicateIDs, stretched.kept),
              std::tie(onePass.loaded, onePass.rejected, onePass.duplicates, onePass.duplicateIDs,
                       onePass.kept));
    EXPECT_EQ(inStretches.allRecords(), inOnePass.allRecords());

    // From the file, each stretch's pages are let go once read; a damaged stretch sends the
    // reading back to the whole file, released pages and all.
    kelvane::testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/hash-cache.json";
    kelvane::testing::writeRawFile(path, storeForm);
    HashCache fromFile;
    EXPECT_EQ(fromFile.loadJsonFile(path).kept, stretched.kept);
    EXPECT_EQ(fromFile.allRecords(), inStretches.allRecords());
    std::string lateDamage = storeForm;
    // rfind picks the last record, so the damage is met late, when earlier stretches may already
    // have been read and let go.
    lateDamage.replace(lateDamage.rfind(R"("scope":"full")"), 14, R"("scope":"whole")");
    kelvane::testing::writeRawFile(path, lateDamage);
    EXPECT_THROW(fromFile.loadJsonFile(path), JsonDecodingError);
    // This cache was full from the load before. A failed load must leave it empty, not holding the
    // earlier records.
    EXPECT_EQ(fromFile.size(), 0u);

    // Damage anywhere still fails the whole file, as it does in one pass.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {R"("scope":"full")", R"("scope":"whole")"},
             {R"(},{"bytesHashed":)", R"(}},{"bytesHashed":)"},
             {R"(","id":)", R"(",id":)"}}) {
        std::string damaged = storeForm;
        // The search starts halfway through the text, which puts the damage well inside the file
        // and away from its opening and closing.
        damaged.replace(damaged.find(from, damaged.size() / 2), from.size(), to);
        HashCache cache;
        EXPECT_THROW(cache.loadJson(damaged), JsonDecodingError) << to;
        EXPECT_EQ(cache.size(), 0u);
    }
    // Cuts the text in mid-record and adds the proper ending, so the file opens and closes like a
    // whole one and only the records show the damage.
    std::string truncated = storeForm.substr(0, storeForm.size() / 2) + R"(],"schemaVersion":1})";
    HashCache cache;
    EXPECT_THROW(cache.loadJson(truncated), JsonDecodingError);
}

/// A path too long for a loaded entry to keep as the start of its stretch's text.
const std::string longPath = "/tree/" + std::string(70'000, 'x');

/// Fills `written` with "/tree/f0" to "/tree/f11999" and `longPath`, and `loaded` from its file,
/// which is large enough to be read in stretches.
void writeAndLoadTwelveThousand(HashCache& written, HashCache& loaded) {
    for (int index = 0; index < 12'000; ++index)
        written.upsert(recordOf(keyOf("/tree/f" + std::to_string(index), 4)));
    written.upsert(recordOf(keyOf(longPath, 4)));
    std::string text = fileOf(written);
    // ASSERT macros return only from the function they stand in, which is why this helper returns
    // void. After a failure here the calling test still runs on, with a cache that may not be
    // loaded.
    ASSERT_GT(text.size(), std::size_t{4} << 20);
    ASSERT_EQ(loaded.loadJson(text).kept, 12'001u);
}

// Takes the cache by non-const reference because write changes it: once the file is written,
// differsFromFile answers false.
std::string binaryFileOf(HashCache& cache) {
    testing::TemporaryFolder folder;
    cache.write(folder.path() + "/hash-cache.bin");
    return testing::fileContents(folder.path() + "/hash-cache.bin");
}

/// Loads `bytes` as the binary file; the count kept, or none when it is refused.
std::optional<std::size_t> loadBinary(HashCache& cache, const std::string& bytes) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/hash-cache.bin";
    testing::writeRawFile(path, bytes);
    try {
        return cache.loadFile(path).kept;
    } catch (const HashCacheFileError&) {
        // Checks the empty cache here for every refused file, whatever the cache held before. Only
        // HashCacheFileError counts as a refusal; another exception leaves the function and fails
        // the test.
        EXPECT_EQ(cache.size(), 0u);
        return std::nullopt;
    }
}

TEST(HashCache, ACacheReadInStretchesAnswersAndSavesAsTheCacheItWasWrittenFrom) {
    // Loaded paths share one text per stretch, in either form: "/tree/f1" must not answer for
    // "/tree/f12", and a path too long to be kept that way is kept on its own.
    HashCache written;
    HashCache loaded;
    writeAndLoadTwelveThousand(written, loaded);
    HashCache loadedBinary;
    ASSERT_EQ(loadBinary(loadedBinary, binaryFileOf(written)), 12'001u);

    // "/tree/f" is the start of every short path and was never stored, so it has to miss.
    // "/tree/f12" is asked with size 5 against a stored 4, so it has to be found and called stale.
    const std::vector<DuplicateHashCacheRequest> requests = {{keyOf("/tree/f1", 4)},
                                                             {keyOf("/tree/f11999", 4)},
                                                             {keyOf(longPath, 4)},
                                                             {keyOf("/tree/f12", 5)},
                                                             {keyOf("/tree/f", 4)}};
    for (HashCache* cache : {&written, &loaded, &loadedBinary}) {
        const auto result = cache->lookup(requests, Date(500));
        EXPECT_EQ(result.hits.size(), 3u);
        EXPECT_EQ(result.stales.at(keyOf("/tree/f12", 5)), std::vector{Reason::sizeChanged});
        EXPECT_EQ(result.misses, std::vector{keyOf("/tree/f", 4)});
        // Changes follow the lookup so that saving covers entries of both kinds, loaded and newly
        // added. The first replaces a loaded record under the same key; the second has time 6, so
        // its key differs from the loaded one.
        cache->upsert(recordOf(keyOf("/tree/f2", 4), 900));
        cache->upsert(recordOf(keyOf("/tree/f3", 4, 6), 900));
    }
    EXPECT_EQ(loaded.size(), written.size());
    // Comparing whole files covers the order as well as the contents, including the times that the
    // hits moved to 500.
    EXPECT_EQ(fileOf(loaded), fileOf(written));
    EXPECT_EQ(fileOf(loadedBinary), fileOf(written));
}

TEST(HashCache, EntriesHitByProbesTakeTheirPathsAndSaveAsBefore) {
    // A loaded entry that a probe hits holds the probe's shared path instead of its stretch's
    // text; the texts the probes held are gone before the cache is read again.
    HashCache written;
    HashCache loaded;
    writeAndLoadTwelveThousand(written, loaded);

    for (HashCache* cache : {&written, &loaded}) {
        // Enough probes for the entries to take their paths on several cores, one path twice.
        std::vector<SharedText> paths;
        for (const std::string& path :
             {std::string("/tree/f12"), longPath, std::string("/tree/f7")})
            paths.emplace_back(path);
        // Index / 2 * 2 + 1 gives each odd number twice: 0 and 1 give 1, 2 and 3 give 3, up to
        // 4999. "/tree/f12" is even, so it occurs only once, in the list above.
        for (int index = 0; index < 5'000; ++index)
            paths.emplace_back("/tree/f" + std::to_string(index / 2 * 2 + 1));
        DuplicateHashCacheProbes probes(Scope::full, {"sha256-full-v1"},
                                        DuplicatePolicyVersion::current);
        // The address of each element is passed on, so the vector has to be complete before this
        // loop. Adding to it later could move the elements.
        for (const SharedText& path : paths)
            kelvane::testing::addProbe(probes, path.view(), path == "/tree/f12" ? 5 : 4, &path);
        const auto result = cache->lookupProbes(probes, Date(500));
        EXPECT_EQ(result.missCount, 0u);
        EXPECT_EQ(std::count_if(result.hits.begin(), result.hits.end(),
                                [](const auto& hit) { return hit.has_value(); }),
                  5'002);
        EXPECT_EQ(result.stales.size(), 1u);
    }
    const std::vector<DuplicateHashCacheRequest> again = {
        {keyOf("/tree/f1", 4)}, {keyOf(longPath, 4)}, {keyOf("/tree/f7", 4)}};
    EXPECT_EQ(loaded.lookup(again, Date(600)).hits.size(), 3u);
    EXPECT_EQ(written.lookup(again, Date(600)).hits.size(), 3u);
    EXPECT_EQ(fileOf(loaded), fileOf(written));
}

TEST(HashCache, HeldHitsReadAsFoundWhateverTheCacheDoesAfter) {
    // Enough records for several chunks, so that a change copies one chunk and leaves the rest.
    const auto filled = [](HashCache& cache) {
        for (int index = 0; index < 9'000; ++index)
            cache.upsert(recordOf(keyOf("/f" + std::to_string(index), 4)));
    };
    const std::vector<std::string> paths = {"/f1", "/f8999", "/missing"};
    // Each change attacks the held hits differently: another digest under the same key, removal of
    // all records, changes that are undone again, and a cleared cache in which the same key
    // returns with other dates.
    const std::vector<std::pair<std::string, std::function<void(HashCache&)>>> changes = {
        {"replaced",
         [](HashCache& cache) {
             DuplicateHashRecord other = recordOf(keyOf("/f1", 4), 700, 600);
             other.hexDigest = std::string(64, 'b');
             cache.upsert(other);
         }},
        {"capped", [](HashCache& cache) { cache.applyCap(0); }},
        {"rolled back",
         [](HashCache& cache) {
             cache.beginChanges();
             cache.upsert(recordOf(keyOf("/f1", 4, 6)));
             cache.applyCap(1);
             cache.rollBackChanges();
         }},
        {"cleared and refilled",
         [&](HashCache& cache) {
             cache.clear();
             cache.upsert(recordOf(keyOf("/f1", 4), 1, 1));
         }},
    };
    for (const auto& [name, change] : changes) {
        HashCache cache;
        filled(cache);
        DuplicateHashCacheProbes probes(Scope::full, {"sha256-full-v1"},
                                        DuplicatePolicyVersion::current);
        for (const std::string& path : paths)
            kelvane::testing::addProbe(probes, path, 4);
        const auto result = cache.lookupProbes(probes, Date(500));
        ASSERT_TRUE(result.held) << name;
        ASSERT_FALSE(result.hits[2].has_value()) << name;
        // Full copies made before the change. They own their values, so they show afterwards what
        // the held hits must still read as.
        std::vector<DuplicateHashRecord> found;
        for (std::size_t position = 0; position < 2; ++position)
            found.push_back(
                DuplicateHashCacheHit(*result.hits[position]).record(probes.key(position)));

        change(cache);

        // Stops at 2 because the third probe, "/missing", has no hit to read. The held result is
        // asked by probe position and is given the path again.
        for (std::size_t position = 0; position < 2; ++position) {
            EXPECT_EQ(result.held->record(position, paths[position]), found[position]) << name;
            std::string id;
            result.held->appendID(id, position, paths[position], IDTextForm::plain);
            EXPECT_EQ(id, found[position].id) << name;
        }
    }
}

TEST(HashCache, ALargeFileWithARecordInAnotherFormReadsAsInOnePass) {
    // One record the stretch readers do not take sends the whole file to the one-pass reader,
    // whichever way that reader decides it.
    HashCache written;
    for (int index = 0; index < 12'000; ++index)
        written.upsert(recordOf(keyOf("/tree/f" + std::to_string(index), 4)));
    const std::string good = fileOf(written);
    ASSERT_GT(good.size(), std::size_t{4} << 20);
    // isRead tells whether the one-pass reader accepts the altered record. An escaped letter, an
    // unknown member, null or blanks are still the same data, while a raw control character, 4.0
    // for an integer or a byte that is not UTF-8 is refused.
    const struct {
        const char* label;
        std::string from;
        std::string to;
        bool isRead;
    } forms[] = {
        {"an escaped scope", R"("scope":"full")", R"("scope":"f\u0075ll")", true},
        {"an unknown member", R"("hashAlgorithmName")", R"("future":[1],"hashAlgorithmName")",
         true},
        {"a null modification time", R"("modifiedAtNanoseconds":5)",
         R"("modifiedAtNanoseconds":null)", true},
        {"blanks", R"(,"id":)", R"( , "id" : )", true},
        {"a control character in a path", R"("path":"\/tree\/f)", "\"path\":\"\\/tree\\/\tf",
         false},
        {"an integral float", R"("bytesHashed":4)", R"("bytesHashed":4.0)", false},
        {"a byte that is not UTF-8", R"("path":"\/tree\/f)", "\"path\":\"\\/tree\\/\xff", false},
    };
    // Turns a refusal into an empty optional, so that a single comparison covers both outcomes:
    // two refusals are equal, and two loads are equal only with the same counts and records.
    const auto loaded = [](std::string text) {
        HashCache cache;
        try {
            const HashCache::LoadReport report = cache.loadJson(text);
            return std::optional(
                std::tuple(report.loaded, report.rejected, report.kept, cache.allRecords()));
        } catch (const JsonDecodingError&) {
            return std::optional<std::tuple<std::size_t, std::size_t, std::size_t,
                                            std::vector<DuplicateHashRecord>>>();
        }
    };
    for (const auto& form : forms) {
        std::string storeForm = good;
        // Starts a third of the way in, so the altered record has many ordinary ones before and
        // after it.
        storeForm.replace(storeForm.find(form.from, storeForm.size() / 3), form.from.size(),
                          form.to);
        std::string otherForm = storeForm;
        // Built from the already altered text, so both forms contain the same odd record. The last
        // 20 characters are the closing with the version and the first 12 are the opening;
        // swapping them moves schemaVersion to the front.
        otherForm.replace(otherForm.rfind(R"(],"schemaVersion":1})"), 20, "]}");
        otherForm.replace(0, 12, R"({"schemaVersion":1,"records":[)");
        const auto inStretches = loaded(storeForm);
        EXPECT_EQ(inStretches.has_value(), form.isRead) << form.label;
        EXPECT_EQ(inStretches, loaded(otherForm)) << form.label;
    }
}

TEST(HashCache, ALargeFileWithAByteThatIsNotUTF8AnywhereIsRejectedWhole) {
    // Large enough that each stretch is checked in several steps on any machine: a byte left
    // unchecked between two steps, or behind a stretch's last record, would load.
    HashCache written;
    for (int index = 0; index < 40'000; ++index)
        written.upsert(recordOf(keyOf("/tree/f" + std::to_string(index), 4)));
    const std::string good = fileOf(written);
    // Spreads the bad byte over the whole file. At 0.999 about 40 records still follow, so the
    // search finds a path even there.
    for (const double at : {0.02, 0.31, 0.5, 0.77, 0.999}) {
        std::string text = good;
        const std::size_t path =
            text.find(R"("path":"\/tree\/f)",
                      static_cast<std::size_t>(at * static_cast<double>(text.size())));
        ASSERT_NE(path, std::string::npos) << at;
        // Offset 16 is the 'f' after the second escaped slash. Overwriting it keeps the length and
        // the JSON structure, so the byte 0xFF, which never occurs in UTF-8, is the only thing
        // wrong with the file.
        text[path + 16] = '\xff';
        HashCache cache;
        EXPECT_THROW(cache.loadJson(text), JsonDecodingError) << at;
        EXPECT_EQ(cache.size(), 0u) << at;
    }
}

TEST(HashCache, TheBinaryFileReadsBackAsTheRecordsItWasWrittenFrom) {
    HashCache cache;
    EXPECT_FALSE(cache.differsFromFile());
    // Both dates have fractions, so this record shows the cutting to whole seconds: 100.75 and
    // 50.5 must come back as 100 and 50.
    cache.upsert(recordOf(keyOf("/a/caf\xE9 \"x\"\n", 4), 100.75, 50.5));
    cache.upsert(recordOf(keyOf("/b", 4, 5, Scope::partial), 200));
    cache.upsert(DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(Scope::partial, "/d", 0, {}, {}, {}, {"v"}, {"p"}), "sha256",
        digestA, 0, Date(1), Date(1)));
    cache.upsert(DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(Scope::full, "/v", 3, 7, DuplicateFileIdentitySnapshot{8, 9},
                                    "dev:2", {"sha256-full-v1"}, DuplicatePolicyVersion::current),
        "sha256", std::string(64, 'a'), 3, Date(2), Date(3)));
    // Longer than an entry holds as a suffix of the file's shared paths.
    cache.upsert(recordOf(keyOf("/" + std::string(70'000, 'l'), 4)));
    EXPECT_TRUE(cache.differsFromFile());
    const std::string file = binaryFileOf(cache);
    // Writing clears the mark that the upserts set, so a cache that has just been saved does not
    // count as changed.
    EXPECT_FALSE(cache.differsFromFile());
    EXPECT_EQ(file.substr(0, 8), "KLVHASH\n");

    HashCache reloaded;
    ASSERT_EQ(loadBinary(reloaded, file), 5u);
    EXPECT_FALSE(reloaded.differsFromFile());
    // Dates keep their whole seconds, as they did in the JSON form.
    std::vector<DuplicateHashRecord> expected = cache.allRecords();
    // The expected records are cut to whole seconds here, because the cache was filled with
    // fractions and the file does not keep them.
    for (DuplicateHashRecord& record : expected) {
        record.createdAt = Date(std::floor(record.createdAt.secondsSinceReferenceDate()));
        record.lastValidatedAt =
            Date(std::floor(record.lastValidatedAt.secondsSinceReferenceDate()));
    }
    EXPECT_EQ(reloaded.allRecords(), expected);
    EXPECT_EQ(reloaded.lookup({{keyOf("/b", 4, 5, Scope::partial)}}, Date(500)).hits.size(), 1u);
    // The hit just above moved a validation time to 500, which is enough to make the cache differ
    // from its file again, even though no record was added.
    EXPECT_TRUE(reloaded.differsFromFile());
}

TEST(HashCache, ATornOrDamagedBinaryFileIsRefusedWhole) {
    HashCache written;
    written.upsert(recordOf(keyOf("/a", 4)));
    written.upsert(recordOf(keyOf("/b", 4, 5, Scope::partial)));
    const std::string good = binaryFileOf(written);
    HashCache cache;
    // Tries every shorter length, the empty file included. loadBinary returns an optional, so a
    // file accepted with no records would hold 0, count as true and fail this check.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(loadBinary(cache, good.substr(0, length))) << length;
    EXPECT_FALSE(loadBinary(cache, good + "x"));
    for (std::size_t index = 0; index < good.size(); ++index) {
        std::string damaged = good;
        // Flips a single bit in one byte at a time, over the whole file, so damage in any field
        // has to be noticed, also where the changed value would look plausible.
        damaged[index] = static_cast<char>(damaged[index] ^ 0x10);
        EXPECT_FALSE(loadBinary(cache, damaged)) << index;
    }
    // The same cache has refused every damaged file before this, so the load also shows that a
    // refusal leaves nothing behind that hinders a later one.
    EXPECT_EQ(loadBinary(cache, good), 2u);
}

// Asks less than the binary test does. Altered JSON may still be a valid file, so either outcome
// is allowed, as long as a failure is a JsonDecodingError and leaves the cache empty.
TEST(HashCache, DamagedFilesNeverBreakTheReader) {
    HashCache written;
    written.upsert(recordOf(keyOf("/a/caf\xE9 \"x\"", 4)));
    written.upsert(recordOf(keyOf("/b", 4, 5, Scope::partial)));
    const std::string good = fileOf(written);
    std::size_t loaded = 0;
    const auto tryLoad = [&](std::string text) {
        HashCache cache;
        try {
            loaded += cache.loadJson(text).kept;
        } catch (const JsonDecodingError&) {
            EXPECT_EQ(cache.size(), 0u);
        }
    };
    for (std::size_t length = 0; length < good.size(); ++length)
        tryLoad(good.substr(0, length));
    // Has to stand before the replacements below. No shortened file may load a record, but a
    // replaced byte can leave a readable file, for instance where it equals the byte already
    // there, and that adds to the same total.
    EXPECT_EQ(loaded, 0u);
    const std::string replacements = "\"\\{}[],:0u\x80";
    for (std::size_t index = 0; index < good.size(); ++index) {
        for (const char replacement : replacements) {
            std::string text = good;
            text[index] = replacement;
            tryLoad(text);
        }
    }
}

} // namespace
} // namespace kelvane::duplicateindex

/*
 * Pins down how a hash cache key is built, written as text, compared with another and judged
 * inside a record, and how a file's metadata is read from disk. DuplicateHashCacheKey::make
 * standardises the path and derives the confidence from the evidence given; canonicalString and
 * appendCanonicalString then write the fields as one text, and in the plain form both must agree
 * byte for byte. The tests share only the constants and keyOf, so they can run in any order. The
 * two reader tests work on real files in a temporary folder, which must support symbolic links and
 * nanosecond timestamps.
 */
#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "Support/Base64.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <vector>

namespace kelvane::duplicateindex {
namespace {

using Reason = DuplicateStaleReason;

const DuplicateHashAlgorithmVersion fullVersion{"sha256-full-v1"};
// One digest serves the records of every size below, so ValidityRule exercises the digest's form
// and the byte counts, not a match with file content.
const std::string emptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Fixes the path at "/a" and the algorithm at fullVersion, even for a partial scope, so two keys
// differ only in the arguments a test spells out. Confidence is not an argument because make
// derives it.
DuplicateHashCacheKey keyOf(std::int64_t size, std::optional<std::int64_t> mtime = std::nullopt,
                            std::optional<DuplicateFileIdentitySnapshot> identity = std::nullopt,
                            std::optional<std::string> volume = std::nullopt,
                            DuplicateHashScope scope = DuplicateHashScope::full,
                            DuplicatePolicyVersion policy = DuplicatePolicyVersion::current) {
    return DuplicateHashCacheKey::make(scope, "/a", size, mtime, identity, std::move(volume),
                                       fullVersion, std::move(policy));
}

TEST(HashCacheKey, CanonicalTextOfTheWorkedExample) {
    // Checked apart from the text: 35 bytes become 48 Base64 characters ending in one "=", as in
    // the expected policy field.
    EXPECT_EQ(DuplicatePolicyVersion::current.rawValue.size(), 35u);
    EXPECT_EQ(keyOf(3).canonicalString(),
              "scope=full|path=L2E=|size=3|mtime=nil|identity=nil|volume=nil|algorithm="
              "c2hhMjU2LWZ1bGwtdjE=|policy=ZXhhY3QtZmlsZS1wb2xpY3ktdjItY2xvdWQtcHJvdmlkZXI=");
    // Fills every optional field. Numbers are written in decimal and a negative size is kept,
    // while path, volume, algorithm and policy are Base64, so a "|" inside a path cannot pass for
    // a separator. An absent value is the bare word nil, which padded Base64 can never produce,
    // since its length is a multiple of four.
    const auto full = DuplicateHashCacheKey::make(
        DuplicateHashScope::partial, "/tmp/x/../é/", -7, 1'700'000'000'123'456'789,
        DuplicateFileIdentitySnapshot{66305, 42}, "dev:66305", {"v"}, {"p"});
    // Standardising resolves ".." and drops the trailing slash, but leaves the non-ASCII letter
    // alone.
    EXPECT_EQ(full.path, "/tmp/é");
    EXPECT_EQ(full.canonicalString(), "scope=partial|path=L3RtcC/DqQ==|size=-7|mtime="
                                      "1700000000123456789|identity=66305:42|volume=ZGV2OjY2MzA1|"
                                      "algorithm=dg==|policy=cA==");
}

TEST(HashCacheKey, CanonicalTextHoldsThePathsBytesInStandardBase64) {
    // Every byte value at each place of a three-byte group, and every length of the last group.
    std::string bytes;
    // Multiplying by 7, an odd number, modulo 256 visits every byte value once, so the third place
    // is covered as fully as the first two. For value 37 the product 259 wraps to 3.
    for (int value = 0; value < 256; ++value)
        bytes += {static_cast<char>(value), static_cast<char>(255 - value),
                  static_cast<char>(value * 7)};
    // The lengths 768, 767 and 766 end in groups of three, two and one bytes, giving no padding,
    // "=" and "==".
    for (const std::size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        const std::string path = bytes.substr(0, length);
        std::string text;
        // The bytes go in unstandardised and begin with a NUL, so the function must go by the
        // string's length and not stop at a terminator.
        appendCanonicalString(text, DuplicateHashScope::full, path, 0, {}, {}, {}, "a", "p");
        const std::string expected = base64Encoded(
            std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size()));
        // Base64 has no "|", so the first "|size=" is certain to be the end of the path field.
        EXPECT_EQ(text.substr(0, text.find("|size=")), "scope=full|path=" + expected) << length;
    }
}

TEST(HashCacheKey, CanonicalTextsMadeInTurnEachDescribeTheirOwnKey) {
    // Each key differs from the one before it in one field: the texts a thread makes one after
    // another must not carry any of the previous key's.
    struct Fields {
        DuplicateHashScope scope;
        std::string path;
        std::int64_t size;
        std::optional<std::int64_t> mtime;
        std::optional<DuplicateFileIdentitySnapshot> identity;
        std::optional<std::string> volume;
        std::string algorithm;
        // Chooses between the plain text and one in which each "/" is written as "\/".
        IDTextForm form;
    };
    const DuplicateFileIdentitySnapshot identity{7, 9};
    const std::vector<Fields> keys = {
        {DuplicateHashScope::partial, "/a/b", 5, 11, identity, "dev:7", "p-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/b", 5, 11, identity, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 5, 11, identity, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, 11, identity, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, 12, identity, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, {}, identity, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, {}, {{7, 10}}, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, {}, {}, "dev:7", "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c", 6, {}, {}, {}, "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c??", 6, {}, {}, {}, "f-v1", IDTextForm::plain},
        {DuplicateHashScope::full, "/a/c??", 6, {}, {}, {}, "f-v1", IDTextForm::storeEscaped},
        {DuplicateHashScope::partial, "/a/c??", 6, {}, {}, {}, "p-v1", IDTextForm::plain},
    };
    for (const Fields& key : keys) {
        // A new string for each key, so anything left over from the previous one could only come
        // from state kept inside appendCanonicalString.
        std::string text;
        appendCanonicalString(text, key.scope, key.path, key.size, key.mtime, key.identity,
                              key.volume, key.algorithm, "pol", key.form);
        // The paths in the table are already in standard form, so make leaves them as they are and
        // the two texts can be compared.
        std::string expected =
            DuplicateHashCacheKey::make(key.scope, key.path, key.size, key.mtime, key.identity,
                                        key.volume, {key.algorithm}, {"pol"})
                .canonicalString();
        // The replacement is a backslash and a slash; in regex_replace's default format only "$"
        // is special, so the backslash comes through unchanged.
        if (key.form == IDTextForm::storeEscaped)
            expected = std::regex_replace(expected, std::regex("/"), "\\/");
        EXPECT_EQ(text, expected);
    }
}

TEST(HashCacheKey, ConfidenceFollowsTheEvidenceButNotTheCanonicalText) {
    const DuplicateFileIdentitySnapshot identity{1, 2};
    EXPECT_EQ(keyOf(1, {}, identity, "dev:1").confidence,
              DuplicateCacheKeyConfidence::fileIdentityAndVolume);
    EXPECT_EQ(keyOf(1, {}, identity).confidence, DuplicateCacheKeyConfidence::fileIdentityOnly);
    // A volume without a file identity adds nothing: the confidence stays at the lowest of the
    // three levels.
    EXPECT_EQ(keyOf(1, {}, {}, "dev:1").confidence, DuplicateCacheKeyConfidence::pathMetadataOnly);

    DuplicateHashCacheKey other = keyOf(1, {}, identity);
    // Confidence takes part in equality but not in the canonical text or in staleness. Two keys
    // can therefore be unequal and still share one text, so equal texts do not prove equal keys.
    other.confidence = DuplicateCacheKeyConfidence::pathMetadataOnly;
    EXPECT_NE(other, keyOf(1, {}, identity));
    EXPECT_EQ(other.canonicalString(), keyOf(1, {}, identity).canonicalString());
    EXPECT_TRUE(DuplicateHashCacheKey::staleReasons(other, keyOf(1, {}, identity)).empty());
}

TEST(HashCacheKey, DecodingKeepsThePathAndConfidenceAsStored) {
    // The JSON claims fileIdentityAndVolume but holds neither, and its path is not standardised.
    // Both come back as written, which shows that decoding does not go through the rules of make.
    // The missing optional fields are accepted.
    const auto key = decodeJson<DuplicateHashCacheKey>(
        R"({"scope":"full","path":"/tmp/x/../y/","sizeInBytes":1,"hashAlgorithmVersion":"a",)"
        R"("policyVersion":"p","confidence":"fileIdentityAndVolume"})");
    EXPECT_EQ(key.path, "/tmp/x/../y/");
    EXPECT_EQ(key.confidence, DuplicateCacheKeyConfidence::fileIdentityAndVolume);
    EXPECT_EQ(DuplicateHashCacheKey::make(DuplicateHashScope::full, "/tmp/x/../y/", 1, {}, {}, {},
                                          {"a"}, {"p"})
                  .path,
              "/tmp/y");
}

TEST(HashCacheKey, StaleReasonsInTheirFixedOrder) {
    const DuplicateFileIdentitySnapshot identity{1, 2};
    struct Case {
        const char* name;
        DuplicateHashCacheKey stored;
        DuplicateHashCacheKey current;
        // Compared as a vector, so the order of the reasons counts as well as which ones are
        // present.
        std::vector<Reason> expected;
    };
    DuplicateHashCacheKey otherAlgorithm = keyOf(1);
    otherAlgorithm.hashAlgorithmVersion = {"sha256-partial-v1-chunk-4096"};
    // Optional fields are compared as optionals: gaining or losing a value is a change just like a
    // different value, as "mtime gained" and "identity lost" show. Several differences are all
    // reported, not just the first.
    const std::vector<Case> cases = {
        {"unchanged", keyOf(1, 5, identity, "dev:1"), keyOf(1, 5, identity, "dev:1"), {}},
        {"mtime gained", keyOf(1), keyOf(1, 5), {Reason::modifiedAtChanged}},
        {"size, mtime and policy",
         keyOf(1, 5),
         keyOf(2, 6, {}, {}, DuplicateHashScope::full, {"other"}),
         {Reason::sizeChanged, Reason::modifiedAtChanged, Reason::policyVersionChanged}},
        {"inode",
         keyOf(1, {}, identity),
         keyOf(1, {}, DuplicateFileIdentitySnapshot{1, 3}),
         {Reason::fileIdentityChanged}},
        {"identity lost", keyOf(1, {}, identity), keyOf(1), {Reason::fileIdentityChanged}},
        {"volume",
         keyOf(1, {}, {}, "dev:1"),
         keyOf(1, {}, {}, "dev:2"),
         {Reason::volumeIdentityChanged}},
        {"algorithm", keyOf(1), otherAlgorithm, {Reason::hashAlgorithmVersionChanged}},
        {"scope is not compared", keyOf(1), keyOf(1, {}, {}, {}, DuplicateHashScope::partial), {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DuplicateHashCacheKey::staleReasons(test.stored, test.current), test.expected)
            << test.name;
}

TEST(HashCacheKey, ValidityRule) {
    // Builds a record that is sound apart from the numbers under test, so a refusal in the table
    // comes from scope, size and hashed count alone.
    const auto record = [](DuplicateHashScope scope, std::int64_t size, std::uint64_t hashed) {
        return DuplicateHashRecord::make(keyOf(size, {}, {}, {}, scope), "sha256", emptyDigest,
                                         hashed, Date(0), Date(0));
    };
    struct Case {
        DuplicateHashScope scope;
        std::int64_t size;
        std::uint64_t hashed;
        bool valid;
    };
    const auto partial = DuplicateHashScope::partial;
    const auto full = DuplicateHashScope::full;
    // A full hash must cover exactly the file's size, so 9 of 10 bytes fail. A partial one must
    // cover at least one byte and no more than the size, so 1 to 10 pass for size 10 while 0 and
    // 11 fail; an empty file is the exception and needs 0. A negative size is refused.
    for (const Case& test : std::vector<Case>{{partial, 0, 0, true},
                                              {partial, 0, 1, false},
                                              {partial, 10, 0, false},
                                              {partial, 10, 1, true},
                                              {partial, 10, 10, true},
                                              {partial, 10, 11, false},
                                              {full, 10, 10, true},
                                              {full, 10, 9, false},
                                              {full, -1, 0, false}})
        EXPECT_EQ(
            DuplicateIndexValidator::isValidHashRecord(record(test.scope, test.size, test.hashed)),
            test.valid)
            << rawValue(test.scope) << " size " << test.size << " hashed " << test.hashed;

    DuplicateHashRecord upper = record(full, 10, 10);
    // "B" is a hexadecimal digit, so its case is the only thing wrong with the digest's form.
    upper.hexDigest[3] = 'B';
    EXPECT_FALSE(DuplicateIndexValidator::isValidHashRecord(upper));
    DuplicateHashRecord moved = record(full, 10, 10);
    // Changes the key after make has built the record. The new path is as well formed as the old
    // one, but the record no longer agrees with what make set from its key.
    moved.key.path = "/b";
    EXPECT_FALSE(DuplicateIndexValidator::isValidHashRecord(moved));
    DuplicateHashRecord otherName = record(full, 10, 10);
    otherName.hashAlgorithmName = "SHA256";
    EXPECT_FALSE(DuplicateIndexValidator::isValidHashRecord(otherName));
    // The policy goes in through make instead of being altered afterwards, so whatever the record
    // derives from its key agrees with it and the refusal falls on the policy version itself.
    DuplicateHashRecord noPolicy = DuplicateHashRecord::make(
        keyOf(10, {}, {}, {}, full, {""}), "sha256", emptyDigest, 10, Date(0), Date(0));
    EXPECT_FALSE(DuplicateIndexValidator::isValidHashRecord(noPolicy));
}

TEST(FileMetadata, ConstructorStandardisesAndClampsTheAllocatedSize) {
    // Only the allocated size is clamped: -5 becomes 0, while the size stays at -3. An unknown
    // allocated size stays absent and does not turn into 0.
    const auto metadata =
        DuplicateFileMetadata::make("/tmp/x/../y/", "y", -3, -5, std::nullopt, {}, {}, 1);
    EXPECT_EQ(metadata.path, "/tmp/y");
    EXPECT_EQ(metadata.allocatedSizeInBytes, 0);
    EXPECT_EQ(metadata.sizeInBytes, -3);
    EXPECT_FALSE(DuplicateFileMetadata::make("/a", "a", 1, std::nullopt, {}, {}, {}, 1)
                     .allocatedSizeInBytes.has_value());
}

TEST(FileMetadata, NanosecondsRoundHalfAwayFromZero) {
    EXPECT_EQ(DuplicateFileMetadata::nanosecondsSince1970(std::nullopt), std::nullopt);
    EXPECT_EQ(DuplicateFileMetadata::nanosecondsSince1970(Date::fromSecondsSince1970(1.5)),
              1'500'000'000);
    EXPECT_EQ(DuplicateFileMetadata::nanosecondsSince1970(Date::fromSecondsSince1970(-2.25)),
              -2'250'000'000);
    // A signed 64-bit count of nanoseconds reaches about 292 years either side of 1970. A date
    // beyond that gives no value, since converting an out-of-range double to an integer is
    // undefined in C++.
    EXPECT_EQ(DuplicateFileMetadata::nanosecondsSince1970(Date(1e300)), std::nullopt);
    EXPECT_EQ(DuplicateFileMetadata::makeVolumeIdentifier(2049), "dev:2049");
}

TEST(FileMetadata, ReaderKeepsExactNanosecondsAndTheFullDevice) {
    testing::TemporaryFolder folder;
    const std::string file = folder.path() + "/f.bin";
    testing::writeRawFile(file, "hello");
    // The first entry leaves the access time alone and the second sets the modification time. A
    // double near 1.7e18 can only step by 256, so the exact count below survives only if the
    // reader works in integers throughout.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123'456'789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct stat info {};
    // Takes device and inode straight from the system, so the expected identity does not depend on
    // the reader being tested.
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);

    const auto metadata = DuplicateFileMetadata::read(folder.path() + "/./f.bin");
    EXPECT_EQ(metadata.path, file);
    EXPECT_EQ(metadata.name, "f.bin");
    EXPECT_EQ(metadata.sizeInBytes, 5);
    EXPECT_EQ(metadata.modifiedAtNanoseconds, 1'700'000'000'123'456'789);
    EXPECT_EQ(metadata.fileIdentity,
              (DuplicateFileIdentitySnapshot{static_cast<std::uint64_t>(info.st_dev),
                                             static_cast<std::uint64_t>(info.st_ino)}));
    EXPECT_EQ(metadata.volumeIdentifier, "dev:" + std::to_string(info.st_dev));
    // The file has just been created under a single name, so it has one link.
    EXPECT_EQ(metadata.hardLinkCount, 1u);
    EXPECT_TRUE(metadata.allocatedSizeInBytes.has_value());
}

TEST(FileMetadata, ReaderRefusesLinksFoldersAndMissingPaths) {
    testing::TemporaryFolder folder;
    testing::writeRawFile(folder.path() + "/target", "x");
    // The target is relative to the link's own folder and is a regular file. Following the link
    // would therefore succeed, and the refusal shows that the link itself is examined.
    ASSERT_EQ(::symlink("target", (folder.path() + "/link").c_str()), 0);
    for (const std::string& path : {folder.path() + "/link", folder.path()}) {
        try {
            DuplicateFileMetadata::read(path);
            // FAIL records the failure and returns from the test without throwing, so the catch
            // below sees only what read threw. An exception of another type would escape and be
            // reported by the framework.
            FAIL() << path;
        } catch (const DuplicateIndexMetadataError& error) {
            EXPECT_EQ(error.kind(), DuplicateIndexMetadataError::Kind::notRegularFile);
            EXPECT_EQ(error.path(), path);
            EXPECT_EQ(error.localizedDescription(),
                      "Path is not a regular file for duplicate metadata: " + path);
        }
    }
    try {
        DuplicateFileMetadata::read(folder.path() + "/missing");
        FAIL();
    } catch (const DuplicateIndexMetadataError& error) {
        // A path that cannot be examined has its own kind, apart from one that exists but is not a
        // regular file. The system's error number is kept in code() and its text ends the message.
        EXPECT_EQ(error.kind(), DuplicateIndexMetadataError::Kind::statFailed);
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_EQ(error.localizedDescription(), "Unable to stat duplicate metadata for " +
                                                    folder.path() +
                                                    "/missing: " + std::strerror(ENOENT));
    }
}

} // namespace
} // namespace kelvane::duplicateindex

/*
 * Pins down how a folder tree becomes a fingerprint and which folders get none. The first three
 * tests describe trees in memory through SignatureTree, turn them into an index and pass that,
 * with a map of file hashes, to fingerprintFolder. The last one walks real folders on disk and
 * hashes their files itself. The hash map has to be keyed by the same paths as the index, because
 * a file without an entry leaves its folder without a fingerprint.
 */
#include "DuplicateEngine/DuplicateFolderFingerprint.h"
#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "FolderSignatureFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::duplicateengine {
namespace {

using testing::signatureConfiguration;
using testing::signatureFile;

// Short digests such as "ab" will do, and the last field stays 1 whatever the file's size, because
// the tests need hashes that are equal or differ, not complete ones.
DuplicateContentHash full(const duplicateindex::HexDigest& digest) {
    return {"sha256", DuplicateHashScope::full, digest, 1};
}

TEST(DuplicateFolderFingerprintTests, ProvesTheTreeBelowTheFolderWithItsCounts) {
    testing::SignatureTree tree;
    tree.folders = {"/r/a", "/r/a/d"};
    // The names hold a quote, a backslash, control characters and bytes that are not UTF-8, all of
    // which the listing has to carry. "bin" is a separate literal because its b is a hex digit and
    // would be read as part of the \xf5 escape.
    tree.files = {signatureFile("/r/a/d/q\"x\\y", -5), signatureFile("/r/a/n\x01\n\t", 7),
                  signatureFile("/r/a/\xff\xf5"
                                "bin",
                                3)};
    const auto configuration = signatureConfiguration(DuplicateFolderPackagePolicy::scanInside);
    const auto index = tree.index(configuration);
    const StringKeyedMap<DuplicateContentHash> hashes{{"/r/a/d/q\"x\\y", full("ab")},
                                                      {"/r/a/n\x01\n\t", full("cd")},
                                                      {"/r/a/\xff\xf5"
                                                       "bin",
                                                       full("ef")}};
    // The trailing slash is deliberate: url keeps it as given, while path, name and the relative
    // path come out without it.
    const auto result = fingerprintFolder("/r/a/", index, hashes, configuration);
    ASSERT_TRUE(result);
    // The digest of the canonical listing: d, d/q"x\y (0 bytes), n\x01\n\t and \xff\xf5bin.
    EXPECT_EQ(result->proof.fingerprint,
              (DuplicateContentHash{
                  "sha256", DuplicateHashScope::full,
                  "57c610e5aa98f1d1704125651b89d229e1ccd444e70749e0388f4fc00c8e92d1", 461}));
    EXPECT_EQ(result->proof.fingerprintVersion, "exact-folder-tree-v1");
    EXPECT_EQ(result->proof.packagePolicyVersion, "package-policy-v1");
    EXPECT_EQ(result->proof.packagePolicy, DuplicateFolderPackagePolicy::scanInside);
    EXPECT_EQ(result->proof.metadataRuleVersion, "metadata-noise-v1");
    // The size of -5 counts as 0, so the sum is 0 + 7 + 3 = 10. The folder itself is not an entry:
    // one folder below it and three files make 4.
    EXPECT_EQ(result->proof.logicalSizeInBytes, 10);
    EXPECT_EQ(result->proof.fileCount, 3);
    EXPECT_EQ(result->proof.directoryCount, 1);
    EXPECT_EQ(result->proof.entryCount, 4);
    EXPECT_EQ(result->canonicalEntryCount, 4);
    EXPECT_EQ(result->record.url, "/r/a/");
    EXPECT_EQ(result->record.path, "/r/a");
    EXPECT_EQ(result->record.name, "a");
    EXPECT_EQ(result->record.relativePathFromScanRoot, "a");
    EXPECT_EQ(result->record.directoryCount, 1);
    EXPECT_EQ(result->record.packageBoundaryCount, 0);
    EXPECT_EQ(result->record.modifiedAt, std::nullopt);
}

// Copies of one tree: twin equals base, the others differ in one way each.
TEST(DuplicateFolderFingerprintTests, EqualTreesShareAFingerprintAndAnyDifferenceSplitsThem) {
    testing::SignatureTree tree;
    StringKeyedMap<DuplicateContentHash> hashes;
    // Every copy gets one folder s with one file f of 4 bytes, so a difference comes from the
    // digest passed in or from what is added afterwards.
    auto addCopy = [&](const std::string& name, const std::string& digest) {
        tree.folders.insert(tree.folders.end(), {"/r/" + name, "/r/" + name + "/s"});
        tree.files.push_back(signatureFile("/r/" + name + "/s/f", 4));
        hashes.emplace("/r/" + name + "/s/f", full(digest));
    };
    addCopy("base", "aa");
    addCopy("twin", "aa");
    addCopy("one-byte", "bb");
    addCopy("empty-folder", "aa");
    tree.folders.push_back("/r/empty-folder/s/new");
    addCopy("package", "aa");
    tree.packages.push_back("/r/package/P.app");
    const auto configuration = signatureConfiguration(DuplicateFolderPackagePolicy::scanInside);
    const auto index = tree.index(configuration);
    auto digestOf = [&](const std::string& name) {
        return fingerprintFolder("/r/" + name, index, hashes, configuration)
            ->proof.fingerprint.hexDigest;
    };
    EXPECT_EQ(digestOf("twin"), digestOf("base"));
    // Each difference is enough by itself: another file hash at the same size, an extra empty
    // folder, or a package entry.
    for (const std::string other : {"one-byte", "empty-folder", "package"})
        EXPECT_NE(digestOf(other), digestOf("base")) << other;
    EXPECT_EQ(
        fingerprintFolder("/r/package", index, hashes, configuration)->record.packageBoundaryCount,
        1);
    // The policy is part of every proof.
    EXPECT_NE(fingerprintFolder("/r/base", index, hashes, signatureConfiguration())
                  ->proof.fingerprint.hexDigest,
              digestOf("base"));
}

TEST(DuplicateFolderFingerprintTests, FoldersThatCannotBeProvenHaveNoFingerprint) {
    testing::SignatureTree tree;
    // Each folder fails for its own reason: dirs holds no file at all, g in unhashed has no hash,
    // unproven contains an unproven entry although its file is hashed, and packages holds nothing
    // but a package.
    tree.folders = {"/r/dirs", "/r/dirs/inner", "/r/unhashed", "/r/unproven", "/r/packages"};
    tree.files = {signatureFile("/r/unhashed/f", 1), signatureFile("/r/unhashed/g", 1),
                  signatureFile("/r/unproven/f", 1)};
    tree.unproven = {"/r/unproven/fifo"};
    tree.packages = {"/r/packages/P.app"};
    const auto index = tree.index(signatureConfiguration());
    const StringKeyedMap<DuplicateContentHash> hashes{{"/r/unhashed/f", full("aa")},
                                                      {"/r/unproven/f", full("aa")}};
    for (const std::string folder : {"/r/dirs", "/r/unhashed", "/r/unproven", "/r/packages"})
        EXPECT_EQ(fingerprintFolder(folder, index, hashes, signatureConfiguration()), std::nullopt)
            << folder;
}

// Names are proven as their bytes: spellings that differ only in normalisation, and names that
// are not UTF-8 at all, survive a fresh walk of the disk unchanged.
TEST(DuplicateFolderFingerprintTests, ByteExactNamesProveTheSameTreeAgainFromDisk) {
    testing::TemporaryFolder root;
    const std::string composed = root.path() + "/caf\xc3\xa9";
    const std::string decomposed = root.path() + "/cafe\xcc\x81";
    for (const std::string& folder : {composed, decomposed}) {
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(folder + "/\xf8\xff");
        testing::writeRawFile(folder + "/\xf8\xff/data", "same bytes");
        testing::writeRawFile(folder + "/na\xc3\xafve", "other bytes");
    }
    // Gives the second tree the other spelling of the same visible name, with equal content, so
    // the two trees differ below their top folder in the bytes of one name.
    testing::writeRawFile(decomposed + "/nai\xcc\x88ve", "other bytes");
    std::filesystem::remove(decomposed + "/na\xc3\xafve");

    const auto configuration = signatureConfiguration();
    // Each call walks the disk and hashes the files anew, so comparing two results compares two
    // separate walks.
    auto prove = [&](const std::string& folder) {
        const auto index =
            buildSubtreeIndex(snapshotFolderTree(folder, configuration), configuration);
        StringKeyedMap<DuplicateContentHash> hashes;
        for (const DuplicateFileRecord& file : index.snapshot.fileRecords)
            hashes.emplace(file.path, full(DuplicateFolderPayloadDigest::sha256HexDigest(
                                          testing::fileContents(file.path))));
        return fingerprintFolder(folder, index, hashes, configuration);
    };
    const auto first = prove(composed);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->record.relativePathFromScanRoot, ".");
    EXPECT_EQ(first->record.name, "caf\xc3\xa9");
    EXPECT_TRUE(first->record.modifiedAt);
    EXPECT_EQ(first->proof.fileCount, 2);
    EXPECT_EQ(prove(composed), first);
    const auto other = prove(decomposed);
    ASSERT_TRUE(other);
    // A folder's own name is not part of its fingerprint, as base and twin show above, so this
    // difference comes from the file name inside.
    EXPECT_NE(other->proof.fingerprint.hexDigest, first->proof.fingerprint.hexDigest);
    EXPECT_EQ(prove(decomposed), other);
}

} // namespace
} // namespace kelvane::duplicateengine

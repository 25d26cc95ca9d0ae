/*
 * Checks how folders are compared by the partial hashes of their files, before any full hash is
 * made. A small tree described in memory is turned into an index, and a map from path to hash
 * stands in for the partial hash phase, so no file is read. The first tests cover the signature of
 * a single folder and the cases where there is none. The later ones cover the narrowing that
 * groups folders by shape and signature and passes on the files of those that still have a match.
 */
#include "DuplicateEngine/DuplicateFolderPartialContent.h"
#include "FileScanFixtures.h"
#include "FolderSignatureFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::signatureConfiguration;
using testing::signatureFile;

// Gives a hash with partial scope. The digest is a short label, since these tests need to know
// only whether two digests are equal.
DuplicateContentHash partial(std::string digest, std::uint64_t bytes = 8192) {
    return {"sha256", DuplicateHashScope::partial, std::move(digest), bytes};
}

// Paths enter the signature relative to the signed folder, here as d, d/f and p.app. The file's
// size of -1 is signed as 0: the expected digest is the one that the payload digest tests pin for
// a d/f of size 0.
TEST(DuplicateFolderPartialContentTests, SignsTheWholeSubtreeByRelativePath) {
    testing::SignatureTree tree;
    tree.folders = {"/r/a", "/r/a/d"};
    tree.files = {signatureFile("/r/a/d/f", -1)};
    tree.packages = {"/r/a/p.app"};
    const auto index = tree.index(signatureConfiguration());
    const StringKeyedMap<DuplicateContentHash> hashes{{"/r/a/d/f", partial("ab")}};
    // The payload of a directory d, its empty file d/f and the package p.app.
    EXPECT_EQ(partialContentSignature("/r/a", index, hashes, signatureConfiguration()),
              "92db79c0c6c3dfbdd9ca86774799183360841a9f3c7a5341c63e6e7172924d10");
    // The tree and the hashes are the same in both calls and only the configuration differs, so
    // signatures made under different settings do not match by accident.
    EXPECT_NE(partialContentSignature(
                  "/r/a", index, hashes,
                  signatureConfiguration(DuplicateFolderPackagePolicy::boundary, 8192)),
              partialContentSignature("/r/a", index, hashes, signatureConfiguration()));
}

// Each folder fails for one reason: unproven holds a path the scan could not vouch for, missing
// has no hash for g, full has a hash of the wrong scope, and dirs has no file below it. The folder
// ok shows that the setup itself can be signed.
TEST(DuplicateFolderPartialContentTests, FoldersThatCannotBeSignedHaveNoSignature) {
    testing::SignatureTree tree;
    tree.folders = {"/r/ok", "/r/unproven", "/r/missing", "/r/full", "/r/dirs", "/r/dirs/inner"};
    tree.files = {signatureFile("/r/ok/f", 1), signatureFile("/r/unproven/f", 1),
                  signatureFile("/r/missing/f", 1), signatureFile("/r/missing/g", 1),
                  signatureFile("/r/full/f", 1)};
    tree.unproven = {"/r/unproven/link"};
    const auto index = tree.index(signatureConfiguration());
    StringKeyedMap<DuplicateContentHash> hashes{{"/r/ok/f", partial("aa")},
                                                {"/r/unproven/f", partial("aa")},
                                                {"/r/missing/f", partial("aa")},
                                                {"/r/full/f", partial("aa")}};
    // The digest stays "aa" as in the other folders, so the scope alone makes this hash unusable.
    hashes["/r/full/f"].scope = DuplicateHashScope::full;
    for (const std::string folder : {"/r/unproven", "/r/missing", "/r/full", "/r/dirs"})
        EXPECT_EQ(partialContentSignature(folder, index, hashes, signatureConfiguration()),
                  std::nullopt)
            << folder;
    EXPECT_NE(partialContentSignature("/r/ok", index, hashes, signatureConfiguration()),
              std::nullopt);
}

TEST(DuplicateFolderPartialContentTests, KeepsFoldersWhoseShapeAndSlicesBothAgree) {
    // a and b agree, c differs in a sampled slice, d was not hashed (skipped by the cloud policy,
    // say), and e agrees with a in its slices but sits in another shape bucket.
    testing::SignatureTree tree;
    StringKeyedMap<DuplicateContentHash> hashes;
    for (const auto& [name, digest] : std::vector<std::pair<std::string, std::string>>{
             {"a", "11"}, {"b", "11"}, {"c", "22"}, {"d", ""}, {"e", "11"}}) {
        tree.folders.push_back("/r/" + name);
        tree.files.push_back(signatureFile("/r/" + name + "/f", 100));
        // An empty digest leaves the path out of the map altogether, which is how a file without a
        // hash looks to the narrowing.
        if (!digest.empty())
            hashes.emplace("/r/" + name + "/f", partial(digest));
    }
    const auto index = tree.index(signatureConfiguration());
    ShapeBuckets buckets;
    // The folder unknown is a candidate without an entry in folderShapes or in the index. It has
    // to be dropped without disturbing the others.
    buckets.shapeCandidateFolders = {"/r/a", "/r/b", "/r/c", "/r/d", "/r/e", "/r/unknown"};
    for (const std::string name : {"a", "b", "c", "d"})
        buckets.folderShapes.emplace("/r/" + name, "shape-1");
    // The slices of e equal those of a and b, but a signature is compared within one shape, so e
    // is alone in its bucket.
    buckets.folderShapes.emplace("/r/e", "shape-2");

    const PartialContentNarrowing narrowing =
        narrowByPartialContent(buckets, index, hashes, signatureConfiguration());
    EXPECT_EQ(narrowing.partialContentCandidateFolders, (std::vector<std::string>{"/r/a", "/r/b"}));
    // Six candidates less the two kept leave 4: c, d, e and unknown.
    EXPECT_EQ(narrowing.partialUniqueDropped, 4);
    // Only the files of a and b go on to the full hash, one from each folder.
    ASSERT_EQ(narrowing.fullHashCandidateFiles.size(), 2U);
    EXPECT_EQ(narrowing.fullHashCandidateFiles[1].path, "/r/b/f");

    testing::ScanLog log;
    // The 5 and the 1 are handed in by the caller and logged as given. The other numbers come from
    // the buckets and the narrowing.
    logPartialContentNarrowing(log.logger(), buckets, 5, narrowing, 1);
    EXPECT_EQ(log.find("folder partial content narrowing completed"),
              (std::vector<LogMetadata>{{{"mode", "exact_folder"},
                                         {"shapeCandidateFolders", "6"},
                                         {"partialHashCandidateFiles", "5"},
                                         {"partialContentCandidateFolders", "2"},
                                         {"partialUniqueDropped", "4"},
                                         {"fullHashCandidateFiles", "2"},
                                         {"partialHashFailures", "1"}}}));
}

// Empty input at each argument gives empty output and a drop count of 0.
TEST(DuplicateFolderPartialContentTests, NoShapeCandidatesGiveNoFullHashWork) {
    const auto index = testing::SignatureTree{}.index(signatureConfiguration());
    const PartialContentNarrowing narrowing =
        narrowByPartialContent({}, index, {}, signatureConfiguration());
    EXPECT_TRUE(narrowing.partialContentCandidateFolders.empty());
    EXPECT_TRUE(narrowing.fullHashCandidateFiles.empty());
    EXPECT_EQ(narrowing.partialUniqueDropped, 0);
}

} // namespace
} // namespace kelvane::duplicateengine

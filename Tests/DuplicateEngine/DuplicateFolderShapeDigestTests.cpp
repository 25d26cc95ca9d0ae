/*
 * Checks shapeDigest, which condenses a folder's files, subfolders and packages into one digest,
 * against fixed values and against trees that differ by a single change. A call resolves the
 * subfolders first, stores their digests and file counts in maps owned by the caller, and builds
 * the parent from them. Tree keeps these maps next to the child lists, so a test can read the
 * results of inner folders or plant them beforehand.
 */
#include "DuplicateEngine/DuplicateFolderShapeDigest.h"
#include "FolderSignatureFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::signatureConfiguration;
using testing::signatureFile;

// The digest of a folder without children under the default signatureConfiguration. Changing what
// goes into the digest changes this value.
constexpr std::string_view emptyBoundaryShape =
    "7c37071b1a671d4a5a362891750f3894c3be5900e36fcbd6e553dac55c58bf3a";

// digests and counts act as a memo across calls to shape. After children is edited, both must be
// cleared, or the earlier results come back.
struct Tree {
    FolderChildLists children;
    StringKeyedMap<std::string> digests;
    StringKeyedMap<std::int64_t> counts;

    FolderShape
    shape(const std::string& folder,
          const DuplicateFolderScanConfiguration& configuration = signatureConfiguration()) {
        return shapeDigest(folder, digests, counts, children, configuration);
    }
};

TEST(DuplicateFolderShapeDigestTests, DigestsChildrenFirstAndCountsTheirFiles) {
    Tree tree;
    // /r/sub has no child lists of its own; a folder missing from them is treated as empty and
    // still receives a digest and a count of 0.
    tree.children.folders["/r"] = {"/r/sub"};
    tree.children.files["/r"] = {signatureFile("/r/a.txt", 12)};
    const FolderShape root = tree.shape("/r");
    // The payload of a folder holding the 12-byte a.txt and the empty folder sub.
    EXPECT_EQ(root.digest, "81e3dabf17d5d527470b6c3fffbac8f6d07052b911e8ff0344842e83aef8789e");
    EXPECT_EQ(root.descendantFileCount, 1);
    EXPECT_EQ(tree.digests.at("/r/sub"), emptyBoundaryShape);
    EXPECT_EQ(tree.counts.at("/r/sub"), 0);

    // The folder is empty here too, yet its digest differs from emptyBoundaryShape, so the package
    // policy is itself part of the digest. A new Tree is needed because the memo is keyed by
    // folder alone.
    const FolderShape scanInside =
        Tree{}.shape("/r", signatureConfiguration(DuplicateFolderPackagePolicy::scanInside));
    EXPECT_EQ(scanInside.digest,
              "805eea5051caff67a05c0b619cd50b0da88eb457c0a99a85251c2ffc9a776a9b");
}

TEST(DuplicateFolderShapeDigestTests, AnyChangeOfNameSizeOrPlaceReachesEveryAncestor) {
    // The folders form a chain, /r over /r/a over /r/a/b, and the files sit in the lower two. A
    // change there can reach /r only through the digests of its subfolders.
    auto makeTree = [](std::vector<DuplicateFileRecord> innerFiles,
                       std::vector<DuplicateFileRecord> deepFiles) {
        Tree tree;
        tree.children.folders["/r"] = {"/r/a"};
        tree.children.folders["/r/a"] = {"/r/a/b"};
        tree.children.files["/r/a"] = std::move(innerFiles);
        tree.children.files["/r/a/b"] = std::move(deepFiles);
        tree.shape("/r");
        return tree;
    };
    Tree base = makeTree({signatureFile("/r/a/x", 5)}, {signatureFile("/r/a/b/y", 7)});
    // deepChanged tells whether the change lies in /r/a/b itself or only in a folder above it.
    struct Variant {
        const char* change;
        Tree tree;
        bool deepChanged;
    };
    std::vector<Variant> variants;
    variants.push_back(
        {"renamed", makeTree({signatureFile("/r/a/x", 5)}, {signatureFile("/r/a/b/z", 7)}), true});
    variants.push_back({"one byte longer",
                        makeTree({signatureFile("/r/a/x", 5)}, {signatureFile("/r/a/b/y", 8)}),
                        true});
    // Both trees hold two files of 5 and 7 bytes with the same names, so the place of x is the
    // only difference.
    variants.push_back({"moved down",
                        makeTree({}, {signatureFile("/r/a/b/x", 5), signatureFile("/r/a/b/y", 7)}),
                        true});
    variants.push_back({"package added",
                        makeTree({signatureFile("/r/a/x", 5)}, {signatureFile("/r/a/b/y", 7)}),
                        false});
    variants.back().tree.children.packageBoundaries["/r/a"] = {"/r/a/T.app"};
    // makeTree has already filled the memo, so without these two clears shape would return the old
    // digest and the added package would go unnoticed.
    variants.back().tree.digests.clear();
    variants.back().tree.counts.clear();
    variants.back().tree.shape("/r");
    for (const Variant& variant : variants) {
        EXPECT_NE(variant.tree.digests.at("/r"), base.digests.at("/r")) << variant.change;
        EXPECT_NE(variant.tree.digests.at("/r/a"), base.digests.at("/r/a")) << variant.change;
        // This checks both directions: the package in /r/a must alter /r/a and /r but leave the
        // digest of /r/a/b untouched.
        EXPECT_EQ(variant.tree.digests.at("/r/a/b") != base.digests.at("/r/a/b"),
                  variant.deepChanged)
            << variant.change;
    }
    // A package boundary is an entry of the shape but adds no files.
    EXPECT_EQ(variants.back().tree.counts.at("/r"), 2);
}

TEST(DuplicateFolderShapeDigestTests, NegativeSizesCountAsZeroAndMemoisedFoldersAreReused) {
    Tree negative;
    negative.children.files["/r"] = {signatureFile("/r/f", -3)};
    Tree zero;
    zero.children.files["/r"] = {signatureFile("/r/f", 0)};
    EXPECT_EQ(negative.shape("/r").digest, zero.shape("/r").digest);

    Tree memoised;
    memoised.children.folders["/r"] = {"/r/s"};
    memoised.digests["/r/s"] = std::string(emptyBoundaryShape);
    // The planted 41 contradicts the one file listed below /r/s. Getting 41 back shows that the
    // stored values were used; walking the folder would have given 1.
    memoised.counts["/r/s"] = 41;
    memoised.children.files["/r/s"] = {signatureFile("/r/s/ignored", 1)};
    EXPECT_EQ(memoised.shape("/r").descendantFileCount, 41);
    EXPECT_EQ(memoised.digests.at("/r/s"), emptyBoundaryShape);
}

} // namespace
} // namespace kelvane::duplicateengine

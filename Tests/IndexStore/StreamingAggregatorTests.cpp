/*
 * Checks how file nodes are summed into rows by category, extension, parent folder and owner, plus
 * a four-part size histogram. The first tests pin the static or const functions that choose a
 * node's key; the later ones feed whole lists through add and makeResult, or through
 * aggregateNodes, and compare complete results. The in-memory result then serves as the reference
 * for aggregateNodesFile, which must give the same rows from a node file. The helpers at the top
 * build nodes and expected rows.
 */
#include "IndexStore/ExtensionKey.h"
#include "IndexStore/StreamingAggregator.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::TemporaryFolder;
using testing::writeRawFile;

const std::string home = "/home/me";
constexpr std::int64_t megabyte = 1'048'576;
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// The id is a running counter printed as twelve hex digits, so ids are distinct within a run
// without being random. The name is cut from the path before the return statement moves the path
// away; swapping these would read a moved-from string. For "/" the name is empty.
FileNode node(std::string path, std::int64_t size, FileNodeKind kind = FileNodeKind::file) {
    static int serial = 0;
    const auto id = *UUID::fromString(fmt::format("00000000-0000-4000-8000-{:012X}", ++serial));
    std::string name = path.substr(path.rfind('/') + 1);
    return {id, std::nullopt, std::move(path), std::move(name), size, kind, std::nullopt, {}};
}

AggregatedBucket bucket(std::string label, std::int64_t items, std::int64_t bytes) {
    return {std::move(label), items, bytes};
}

// The histogram keeps its four buckets in this order even when nothing falls into them, so an
// empty result still has four rows here while the other lists are empty.
std::vector<AggregatedBucket> emptyHistogram() {
    return {bucket("0-10MB", 0, 0), bucket("10-100MB", 0, 0), bucket("100MB-1GB", 0, 0),
            bucket("1GB+", 0, 0)};
}

std::vector<std::string> keys(const std::vector<AggregatedItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) {
        result.push_back(item.key);
    }
    return result;
}

// Rule order shows where a path fits several rules. Song.FLAC under /Applications/ is Apps, not
// Media; a.png under /src/Xcode/ is Dev, not Media; Ping.aiff under /System/ is Media, not System.
// Folder rules need something below the folder, so /usr is Other while /usr/lib/libz.so is System.
// An .app ending counts on the path's own last component, so a file inside /opt/Foo.app is Other,
// and a name such as .png has no extension to match.
TEST(StreamingAggregatorTests, CategoryOfAPathIsTheFirstRuleThatMatchesItsLowerCasedForm) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/home/me/Music/Song.FLAC", "Media"},
        {"/Applications/Tools/Song.FLAC", "Apps"},
        {"/opt/Foo.APP", "Apps"},
        {"/opt/Foo.app/Contents/MacOS/foo", "Other"},
        {"/System/Applications/Mail.app/Contents/Info.plist", "Apps"},
        {"/home/me/applications/notes.txt", "Apps"},
        {"/Users/me/Library/Developer/Xcode/cache.db", "Dev"},
        {"/home/me/.npmrc", "Dev"},
        {"/home/me/.cargo/bin/tool", "Dev"},
        {"/home/me/.gradle", "Dev"},
        {"/src/Xcode/project/a.png", "Dev"},
        {"/home/me/Photo.JPG", "Media"},
        {"/home/me/clip.m\u212Av", "Media"}, // Kelvin sign lower-cases to "k"
        {"/home/me/.png", "Other"},
        {"/home/me/movie.mp4.part", "Other"},
        {"/System/Library/Sounds/Ping.aiff", "Media"},
        {"/System/Library/Fonts/a.ttf", "System"},
        {"/USR/lib/libz.so", "System"},
        {"/bin/ls", "System"},
        {"/sbin/init", "System"},
        {"/private/var/log", "System"},
        {"/", "System"},
        {"/Applications", "Other"},
        {"/System", "Other"},
        {"/usr", "Other"},
        {"/bin", "Other"},
        {"/sbin", "Other"},
        {"/private", "Other"},
        {"/home/me/docs/../Applications/x", "Apps"},
        {"//usr/./lib//x", "System"},
        {"/usr/..", "System"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(StreamingAggregator::category(path), expected) << path;
    }
}

// Unlike the category, this key does not resolve the path: for /a/b.txt/. the last component is
// the dot, which gives "(none)" and not ".txt". A trailing slash is still ignored. The kind
// matters for directories alone, which get "(dir)" whatever their name; a symbolic link is keyed
// by its own name. Keys are lower-cased and composed, so E followed by a combining accent yields
// the single character é.
TEST(StreamingAggregatorTests, ExtensionKeyComesFromTheLastComponentAsGiven) {
    struct Case {
        std::string path;
        FileNodeKind kind;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"/a/Photo.JPG", FileNodeKind::file, ".jpg"},
        {"/a/Makefile", FileNodeKind::file, "(none)"},
        {"/a/Photo.jpg", FileNodeKind::directory, "(dir)"},
        {"/a/archive.tar.gz", FileNodeKind::symlink, ".gz"},
        {"/a/.zshrc", FileNodeKind::other, "(none)"},
        {"/a/file.", FileNodeKind::file, "(none)"},
        {"/a/notes.TXT/", FileNodeKind::file, ".txt"},
        {"/a.d/file", FileNodeKind::file, "(none)"},
        {"/a/b.txt/.", FileNodeKind::file, "(none)"},
        {"/", FileNodeKind::file, "(none)"},
        {"relative/README.Md", FileNodeKind::file, ".md"},
        {"/a/Résumé.PDF", FileNodeKind::file, ".pdf"},
        {"/a/x.ÉTÉ", FileNodeKind::file, ".été"},
        {"/a/x.E\u0301", FileNodeKind::file, ".\u00E9"},
    };
    for (const auto& [path, kind, expected] : cases) {
        EXPECT_EQ(extensionKey(path, kind), expected) << path;
    }
}

// Dots and doubled slashes are resolved before the last component is dropped: /a/b/../c becomes
// /a/c, whose parent is /a. The root is its own parent, and going above it stays at the root.
TEST(StreamingAggregatorTests, FolderKeyIsTheStandardizedParentWithCaseKept) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/", "/"},
        {"/file", "/"},
        {"/Data/Photos/a.jpg", "/Data/Photos"},
        {"/a//b/./c/", "/a/b"},
        {"/a/b/../c", "/a"},
        {"/..", "/"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(StreamingAggregator::folderKey(path), expected) << path;
    }
}

// The home folder matches as a whole component, so /home/mex is not inside /home/me. The path is
// resolved before the comparison, otherwise /home/me/../other/a.txt would pass as the user's. Case
// counts here, in contrast to the category rules.
TEST(StreamingAggregatorTests, OwnerIsUserForTheHomeAndUsersFoldersCaseSensitively) {
    const StreamingAggregator aggregator(home);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/home/me", "user"},
        {"/home/me/", "user"},
        {"/home/me/docs/a.txt", "user"},
        {"/home/mex/a.txt", "system"},
        {"/HOME/me/a.txt", "system"},
        {"/home/me/../other/a.txt", "system"},
        {"/Users/Shared/a.txt", "user"},
        {"/users/Shared/a.txt", "system"},
        {"/Volumes/Disk/a.txt", "system"},
        {"/", "system"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(aggregator.owner(path), expected) << path;
    }
}

// A bucket includes its lower bound and excludes its upper one: 10,485,759 bytes fall in bucket 0
// and 10,485,760 in bucket 1. Negative sizes go to bucket 0 and the last bucket has no upper
// limit.
TEST(StreamingAggregatorTests, HistogramBucketLowerBoundsBelongToTheirBucket) {
    const std::vector<std::pair<std::int64_t, std::size_t>> cases{
        {std::numeric_limits<std::int64_t>::min(), 0},
        {-1, 0},
        {0, 0},
        {10 * megabyte - 1, 0},
        {10 * megabyte, 1},
        {100 * megabyte - 1, 1},
        {100 * megabyte, 2},
        {1024 * megabyte - 1, 2},
        {1024 * megabyte, 3},
        {int64Max, 3},
    };
    for (const auto& [size, expected] : cases) {
        EXPECT_EQ(StreamingAggregator::histogramBucket(size), expected) << size;
    }
}

TEST(StreamingAggregatorTests, NoNodesGiveEmptyListsAndFourZeroBuckets) {
    const AggregateResult expected{{}, {}, {}, {}, emptyHistogram()};
    EXPECT_EQ(StreamingAggregator(home).makeResult(), expected);
    TemporaryFolder folder;
    // Contents this short give the empty result even when they are not valid JSON, such as a lone
    // "x"; no decoding error is expected for them. A long file with a damaged node does throw, as
    // a later test shows.
    for (const std::string contents : {"", "[]", "[ ", "x"}) {
        const std::string path = folder.path() + "/nodes.json";
        writeRawFile(path, contents);
        EXPECT_EQ(aggregateNodesFile(path, home), expected) << contents;
    }
}

// A fixture with a directory, a negative size, a symbolic link, an inaccessible-looking node and
// equal totals that must be ordered by key.
const std::vector<FileNode> goldenNodes{
    node("/home/me/Music/Song.FLAC", 3 * megabyte),
    node("/home/me/Music", 5 * megabyte, FileNodeKind::directory),
    node("/home/me/Music/broken.tmp", -42),
    node("/usr/lib/libbig.so", 200 * megabyte),
    node("/usr/lib/link.so", 3 * megabyte, FileNodeKind::symlink),
    node("/Applications/Tool.app", 1024 * megabyte, FileNodeKind::directory),
    node("/Applications/Tool.app/Contents/Tool", 50 * megabyte),
    node("/Users/Shared/Makefile", 1024 * megabyte),
    node("/", 0, FileNodeKind::directory),
};

// Directories count in all lists except the histogram: Tool.app adds its 1024 megabytes to Apps,
// but the "1GB+" bucket holds just the Makefile. The symbolic link does count there, so "0-10MB"
// has three items and 3 + 3 + 0 megabytes. The size of -42 adds an item but no bytes, which leaves
// ".tmp" at 0. Apps is 1024 + 50 = 1074. Equal totals are ordered by key, so /Applications comes
// before /Users/Shared.
TEST(StreamingAggregatorTests, GoldenResultOfAMixedScan) {
    const AggregateResult expected{
        {
            {"Apps", 1074 * megabyte, 2, "unknown"},
            {"Other", 1029 * megabyte, 3, "safe"},
            {"System", 203 * megabyte, 3, "caution"},
            {"Media", 3 * megabyte, 1, "safe"},
        },
        {
            {"(none)", 1074 * megabyte, 2, "safe"},
            {"(dir)", 1029 * megabyte, 3, "safe"},
            {".so", 203 * megabyte, 2, "safe"},
            {".flac", 3 * megabyte, 1, "safe"},
            {".tmp", 0, 1, "safe"},
        },
        {
            {"/Applications", 1024 * megabyte, 1, "safe"},
            {"/Users/Shared", 1024 * megabyte, 1, "safe"},
            {"/usr/lib", 203 * megabyte, 2, "safe"},
            {"/Applications/Tool.app/Contents", 50 * megabyte, 1, "safe"},
            {"/home/me", 5 * megabyte, 1, "safe"},
            {"/home/me/Music", 3 * megabyte, 2, "safe"},
            {"/", 0, 1, "safe"},
        },
        {
            {"system", 1277 * megabyte, 5, "caution"},
            {"user", 1032 * megabyte, 4, "safe"},
        },
        {bucket("0-10MB", 3, 6 * megabyte), bucket("10-100MB", 1, 50 * megabyte),
         bucket("100MB-1GB", 1, 200 * megabyte), bucket("1GB+", 1, 1024 * megabyte)},
    };
    // The whole result is compared at once, so a change to a row's order, item count or safety
    // word fails here as well as a wrong total.
    EXPECT_EQ(aggregateNodes(goldenNodes, home), expected);
}

TEST(StreamingAggregatorTests, EqualBytesOrderByKeyAndListsAreCut) {
    StreamingAggregator aggregator(home);
    // 101 extensions of equal size, fed in descending order, the composed "é" sorting after "z"
    // and the decomposed spelling counting as the same key.
    aggregator.add(node("/x/a.\u00E9", 1));
    // Fed from .e099 down to .e000 so that the expected ascending order cannot come from the order
    // of arrival.
    for (int index = 99; index >= 0; --index) {
        aggregator.add(node(fmt::format("/x/a.e{:03}", index), 1));
    }
    // Zero bytes keep the accented key at a total of 1, level with the .eNNN keys, so its place is
    // still decided by the key alone.
    aggregator.add(node("/x/b.E\u0301", 0));
    // 150 folders of distinct sizes: the 100 largest stay.
    for (int index = 1; index <= 150; ++index) {
        // These files have no extension, so together they also form the "(none)" row with 1 + 2 +
        // ... + 150 = 11,325 bytes, the largest extension total.
        aggregator.add(node(fmt::format("/f{:03}/a", index), index));
    }
    const AggregateResult result = aggregator.makeResult();

    // There are 102 extension keys: "(none)", .e000 to .e099 and the accented one. After "(none)"
    // 99 places remain, which .e000 to .e098 take, so .e099 and the accented key are cut.
    ASSERT_EQ(result.extensions.size(), 100u);
    EXPECT_EQ(result.extensions.front().key, "(none)");
    EXPECT_EQ(result.extensions[1].key, ".e000");
    EXPECT_EQ(result.extensions.back().key, ".e098");
    const std::vector<std::string> extensionKeys = keys(result.extensions);
    for (const std::string key : {"e099", "\u00E9"}) {
        EXPECT_EQ(std::count(extensionKeys.begin(), extensionKeys.end(), "." + key), 0) << key;
    }

    ASSERT_EQ(result.folders.size(), 100u);
    EXPECT_EQ(result.folders.front().key, "/f150");
    // "/x" holds 101 bytes like "/f101", which sorts before it.
    EXPECT_EQ(result.folders[50].key, "/x");
    // Of 151 folders, /f150 to /f101 fill positions 0 to 49 and /x takes 50. From there position i
    // holds folder number 151 - i, so the last one, 99, is /f052.
    EXPECT_EQ(result.folders.back().key, "/f052");
}

// The two spellings of the accent add up to one row of 5 + 5 = 10 bytes and two items. That total
// puts the row first; .a and .z tie at 5 bytes and are ordered by key.
TEST(StreamingAggregatorTests, ComposedAndDecomposedExtensionsShareOneRowAfterTheASCIIKeys) {
    StreamingAggregator aggregator(home);
    for (const std::string path : {"/x/a.\u00E9", "/x/b.E\u0301", "/x/c.z", "/x/d.a"}) {
        aggregator.add(node(path, 5));
    }
    const std::vector<AggregatedItem> expected{
        {".\u00E9", 10, 2, "safe"}, {".a", 5, 1, "safe"}, {".z", 5, 1, "safe"}};
    EXPECT_EQ(aggregator.makeResult().extensions, expected);
}

// Both files share the folder /data, so its second addition would pass the largest 64-bit value.
// The byte total stays at that maximum while the item count still rises to 2. The same holds for
// the last histogram bucket.
TEST(StreamingAggregatorTests, TotalsSaturateInsteadOfOverflowing) {
    StreamingAggregator aggregator(home);
    aggregator.add(node("/data/a.bin", int64Max));
    aggregator.add(node("/data/b.bin", int64Max));
    const AggregateResult result = aggregator.makeResult();
    EXPECT_EQ(result.folders.at(0).bytes, int64Max);
    EXPECT_EQ(result.folders.at(0).items, 2);
    EXPECT_EQ(result.histogram.at(3).bytes, int64Max);
}

TEST(StreamingAggregatorTests, OrderOfFeedingAndIntermediateResultsDoNotChangeTheResult) {
    const AggregateResult oneShot = aggregateNodes(goldenNodes, home);

    std::vector<FileNode> shuffled = goldenNodes;
    // The fixed seed makes a failure repeatable. Which order comes out does not matter, since each
    // step is compared with a fresh aggregation of the same prefix.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    StreamingAggregator incremental(home);
    std::vector<FileNode> prefix;
    for (const FileNode& item : shuffled) {
        incremental.add(item);
        prefix.push_back(item);
        // Asking for a result after each node checks that makeResult neither uses up nor rounds
        // off the running totals that later calls to add build on.
        EXPECT_EQ(incremental.makeResult(), aggregateNodes(prefix, home));
    }
    EXPECT_EQ(incremental.makeResult(), oneShot);
    EXPECT_EQ(incremental.makeResult(), oneShot);

    // A copy must own its totals: the extra node may change the copy's result but not that of the
    // aggregator it was copied from.
    StreamingAggregator copy = incremental;
    copy.add(node("/home/me/extra.txt", 1));
    EXPECT_EQ(incremental.makeResult(), oneShot);
    EXPECT_NE(copy.makeResult(), oneShot);
}

// Index 0 gives the name {odd}"} 0.MOV, whose quote is escaped in JSON. A reader that counted
// braces without tracking strings and escapes would end the node too early. The remainders by 37,
// 3 and 11 spread the nodes over folders, two extensions and two kinds.
std::vector<FileNode> manyNodes(int count) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < count; ++index) {
        // Braces and an escaped quote in names must not move a chunk boundary.
        nodes.push_back(node(fmt::format("/home/me/d{}/{{odd}}\"}} {}.{}", index % 37, index,
                                         index % 3 == 0 ? "MOV" : "txt"),
                             index * 4099,
                             index % 11 == 0 ? FileNodeKind::directory : FileNodeKind::file));
    }
    return nodes;
}

std::string writeNodeFile(const std::string& folder, const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, *UUID::fromString("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"),
                            1000);
    for (const FileNode& item : nodes) {
        writer.append(item);
    }
    return writer.finalize().filePath;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: an empty one matches at each position
// and the loop would never end.
std::string replacingAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The variants differ from the written file in white space between or after nodes, which JSON
// ignores, so one expected result serves them all. The generated names never contain "},{", so the
// replacement cannot alter a name. Each variant overwrites the same path before it is read.
TEST(StreamingAggregatorTests, NodeFileReadInChunksGivesTheInMemoryResult) {
    TemporaryFolder folder;
    for (const int count : {8192, 8193}) {
        const std::vector<FileNode> nodes = manyNodes(count);
        const std::string path = writeNodeFile(folder.path(), nodes);
        const AggregateResult expected = aggregateNodes(nodes, home);
        EXPECT_EQ(aggregateNodesFile(path, home), expected) << count;

        const std::string compact = fileContents(path);
        const std::vector<std::string> variants{
            replacingAll(compact, "},{", "},\n  {"),
            replacingAll(compact, "},{", "} ,{"),
            compact + "\n",
        };
        for (const std::string& variant : variants) {
            writeRawFile(path, variant);
            EXPECT_EQ(aggregateNodesFile(path, home), expected) << count;
        }
    }
}

TEST(StreamingAggregatorTests, NodeFileThatCannotBeReadOrDecodedFails) {
    TemporaryFolder folder;
    const std::string path = writeNodeFile(folder.path(), manyNodes(8200));
    const std::string compact = fileContents(path);
    // Cutting off the end damages the last node, and the added bracket makes the text end like a
    // complete array. The failure must therefore come from decoding the node, not from a missing
    // end, and no partial result may be returned for the nodes before it.
    writeRawFile(path, compact.substr(0, compact.size() - 30) + "]");
    EXPECT_THROW(aggregateNodesFile(path, home), JsonDecodingError);
    EXPECT_THROW(aggregateNodesFile(folder.path() + "/missing.json", home), FileSystemError);
}

} // namespace
} // namespace kelvane

/*
 * Compares an index built from file nodes with a plain reference that lower-cases each whole name
 * or path afresh. Both tests draw on the same awkward paths: one checks lower-cased paths and sort
 * order, the other substring search. Results are tied to nodes by position, so the order in which
 * nodes are added matters.
 */
#include "QueryEngine/QuerySessionIndex.h"
#include "Support/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace kelvane {
namespace {

FileNode fileAt(const std::string& path) {
    // The name is the text after the last "/". Without a "/", rfind gives npos and adding 1 wraps
    // to 0, so "Bare" is its own name; "/" gives an empty one. Sizes are all 1 and dates are
    // absent, which leaves sorting to other keys.
    return FileNode{UUID::random(),
                    std::nullopt,
                    path,
                    path.substr(path.rfind('/') + 1),
                    1,
                    FileNodeKind::file,
                    std::nullopt,
                    FileNodeFlags{false, false}};
}

/// Neighbours in one folder, a folder that returns after another, final sigmas at either side of
/// a "/", decomposed and composed accents, a mark right after a "/", letters whose lower case is
/// longer, and bytes that are not UTF-8 beside a "/".
const std::vector<std::string>& mixedPaths() {
    // Unicode lower-cases a sigma by its neighbours: ς at the end of "ΑΣ", but σ in "Σa". "İ"
    // grows from two UTF-8 bytes to three, so offsets in the original path need not fit the
    // lower-cased one.
    static const std::vector<std::string> paths{
        "/Ω/ΑΣ",
        "/Ω/Σa",
        "/ΑΣ/b",
        "/Ω/ΑΣ.txt",
        "/Été/Café",
        "/Été/Cafe\u0301",
        "/Ete\u0301/x",
        "/É/\u0301x",
        "/İstanbul/İ",
        "/Été/b",
        "/bad\xE9/\xFFname",
        "/bad\xE9/ok",
        "/\xE2\x82/Σ",
        "/plain/ASCII",
        "/Été/Zed",
    };
    return paths;
}

TEST(QuerySessionIndexTests, PathsMapAndOrderAsWholeTextsThoughEachFolderIsMappedOnce) {
    const std::vector<std::string>& paths = mixedPaths();
    std::vector<FileNode> nodes;
    for (const std::string& path : paths)
        nodes.push_back(fileAt(path));
    QuerySessionIndex index(nodes);

    std::vector<std::string> expected;
    for (std::size_t position = 0; position < paths.size(); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(index.lowercasedPath(static_cast<QuerySessionIndex::Position>(position)),
                  unicode::lowercased(paths[position]));
        expected.push_back(unicode::lowercased(paths[position]));
    }
    // Equal sizes, dates and names aside, the order by date falls to the paths' canonical order.
    std::vector<std::size_t> byPath(paths.size());
    std::iota(byPath.begin(), byPath.end(), 0);
    // The composed and decomposed spellings of "/Été/Café" are canonically equal, so stability
    // keeps position 4 before 5, and the index must break that tie the same way.
    std::stable_sort(byPath.begin(), byPath.end(), [&](std::size_t a, std::size_t b) {
        return unicode::compareCanonical(expected[a], expected[b]) < 0;
    });
    const auto order = index.sortOrder(LargestSort::modifiedDescending);
    EXPECT_EQ(std::vector<std::size_t>(order->begin(), order->end()), byPath);
}

TEST(QuerySessionIndexTests, SearchesMatchTheWholeLowerCasedNameOrPath) {
    std::vector<FileNode> nodes;
    for (const std::string& path : mixedPaths())
        nodes.push_back(fileAt(path));
    // Nodes whose name is not the last part of their path, a path without a folder, and deeper
    // folders that texts with several "/" run across.
    FileNode root = fileAt("/");
    // The path "/" would give an empty name, so "root" can match this node only through the name
    // set here.
    root.name = "Root Volume";
    nodes.push_back(root);
    // Name and path share no word here: "other" must be found through the name, "shown" and "ω/sh"
    // through the path.
    FileNode renamed = fileAt("/Ω/Shown");
    renamed.name = "Other NAME";
    nodes.push_back(renamed);
    nodes.push_back(fileAt("Bare"));
    nodes.push_back(fileAt("/Deep/Er/Ωst/Leaf.TXT"));
    nodes.push_back(fileAt("/Deep/Er/Ωst/Cafe\u0301/in"));
    nodes.push_back(fileAt("/Ω/late"));
    const QuerySessionIndex index(nodes);

    // The texts are already lower case, since the expected side searches for them as they stand.
    // "txt/" must match nothing, although a path ending in ".txt" is followed by one starting with
    // "/": a match may not run from one node into the next.
    for (const std::string text : {"ω",
                                   "ω/",
                                   "/ω/",
                                   "σ/b",
                                   "ας.",
                                   "é",
                                   "e\u0301",
                                   "té/caf",
                                   "/",
                                   "er/ωst/leaf.txt",
                                   "deep/er/ωst/cafe\u0301/i",
                                   "\xe9/\xffna",
                                   "ascii",
                                   "root",
                                   "other",
                                   "shown",
                                   "ω/sh",
                                   "bare",
                                   "txt/",
                                   "b/c",
                                   "late",
                                   "/ω/late"}) {
        SCOPED_TRACE(text);
        const auto matches = index.positionsContaining(text);
        for (std::size_t position = 0; position < nodes.size(); ++position) {
            SCOPED_TRACE(nodes[position].path);
            const bool expected =
                unicode::lowercased(nodes[position].name).find(text) != std::string::npos ||
                unicode::lowercased(nodes[position].path).find(text) != std::string::npos;
            // The result holds one entry per node, non-zero for a match, so missed and surplus
            // matches both fail.
            EXPECT_EQ((*matches)[position] != 0, expected);
            EXPECT_EQ(index.lowercasedPath(static_cast<QuerySessionIndex::Position>(position)),
                      unicode::lowercased(nodes[position].path));
        }
    }
}

} // namespace
} // namespace kelvane

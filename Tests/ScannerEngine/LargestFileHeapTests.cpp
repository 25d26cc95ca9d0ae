/*
 * Offers file nodes made in memory to heaps with room for none to three, and checks which paths
 * stay, read back largest first. Nothing is written to disk: a node is just a record with a path,
 * size and kind.
 */
#include "ScannerEngine/LargestFileHeap.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

FileNode file(const std::string& path, std::int64_t size, FileNodeKind kind = FileNodeKind::file) {
    return {UUID::random(), std::nullopt, path, path, size, kind, std::nullopt, {true, false}};
}

std::vector<std::string> keptPaths(const LargestFileHeap& heap) {
    std::vector<std::string> paths;
    for (const auto& node : heap.sortedLargestFirst())
        paths.push_back(node.path);
    return paths;
}

TEST(LargestFileHeapTests, EqualSizesAtTheBoundaryKeepTheFirstPaths) {
    LargestFileHeap one(1, 1);
    // All three tie at 5 bytes: a takes the only place from b, and c cannot take it from a.
    for (const char* path : {"b", "a", "c"})
        one.offer(file(path, 5));
    EXPECT_EQ(keptPaths(one), std::vector<std::string>{"a"});

    LargestFileHeap two(2, 1);
    EXPECT_TRUE(two.offer(file("b", 5)));
    EXPECT_TRUE(two.offer(file("c", 5)));
    EXPECT_TRUE(two.offer(file("a", 5)));
    EXPECT_FALSE(two.offer(file("d", 5)));
    EXPECT_EQ(keptPaths(two), (std::vector<std::string>{"a", "c"}));
}

TEST(LargestFileHeapTests, KeepsTheLargestAndRefusesFoldersAndSmallFiles) {
    LargestFileHeap heap(3, 1);
    for (int size = 1; size <= 20; ++size)
        heap.offer(file("f" + std::to_string(size), size));
    EXPECT_FALSE(heap.offer(file("empty", 0)));
    // At 100 it outranks the three files kept, so only its kind can get it refused.
    EXPECT_FALSE(heap.offer(file("dir", 100, FileNodeKind::directory)));
    EXPECT_EQ(keptPaths(heap), (std::vector<std::string>{"f20", "f19", "f18"}));
    // With no room at all, even a first file is refused.
    EXPECT_FALSE(LargestFileHeap(0, 1).offer(file("x", 9)));
}

} // namespace
} // namespace kelvane

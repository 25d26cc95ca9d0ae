/*
 * Feeds hand-built byte batches to directoryEntryRecordAt and selfInodeIn and checks what they
 * accept. One helper writes a single header whose length, terminator and batch size may disagree;
 * the other packs consistent records end to end. No real folder is read.
 */
#include "ScannerEngine/DirectoryReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

constexpr std::size_t nameOffset = offsetof(dirent64, d_name);

/// Bytes starting with one record header of `length` named `name`; callers look at a prefix.
std::vector<char> batchWith(unsigned short length, std::string_view name, bool terminated,
                            std::size_t size) {
    // The buffer has room for the name and its terminator even when `size` is smaller, so the
    // copies stay in bounds. The 'x' filler leaves no zero that could end an unterminated name by
    // chance.
    std::vector<char> batch(std::max(size, nameOffset + name.size() + 1), 'x');
    std::memcpy(batch.data() + offsetof(dirent64, d_reclen), &length, sizeof length);
    batch[offsetof(dirent64, d_type)] = static_cast<char>(DT_REG);
    std::memcpy(batch.data() + nameOffset, name.data(), name.size());
    if (terminated)
        batch[nameOffset + name.size()] = '\0';
    return batch;
}

TEST(DirectoryEntryRecordTest, RecordsThatDoNotFitTheirBatchAreRefused) {
    const auto fitting = static_cast<unsigned short>(nameOffset + 8);
    struct Case {
        const char* what;
        unsigned short length;
        bool terminated;
        std::size_t batchSize;
        bool accepted;
    };
    // With nameOffset 19, `fitting` is 27. Length 19 leaves no byte for a name, and 35 runs past a
    // batch of 27. The unterminated case has 43 bytes, so only the missing zero can refuse it.
    const Case cases[] = {
        {"fits", fitting, true, fitting, true},
        {"length too short for a name", static_cast<unsigned short>(nameOffset), true, fitting,
         false},
        {"length past the batch", static_cast<unsigned short>(fitting + 8), true, fitting, false},
        {"name not terminated inside the record", fitting, false, fitting + 16, false},
        {"batch shorter than a header", fitting, true, nameOffset, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto batch = batchWith(test.length, "abc", test.terminated, test.batchSize);
        const std::span<const char> bytes(batch.data(), std::min(batch.size(), test.batchSize));
        const auto record = directoryEntryRecordAt(bytes, 0);
        ASSERT_EQ(record.has_value(), test.accepted);
        if (record) {
            EXPECT_STREQ(record->name, "abc");
            EXPECT_EQ(record->type, DT_REG);
            EXPECT_EQ(record->length, fitting);
        }
    }
}

/// A batch of well-formed records, each named and numbered as given.
std::vector<char> batchOf(std::initializer_list<std::pair<const char*, std::uint64_t>> records) {
    std::vector<char> batch;
    for (const auto& [name, inode] : records) {
        const auto length = static_cast<unsigned short>(nameOffset + std::strlen(name) + 1);
        std::vector<char> record(length, '\0');
        std::memcpy(record.data() + offsetof(dirent64, d_ino), &inode, sizeof inode);
        std::memcpy(record.data() + offsetof(dirent64, d_reclen), &length, sizeof length);
        std::memcpy(record.data() + nameOffset, name, std::strlen(name));
        batch.insert(batch.end(), record.begin(), record.end());
    }
    return batch;
}

// A directory read is taken as the one its parent listed by the inode its "." record gives.
TEST(DirectoryEntryRecordTest, TheSelfRecordGivesTheDirectorysInode) {
    // ".." stands before "." and ".x" after it, so matching on the first character alone would
    // give 2, not 42.
    const auto withSelf = batchOf({{"a", 7}, {"..", 2}, {".", 42}, {".x", 9}});
    EXPECT_EQ(selfInodeIn(withSelf), 42u);
    const auto withoutSelf = batchOf({{"..", 2}, {".x", 9}, {"a", 7}});
    EXPECT_EQ(selfInodeIn(withoutSelf), std::nullopt);
    auto broken = batchOf({{"a", 7}, {".", 42}});
    // Cuts off the name "." and its zero: the last record still claims its full length but is two
    // bytes short. Its inode bytes are intact, yet must not be used.
    broken.resize(broken.size() - 2);
    EXPECT_EQ(selfInodeIn(broken), std::nullopt);
}

} // namespace
} // namespace kelvane

#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/DiskMapFixtures.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::record;

// Names that differ only in case or in composition, so that sort keys decide ties and canonical
// order matters.
constexpr std::array<const char*, 8> names{"a", "A", "b",        "\u00E9",
                                           "E", "e", "e\u0301x", "long-name-of-a-folder"};

// Records of a scan in no particular order: files whose folders have no record, folders whose
// records come before or after their files, repeated paths, sizes that often tie, negative
// sizes, dates on some, and a few records outside the root.
std::vector<FileNode> irregularRecords(std::size_t count) {
    std::mt19937 random(20'240'102);
    std::vector<FileNode> records;
    for (std::size_t index = 0; index < count; ++index) {
        std::string path = random() % 50 == 0 ? "/rx" : "/r";
        const std::size_t depth = 1 + random() % 6;
        for (std::size_t level = 0; level < depth; ++level)
            path += std::string("/") + names[random() % names.size()];
        const auto size = static_cast<std::int64_t>(random() % 5) - 1;
        const bool isFolder = random() % 4 == 0;
        const std::optional<Date> date =
            random() % 3 == 0 ? std::optional(Date(static_cast<double>(random() % 1000)))
                              : std::nullopt;
        records.push_back(record(path, size * 100,
                                 isFolder ? FileNodeKind::directory : FileNodeKind::file, date));
    }
    return records;
}

// The records in batches of `batchSize`, as a node file yields them.
DiskMapBuildArtifacts streamedBuild(const std::vector<FileNode>& records, std::int64_t depth,
                                    std::size_t batchSize) {
    return DiskMapBuilder::buildFromNodeSource(
        "/r", depth, [&records, batchSize](const DiskMapBuilder::NodeBatchSink& sink) {
            for (std::size_t start = 0; start < records.size(); start += batchSize)
                sink(
                    std::span(records).subspan(start, std::min(batchSize, records.size() - start)));
        });
}

// The records in batches of `batchSize`, as a scan delivers them.
DiskMapBuildArtifacts incrementalBuild(const std::vector<FileNode>& records, std::int64_t depth,
                                       std::size_t batchSize) {
    IncrementalDiskMapBuilder builder("/r", depth, true);
    for (std::size_t start = 0; start < records.size(); start += batchSize) {
        for (const FileNode& node :
             std::span(records).subspan(start, std::min(batchSize, records.size() - start)))
            builder.add(node);
    }
    return std::move(builder).finish();
}

TEST(DiskMapBuildAgreementTests, EveryBuildAgreesOnIrregularScans) {
    const std::vector<FileNode> records = irregularRecords(4'000);
    for (const std::int64_t depth :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{3}, DiskMapBuilder::unlimitedDepth}) {
        SCOPED_TRACE(depth);
        const DiskMapBuildArtifacts expected = DiskMapBuilder::build("/r", records, depth);
        for (const auto& [path, positions] : expected.indexByPath)
            EXPECT_EQ(testing::nodeAt(expected, path).path, path);
        EXPECT_EQ(streamedBuild(records, depth, 7), expected);
        EXPECT_EQ(incrementalBuild(records, depth, 7), expected);
    }
}

TEST(DiskMapBuildAgreementTests, BuildsGrowPastTheirReservationWhenMostFoldersHaveNoRecord) {
    std::vector<FileNode> records;
    std::int64_t totalBytes = 0;
    for (int index = 0; index < 3'000; ++index) {
        records.push_back(record("/r/f" + std::to_string(index) + "/g/h/file", index % 7));
        totalBytes += index % 7;
    }
    const std::int64_t depth = DiskMapBuilder::unlimitedDepth;
    const DiskMapBuildArtifacts built = DiskMapBuilder::build("/r", records, depth);
    EXPECT_EQ(built.indexByPath.size(), 1 + 4 * records.size());
    EXPECT_EQ(built.root.sizeInBytes, totalBytes);
    EXPECT_EQ(streamedBuild(records, depth, 500), built);
    EXPECT_EQ(incrementalBuild(records, depth, 500), built);
}

} // namespace
} // namespace kelvane

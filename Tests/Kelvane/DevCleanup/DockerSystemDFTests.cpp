/*
 * Covers the two steps of reading "docker system df" output: splitting its table into rows of
 * text, then turning a size text into bytes. Rows keep their sizes as printed, percentage
 * included, and the size parser accepts that form.
 */
#include "Kelvane/DevCleanupSlice/DockerSystemDF.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DockerSystemDFTests, ParsesDataRowsAndSkipsHeadersAndShortLines) {
    // Type names may contain spaces, so the columns have to be told apart from the right. "1 2 3 4
    // (5%)" is dropped because the percentage belongs to the size before it, which leaves four
    // columns and no name. Tabs, carriage returns and outer spaces do not matter.
    const std::string output = "TYPE            TOTAL     ACTIVE    SIZE      RECLAIMABLE\n"
                               "Images   12   3   5.2GB   3.1GB (59%)\r\n"
                               "\n"
                               "Local Volumes   6   2   1.1GB   900MB (81%)\n"
                               "Build Cache 45 0 2.3GB 2.3GB\n"
                               "Images space usage:\n"
                               "garbage line\n"
                               "1 2 3 4\n"
                               "1 2 3 4 (5%)\n"
                               "  Containers\t2\t0\t10B\t10B  \n";

    EXPECT_EQ(parseDockerSystemDFRows(output),
              (std::vector<DockerSystemDFRow>{
                  {"Images", "12", "3", "5.2GB", "3.1GB (59%)"},
                  {"Local Volumes", "6", "2", "1.1GB", "900MB (81%)"},
                  {"Build Cache", "45", "0", "2.3GB", "2.3GB"},
                  {"Containers", "2", "0", "10B", "10B"},
              }));
    EXPECT_TRUE(parseDockerSystemDFRows("TYPE TOTAL ACTIVE SIZE RECLAIMABLE\n").empty());
    EXPECT_TRUE(parseDockerSystemDFRows("").empty());
    EXPECT_TRUE(parseDockerSystemDFRows("\xFF\xFE binary \x01 noise").empty());
}

TEST(DockerSystemDFTests, SizesAreBinaryMultiplesOfAKnownUnit) {
    // Zero and unreadable are kept apart here: "0B" is 0, a missing or unknown unit is no value.
    // Fractions are cut, so 11.63MB (12194938.88) gives 12194938. 9000PB is about 1.01e19 bytes,
    // over the 64-bit limit.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"0B", 0},
        {"0B (0%)", 0},
        {"1.5 GB", 1'610'612'736},
        {"512kB", 524'288},
        {"11.63MB (70%)", 12'194'938},
        {"900MB (81%)", 943'718'400},
        {"2TB", 2'199'023'255'552},
        {"1PB", 1'125'899'906'842'624},
        {"(59%)", std::nullopt},
        {"2GiB", std::nullopt},
        {"N/A", std::nullopt},
        {"12", std::nullopt},
        {"", std::nullopt},
        {"1.2.3GB", std::nullopt},
        {"GB", std::nullopt},
        {"9000PB", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseDockerSize(text), expected) << "'" << text << "'";
}

} // namespace
} // namespace kelvane

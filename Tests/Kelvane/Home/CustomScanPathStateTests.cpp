/*
 * Checks how a chosen scan path is classified as not selected, ready or unavailable. Each test
 * arranges real entries in a temporary folder, calls customScanPathState and compares both the
 * kind and the standardised path it returns.
 */
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using PathKind = CustomScanPathState::Kind;

class CustomScanPathStateTest : public ::testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return folder.path() + "/" + name; }

    testing::TemporaryFolder folder;
};

TEST_F(CustomScanPathStateTest, NoPathOrAnEmptyOneIsNotSelected) {
    EXPECT_EQ(customScanPathState(std::nullopt), CustomScanPathState{});
    EXPECT_EQ(customScanPathState(std::string()), CustomScanPathState{});
}

TEST_F(CustomScanPathStateTest, AnExistingFolderIsReadyWithItsStandardisedPath) {
    std::filesystem::create_directory(pathOf("Projects"));
    EXPECT_EQ(customScanPathState(pathOf("Projects")),
              (CustomScanPathState{PathKind::ready, pathOf("Projects")}));
    // The doubled slash, the dot segments and the trailing slash all go, leaving the plain path of
    // Projects.
    EXPECT_EQ(customScanPathState(folder.path() + "//./Projects/../Projects/"),
              (CustomScanPathState{PathKind::ready, pathOf("Projects")}));
    EXPECT_EQ(customScanPathState("/"), (CustomScanPathState{PathKind::ready, "/"}));
}

// The link is followed to decide the kind, but the returned path stays the link's own and is not
// swapped for Target.
TEST_F(CustomScanPathStateTest, ALinkToAFolderCountsAsAFolder) {
    std::filesystem::create_directory(pathOf("Target"));
    std::filesystem::create_directory_symlink(pathOf("Target"), pathOf("Link"));
    EXPECT_EQ(customScanPathState(pathOf("Link")),
              (CustomScanPathState{PathKind::ready, pathOf("Link")}));
}

TEST_F(CustomScanPathStateTest, AFileOrAMissingPathIsUnavailable) {
    std::ofstream(pathOf("notes.txt")) << "x";
    // The link's target is never created, so following it finds nothing.
    std::filesystem::create_symlink(pathOf("gone"), pathOf("Dangling"));
    for (const std::string name : {"notes.txt", "gone", "Dangling"}) {
        SCOPED_TRACE(name);
        // Unavailable paths are standardised too: the added trailing slash is gone from the
        // result.
        EXPECT_EQ(customScanPathState(pathOf(name) + "/"),
                  (CustomScanPathState{PathKind::unavailable, pathOf(name)}));
    }
}

// Nothing is remembered between calls.
TEST_F(CustomScanPathStateTest, AFolderReplacedByAFileTurnsUnavailable) {
    std::filesystem::create_directory(pathOf("Work"));
    ASSERT_EQ(customScanPathState(pathOf("Work")).kind, PathKind::ready);
    std::filesystem::remove(pathOf("Work"));
    std::ofstream(pathOf("Work")) << "x";
    EXPECT_EQ(customScanPathState(pathOf("Work")).kind, PathKind::unavailable);
}

} // namespace
} // namespace kelvane

/*
 * Checks that revealInFinder() hands existing paths to the fixture's recording revealer and
 * refuses empty or nonexistent ones.
 */
#include "Kelvane/ViewModelFixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

class RevealInFinderTests : public ::testing::Test, protected testing::ViewModelFixture {};

TEST_F(RevealInFinderTests, RevealsWhatExistsDanglingLinksIncluded) {
    const auto viewModel = makeViewModel();
    const std::string file = home.path() + "/notes.txt";
    std::ofstream(file) << "x";
    const std::string danglingLink = home.path() + "/dangling";
    // The target is never created, so the link exists while a check that follows links would find
    // nothing.
    ASSERT_EQ(::symlink((home.path() + "/gone").c_str(), danglingLink.c_str()), 0);

    EXPECT_FALSE(viewModel->revealInFinder(""));
    EXPECT_FALSE(viewModel->revealInFinder(home.path() + "/missing"));
    EXPECT_TRUE(revealer->revealedPaths.empty());
    EXPECT_TRUE(viewModel->revealInFinder(file));
    EXPECT_TRUE(viewModel->revealInFinder(danglingLink));
    // Both paths arrive unchanged and in call order; the link is not resolved to its target.
    EXPECT_EQ(revealer->revealedPaths, (std::vector<std::string>{file, danglingLink}));
}

} // namespace
} // namespace kelvane

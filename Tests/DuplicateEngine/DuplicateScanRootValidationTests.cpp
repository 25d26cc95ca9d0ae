/*
 * Checks which paths validateDuplicateScanRoot accepts as the root of a scan, using real entries
 * in a temporary folder. A good root returns quietly; a bad one throws a DuplicateScanError whose
 * kind, path and text are compared.
 */
#include "DuplicateEngine/DuplicateScanError.h"
#include "DuplicateEngine/DuplicateScanRootValidation.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using ScanErrorKind = DuplicateScanError::Kind;

TEST(DuplicateScanRootValidationTests, AcceptsOnlyARealDirectoryAndNamesTheStandardisedPath) {
    TemporaryFolder folder;
    const std::string base = folder.path();
    std::filesystem::create_directory(base + "/dir");
    testing::writeRawFile(base + "/file", "x");
    // The link leads to a real directory, yet it is refused below as not being one: the entry
    // itself is judged, not its target.
    std::filesystem::create_directory_symlink(base + "/dir", base + "/link");

    EXPECT_NO_THROW(validateDuplicateScanRoot(base + "/dir/"));
    EXPECT_NO_THROW(validateDuplicateScanRoot(base + "/dir/../dir/."));

    struct Case {
        std::string root;
        ScanErrorKind kind;
        std::string path;
        std::string description;
    };
    // The error names the cleaned path: "/missing/" loses its slash and "/./file" its dot. Looking
    // for something inside a regular file fails with "Not a directory", which counts as unable to
    // enumerate, not as a missing root.
    const Case cases[] = {
        {base + "/missing/", ScanErrorKind::rootDoesNotExist, base + "/missing",
         "Duplicate scan root does not exist: " + base + "/missing"},
        {base + "/./file", ScanErrorKind::rootIsNotDirectory, base + "/file",
         "Duplicate scan root is not a directory: " + base + "/file"},
        {base + "/link", ScanErrorKind::rootIsNotDirectory, base + "/link",
         "Duplicate scan root is not a directory: " + base + "/link"},
        {base + "/file/inside", ScanErrorKind::unableToEnumerateRoot, base + "/file/inside",
         "Unable to enumerate duplicate scan root " + base + "/file/inside: Not a directory"},
    };
    for (const Case& expected : cases) {
        try {
            validateDuplicateScanRoot(expected.root);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << expected.root << " was accepted";
        } catch (const DuplicateScanError& error) {
            EXPECT_EQ(error.kind(), expected.kind) << expected.root;
            EXPECT_EQ(error.path(), expected.path);
            EXPECT_EQ(error.what(), expected.description);
        }
    }
}

} // namespace
} // namespace kelvane

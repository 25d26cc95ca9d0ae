/*
 * Runs localPathOfFileUri over a table of URIs and compares the path, or the lack of one, that
 * each gives.
 */
#include "Platform/SaveFilePicker.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(SaveFilePickerTests, OnlyLocalFileUrisNameAPathAndEscapesKeepTheirBytes) {
    const struct {
        const char* uri;
        // Escapes become raw bytes, so %FF gives the byte 0xFF although that is not valid UTF-8; a
        // cut-off or non-hex escape refuses the whole URI.
        std::optional<std::string> path;
    } cases[] = {
        {"file:///home/u/Kelvane-Diff.md", "/home/u/Kelvane-Diff.md"},
        {"file://localhost/home/u/a%20b.csv", "/home/u/a b.csv"},
        {"file:///home/u/caf%C3%A9/%FF.json", "/home/u/caf\xc3\xa9/\xff.json"},
        {"file://server/share/r.md", std::nullopt},
        {"sftp://host/r.md", std::nullopt},
        {"file:///", std::nullopt},
        {"file:///bad%2", std::nullopt},
        {"file:///bad%zz", std::nullopt},
        {"/home/u/r.md", std::nullopt},
    };
    for (const auto& answer : cases)
        EXPECT_EQ(localPathOfFileUri(answer.uri), answer.path) << answer.uri;
}

} // namespace
} // namespace kelvane

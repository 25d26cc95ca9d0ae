#include "Kelvane/EnglishTexts.h"
#include "Kelvane/ScanPipeline/ScanFailureText.h"
#include "NodeStream/NodeStreamWriter.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kelvane {
namespace {

using testing::englishLookup;

TEST(ScanFailureText, ANodeFileWithoutRoomNamesItsFolderAndTheRoomItTook) {
    const std::string file = "/home/mira/.cache/Kelvane/tmp/A1.nodes-stream.json";
    struct Case {
        std::exception_ptr error;
        std::string message;
    };
    for (const Case& expected : {
             Case{std::make_exception_ptr(NodeStreamSpaceError("write", file, ENOSPC, 2'500'000)),
                  "Not enough free space to record this scan in /home/mira/.cache/Kelvane/tmp: "
                  "it needs more than 2.5 MB there. Free up space on that disk, then scan "
                  "again."},
             Case{std::make_exception_ptr(NodeStreamSpaceError("open", file, EDQUOT, 0)),
                  "Not enough free space to record this scan in /home/mira/.cache/Kelvane/tmp. "
                  "Free up space on that disk, then scan again."},
             Case{std::make_exception_ptr(FileSystemError("open", file, ENOSPC)),
                  "There is not enough free space in /home/mira/.cache/Kelvane/tmp (No space "
                  "left on device)"},
             Case{std::make_exception_ptr(FileSystemError("write", file, EIO)),
                  "write of '" + file + "' failed: Input/output error (errno 5)"},
         })
        EXPECT_EQ(scanFailureMessage(expected.error, englishLookup), expected.message);
}

} // namespace
} // namespace kelvane

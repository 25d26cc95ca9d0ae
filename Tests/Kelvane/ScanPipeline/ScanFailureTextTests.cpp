/*
 * Checks scanFailureMessage, which turns a stored exception into the sentence shown when a scan
 * fails. Each expectation wraps an error object in an exception_ptr without throwing it, passes it
 * on with a lookup and compares the whole sentence, so wording, punctuation and the no-break space
 * in a size all count. The disk is not touched: paths and error numbers are plain constructor
 * arguments. A table covers the English texts, and a second test repeats one folder failure in
 * Russian.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/ScanPipeline/ScanFailureText.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Platform/AppDirectories.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kelvane {
namespace {

using testing::englishLookup;

// The system's own messages are English whatever the interface says: none reaches the screen.
TEST(ScanFailureText, ANodeFileWithoutRoomNamesItsFolderAndTheRoomItTook) {
    // A file path goes in, yet the sentences about missing space name its parent folder,
    // .../Kelvane/tmp. The EIO case names the file itself.
    const std::string file = "/home/mira/.cache/Kelvane/tmp/A1.nodes-stream.json";
    struct Case {
        std::exception_ptr error;
        std::string message;
    };
    // The size clause depends on the last argument: 2'500'000 bytes read as "more than 2.5 MB",
    // while 0 leaves the clause out. EDQUOT, a used-up quota, is worded like ENOSPC.
    for (const Case& expected : {
             Case{std::make_exception_ptr(NodeStreamSpaceError("write", file, ENOSPC, 2'500'000)),
                  "Not enough free space to record this scan in /home/mira/.cache/Kelvane/tmp: "
                  "it needs more than 2.5\u00a0MB there. Free up space on that disk, then scan "
                  "again."},
             Case{std::make_exception_ptr(NodeStreamSpaceError("open", file, EDQUOT, 0)),
                  "Not enough free space to record this scan in /home/mira/.cache/Kelvane/tmp. "
                  "Free up space on that disk, then scan again."},
             Case{std::make_exception_ptr(FileSystemError("open", file, ENOSPC)),
                  "There is not enough free space in /home/mira/.cache/Kelvane/tmp."},
             Case{std::make_exception_ptr(FileSystemError("write", file, EIO)),
                  file + " — I/O error."},
             Case{std::make_exception_ptr(
                      AppDirectoriesError(AppDirectoriesError::Reason::cannotCreate,
                                          "/home/mira/.cache/Kelvane", EACCES)),
                  "Kelvane's private folder /home/mira/.cache/Kelvane cannot be created: "
                  "permission denied."},
             Case{std::make_exception_ptr(AppDirectoriesError(
                      AppDirectoriesError::Reason::foreignOwner, "/home/mira/.cache/Kelvane")),
                  "Kelvane's private folder /home/mira/.cache/Kelvane belongs to another user."},
         })
        EXPECT_EQ(scanFailureMessage(expected.error, englishLookup), expected.message);
}

TEST(ScanFailureText, APrivateFolderFailureReadsInTheInterfaceLanguage) {
    // A language tag with a region has to select the Russian texts, for the sentence as well as
    // for the reason drawn from EACCES.
    LocalizationLookup russian{"ru_RU"};
    EXPECT_EQ(scanFailureMessage(std::make_exception_ptr(
                                     AppDirectoriesError(AppDirectoriesError::Reason::cannotCreate,
                                                         "/home/mira/.cache/Kelvane", EACCES)),
                                 russian),
              "Не удаётся создать личную папку Kelvane /home/mira/.cache/Kelvane: доступ "
              "запрещён.");
}

} // namespace
} // namespace kelvane

/*
 * Checks which category string analyticsErrorCategory gives for an exception pointer. Errors that
 * carry an errno value are sorted by that number whichever type holds them, a cancellation has a
 * category of its own, and the other inputs tried here, down to a thrown int and a null pointer,
 * are generic.
 */
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <system_error>

namespace kelvane {
namespace {

TEST(AnalyticsErrorCategoryTests, ErrnoErrorsTakeThePosixRows) {
    struct Case {
        int errorNumber;
        std::string category;
    };
    // ENOSPC has no name of its own, yet as an errno error it gives "posix" and not "generic".
    for (const Case& each : std::vector<Case>{{EPERM, "permission_denied"},
                                              {EACCES, "permission_denied"},
                                              {ENOENT, "missing_path"},
                                              {EBUSY, "resource_busy"},
                                              {EEXIST, "path_exists"},
                                              {ENOSPC, "posix"}}) {
        SCOPED_TRACE(each.errorNumber);
        EXPECT_EQ(analyticsErrorCategory(
                      std::make_exception_ptr(FileSystemError("open", "/x", each.errorNumber))),
                  each.category);
        EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(
                      std::system_error(each.errorNumber, std::generic_category()))),
                  each.category);
        // On POSIX systems the system category holds errno values too, so it must give the same
        // result as the generic category above.
        EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(
                      std::system_error(each.errorNumber, std::system_category()))),
                  each.category);
    }
    EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(std::filesystem::filesystem_error(
                  "stat", std::make_error_code(std::errc::permission_denied)))),
              "permission_denied");
}

TEST(AnalyticsErrorCategoryTests, OtherErrorsAreCancelledOrGeneric) {
    EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(CancellationError())), "cancelled");
    EXPECT_EQ(analyticsErrorCategory(
                  std::make_exception_ptr(ScannerEngineError::pathDoesNotExist("/gone"))),
              "generic");
    // This is a std::system_error as well, but its number belongs to the future category. Reading
    // it as an errno value would give a false match, so the error's category has to be looked at
    // before its number.
    EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(
                  std::system_error(std::make_error_code(std::future_errc::broken_promise)))),
              "generic");
    EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(std::runtime_error("x"))), "generic");
    EXPECT_EQ(analyticsErrorCategory(std::make_exception_ptr(42)), "generic");
    EXPECT_EQ(analyticsErrorCategory(nullptr), "generic");
}

} // namespace
} // namespace kelvane

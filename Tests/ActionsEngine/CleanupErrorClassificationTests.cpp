/*
 * Checks how a PlatformError becomes a cleanup reason, a diagnostics record and display text.
 * Classification looks at the domain and code together, while the diagnostics also flatten the
 * error's userInfo and the error nested in it. Errors are built either by `errorOf`, with a fixed
 * description and no userInfo, or by `PlatformError::fromErrno`, which supplies the system's
 * message.
 */
#include "ActionsEngine/CleanupErrorClassification.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kelvane {
namespace {

PlatformError errorOf(std::string_view domain, std::int64_t code) {
    return PlatformError{std::string(domain), code, "description", {}};
}

TEST(CleanupErrorClassificationTests, ReasonsFollowTheDomainAndCode) {
    struct Case {
        std::string_view domain;
        std::int64_t code;
        CleanupErrorReason reason;
    };
    // A code counts only within its domain: EBUSY is `resourceBusy` under POSIX but `unknown`
    // under Cocoa, and EACCES means nothing in a foreign domain. Errno values without a reason of
    // their own, such as ENOSPC, also give `unknown`.
    const Case cases[] = {
        {posixErrorDomain, EPERM, CleanupErrorReason::permissionDenied},
        {posixErrorDomain, EACCES, CleanupErrorReason::permissionDenied},
        {posixErrorDomain, ENOENT, CleanupErrorReason::missingPath},
        {posixErrorDomain, EBUSY, CleanupErrorReason::resourceBusy},
        {posixErrorDomain, EEXIST, CleanupErrorReason::pathAlreadyExists},
        {posixErrorDomain, ENOTEMPTY, CleanupErrorReason::unknown},
        {posixErrorDomain, ENOSPC, CleanupErrorReason::unknown},
        {posixErrorDomain, EXDEV, CleanupErrorReason::unknown},
        {cocoaErrorDomain, 4, CleanupErrorReason::missingPath},
        {cocoaErrorDomain, 260, CleanupErrorReason::missingPath},
        {cocoaErrorDomain, 257, CleanupErrorReason::permissionDenied},
        {cocoaErrorDomain, 513, CleanupErrorReason::permissionDenied},
        {cocoaErrorDomain, 516, CleanupErrorReason::pathAlreadyExists},
        {cocoaErrorDomain, EBUSY, CleanupErrorReason::unknown},
        {"SomeOtherDomain", EACCES, CleanupErrorReason::unknown},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(classifyCleanupError(errorOf(entry.domain, entry.code)), entry.reason)
            << entry.domain << " " << entry.code;
}

TEST(CleanupErrorClassificationTests, ErrnoErrorsCarryTheSystemMessageAndThePath) {
    const PlatformError error = PlatformError::fromErrno(EACCES, "/tmp/x");
    EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
    EXPECT_EQ(error.localizedDescription, "Permission denied");
    const CleanupErrorDiagnostics diagnostics = makeCleanupErrorDiagnostics(
        error, "deletePermanently", CleanupRemovalStrategy::fileManagerRemoveItem);
    // `fromErrno` stores the path in userInfo, and the diagnostics turn it into plain text under
    // the same key.
    EXPECT_EQ(diagnostics.userInfo, (DiagnosticUserInfo{{"NSFilePath", "/tmp/x"}}));
    EXPECT_EQ(diagnostics.operation, "deletePermanently");
    EXPECT_EQ(diagnostics.removalStrategy, "fileManagerRemoveItem");
    EXPECT_TRUE(diagnostics.underlyingUserInfo.empty());
    // Without a nested error the underlying code is absent rather than zero.
    EXPECT_EQ(diagnostics.underlyingCode, std::nullopt);
}

TEST(CleanupErrorClassificationTests, TheOwnCodeClassifiesAndTheUnderlyingErrorIsRecorded) {
    auto underlying = std::make_shared<PlatformError>(PlatformError::fromErrno(EACCES, "/a"));
    PlatformError error = errorOf(cocoaErrorDomain, 513);
    error.userInfo.emplace(underlyingErrorKey, DiagnosticValue{underlying});
    error.userInfo.emplace(filePathKey, DiagnosticValue{DiagnosticPath{"/a"}});

    EXPECT_EQ(classifyCleanupError(error), CleanupErrorReason::permissionDenied);
    const CleanupErrorDiagnostics diagnostics =
        makeCleanupErrorDiagnostics(error, std::nullopt, std::nullopt);
    // The nested error is left out of the flattened userInfo and appears only in the underlying
    // fields, so the map holds the path alone.
    EXPECT_EQ(diagnostics.userInfo, (DiagnosticUserInfo{{"NSFilePath", "/a"}}));
    EXPECT_EQ(diagnostics.underlyingDomain, "NSPOSIXErrorDomain");
    EXPECT_EQ(diagnostics.underlyingCode, EACCES);
    EXPECT_EQ(diagnostics.underlyingUserInfo, (DiagnosticUserInfo{{"NSFilePath", "/a"}}));
    EXPECT_EQ(diagnostics.operation, std::nullopt);
    EXPECT_EQ(diagnostics.removalStrategy, std::nullopt);
}

TEST(CleanupErrorClassificationTests, AListOfUnderlyingErrorsGivesItsFirstError) {
    auto underlying = std::make_shared<PlatformError>(errorOf("Inner", 7));
    PlatformError error = errorOf(posixErrorDomain, EIO);
    // The text entry comes first on purpose: the search must pass over values that are not errors
    // and return the first that is.
    error.userInfo.emplace(underlyingErrorsKey,
                           DiagnosticValue{DiagnosticValue::List{
                               DiagnosticValue{std::string("text")}, DiagnosticValue{underlying}}});
    // Compares shared pointers, so the result must be the very same object and not an equal copy.
    EXPECT_EQ(underlyingError(error), underlying);
    EXPECT_EQ(underlyingError(errorOf(posixErrorDomain, EIO)), nullptr);
}

TEST(CleanupErrorClassificationTests, ValuesRenderAsText) {
    // Entries are given as b, then a, and must come out ordered by key, which keeps the text
    // independent of insertion order.
    const DiagnosticValue dictionary{DiagnosticValue::Dictionary{
        {"b", DiagnosticValue{std::int64_t{2}}}, {"a", DiagnosticValue{std::string("x")}}}};
    EXPECT_EQ(diagnosticValueString(dictionary), "a=x, b=2");
    EXPECT_EQ(diagnosticValueString(DiagnosticValue{
                  DiagnosticValue::List{DiagnosticValue{std::string("t")}, DiagnosticValue{1.5}}}),
              "t, 1.5");
    EXPECT_EQ(diagnosticValueString(DiagnosticValue{DiagnosticPath{"/a b/c"}}), "/a b/c");
    // A nested error renders as domain, `#`, code, then its description; ENOENT is 2 on Linux.
    EXPECT_EQ(diagnosticValueString(DiagnosticValue{
                  std::make_shared<PlatformError>(PlatformError::fromErrno(ENOENT))}),
              "NSPOSIXErrorDomain#2: No such file or directory");
}

} // namespace
} // namespace kelvane

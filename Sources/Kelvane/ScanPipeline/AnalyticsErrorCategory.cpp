/*
 * Reduces an exception to a fixed short word by rethrowing it and catching it by type. Errors with
 * an errno go through one shared table, so a FileSystemError and a std::system_error with the same
 * number get the same word.
 */
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"

#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"

#include <cerrno>
#include <system_error>

namespace kelvane {
namespace {

std::string posixCategory(int errorNumber) {
    switch (errorNumber) {
    case EPERM:
    case EACCES:
        return "permission_denied";
    case ENOENT:
        return "missing_path";
    case EBUSY:
        return "resource_busy";
    case EEXIST:
        return "path_exists";
    default:
        return "posix";
    }
}

// The number of a code in another category is no errno, and its value could match one such as
// ENOENT by chance.
bool carriesErrno(const std::error_code& code) {
    return code.category() == std::generic_category() || code.category() == std::system_category();
}

} // namespace

std::string analyticsErrorCategory(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined behaviour, so it is answered first.
    if (!error)
        return "generic";
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return "cancelled";
    } catch (const FileSystemError& fileError) {
        return posixCategory(fileError.errorNumber());
    } catch (const std::system_error& systemError) {
        if (carriesErrno(systemError.code()))
            return posixCategory(systemError.code().value());
        return "generic";
    } catch (...) {
        return "generic";
    }
}

} // namespace kelvane

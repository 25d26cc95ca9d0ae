/*
 * Turns an errno value into a short phrase by switching over the codes and looking up one
 * localization key per group, with an English text passed beside the key. Codes that tell a reader
 * the same thing share a key, and a number with no case keeps its value inside a general phrase.
 */
#include "Kelvane/Core/SystemErrorText.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

#include <cerrno>

namespace kelvane {

std::string systemErrorText(LocalizationLookup& lookup, int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return lookup.localizedString("system_error.permission_denied", "permission denied");
    case ENOENT:
        return lookup.localizedString("system_error.not_found", "not found");
    case ENOTDIR:
        return lookup.localizedString("system_error.not_a_folder", "not a folder");
    case EISDIR:
        return lookup.localizedString("system_error.is_a_folder", "is a folder");
    case EROFS:
        return lookup.localizedString("system_error.read_only", "read-only file system");
    case EIO:
        return lookup.localizedString("system_error.io_error", "I/O error");
    case ELOOP:
        return lookup.localizedString("system_error.too_many_links", "too many links");
    case ENAMETOOLONG:
        return lookup.localizedString("system_error.name_too_long", "name too long");
    case EMFILE:
    // EMFILE is the limit of the process and ENFILE that of the whole system; both read the same
    // here.
    case ENFILE:
        return lookup.localizedString("system_error.too_many_open_files", "too many open files");
    case ENOMEM:
        return lookup.localizedString("system_error.out_of_memory", "out of memory");
    case EBUSY:
    // EWOULDBLOCK equals EAGAIN on macOS and Linux, so a case of its own would be a duplicate
    // label and not compile.
    case EAGAIN:
        return lookup.localizedString("system_error.busy", "busy");
    case ESTALE:
    case ENODEV:
    case ENXIO:
    case ENOTCONN:
    case EHOSTDOWN:
        return lookup.localizedString("system_error.unavailable", "no longer available");
    case EADDRINUSE:
        return lookup.localizedString("system_error.address_in_use", "address already in use");
    case ETIMEDOUT:
        return lookup.localizedString("system_error.timed_out", "timed out");
    // Zero and negative numbers land here too. EINVAL, 22 on macOS and Linux, fills the
    // placeholder with "22".
    default:
        break;
    }
    // An error number is a code, not a count: it is never grouped.
    return formatString(lookup.localizedString("system_error.other", "system error %@"),
                        lookup.interfaceLocale(), std::to_string(errorNumber));
}

} // namespace kelvane

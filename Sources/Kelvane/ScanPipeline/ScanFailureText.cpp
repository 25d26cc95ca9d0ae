/*
 * Turns the exception that ended a scan into the sentence shown for it. The stored exception is
 * rethrown so that its type picks the wording, with a sentence of its own for a full disk and the
 * shared error description for the rest.
 */
#include "Kelvane/ScanPipeline/ScanFailureText.h"

#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/ByteCountFormatter.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

namespace kelvane {

std::string scanFailureMessage(const std::exception_ptr& error, LocalizationLookup& lookup) {
    try {
        // Rethrowing gives access to the concrete type behind the pointer. The pointer must not be
        // null, so pass a caught exception.
        std::rethrow_exception(error);
    } catch (const NodeStreamSpaceError& noRoom) {
        const InterfaceLocale locale = lookup.interfaceLocale();
        const std::string folder(parentPath(noRoom.path()));
        // With 0 bytes written, the longer sentence would say the scan needs more than nothing, so
        // the size is left out.
        if (noRoom.bytesWritten() == 0)
            return formatString(lookup.localizedString("scan.error.no_space_for_record",
                                                       "Not enough free space to record this scan "
                                                       "in %@. Free up space on that disk, then "
                                                       "scan again."),
                                locale, folder);
        return formatString(
            lookup.localizedString("scan.error.no_space_for_record_with_size",
                                   "Not enough free space to record this scan in %@: it needs "
                                   "more than %@ there. Free up space on that disk, then scan "
                                   "again."),
            locale, folder,
            fileByteCountFormatter(static_cast<std::int64_t>(noRoom.bytesWritten()), locale));
    } catch (...) {
        // Also catches exceptions not derived from std::exception.
        return errorDescriptionText(error, lookup);
    }
}

} // namespace kelvane

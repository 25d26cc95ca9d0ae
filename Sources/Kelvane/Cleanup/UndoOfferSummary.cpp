/*
 * Builds the one-line summary of the live undo offer from the slice's item count, bytes and
 * countdown, in the interface language.
 */
#include "Kelvane/Cleanup/UndoOfferSummary.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

namespace kelvane {

std::string undoOfferSummaryText(const CleanupSlice& cleanup, LocalizationLookup& lookup) {
    if (!cleanup.hasUndoMoveToast())
        return {};
    const InterfaceLocale locale = lookup.interfaceLocale();
    // The plural form is chosen first, so one item gives "1 item · %@ · Undo window: %llds"; the
    // size and the seconds then fill the two placeholders in that order.
    return formatString(
        pluralText(lookup, "largest.undo.summary",
                   "{count, plural, =1 {# item} other {# items}} · %@ · Undo window: %llds",
                   cleanup.undoMovedItemsCount()),
        locale, fileByteCountFormatter(cleanup.undoMovedBytes(), locale),
        static_cast<std::int64_t>(cleanup.undoCountdownSeconds()));
}

} // namespace kelvane

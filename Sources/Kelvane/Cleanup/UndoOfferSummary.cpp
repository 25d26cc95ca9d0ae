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
    return formatString(
        lookup.localizedString("largest.undo.summary", "%@ item(s) · %@ · Undo window: %llds"),
        locale, groupedIntegerText(cleanup.undoMovedItemsCount(), locale),
        fileByteCountFormatter(cleanup.undoMovedBytes(), locale),
        static_cast<std::int64_t>(cleanup.undoCountdownSeconds()));
}

} // namespace kelvane

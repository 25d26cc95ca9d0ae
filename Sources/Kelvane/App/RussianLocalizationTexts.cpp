/*
 * Supplies the Russian interface texts as pairs of key and text.
 */
#include "Kelvane/App/LocalizationTable.h"

namespace kelvane {

LocalizationTable russianLocalizationTexts() {
    return {
        {"active_operation.disk_post_processing.title", "Карта диска готовится"},
    };
}

} // namespace kelvane

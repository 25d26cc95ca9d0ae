/*
 * Holds the presenters' shared input relay and the helpers that turn a key or a byte count into
 * text through the localizer's lookup.
 */
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Localizer.h"
#include "Support/ByteCountFormatter.h"

#include <limits>

namespace kelvane {

ComponentPresenter::ComponentPresenter(QObject* parent) : QObject(parent) {
    // `dark` is relayed here, so a subclass passes only its own input signals to `relayChanges`.
    connect(this, &ComponentPresenter::darkChanged, this, &ComponentPresenter::changed);
}

int ComponentPresenter::maximumLineCount(int lineLimit) {
    // A limit of 3 stays 3; 0 and -1 become the largest int.
    return lineLimit > 0 ? lineLimit : std::numeric_limits<int>::max();
}

QString localizedText(const Localizer* localization, const char* key, const char* english) {
    if (localization == nullptr)
        return {};
    return QString::fromStdString(localization->lookup().localizedString(key, english));
}

QString byteCountText(const Localizer* localization, std::int64_t bytes) {
    if (localization == nullptr)
        return {};
    return QString::fromStdString(
        fileByteCountFormatter(bytes, localization->lookup().interfaceLocale()));
}

} // namespace kelvane

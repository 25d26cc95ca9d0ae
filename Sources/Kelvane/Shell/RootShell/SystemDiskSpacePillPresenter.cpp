/*
 * Hands the presenter's current property values to the free functions for the pill's texts and
 * colours and converts the texts to QString. Nothing is cached: an output is worked out anew on
 * each read, so a QML binding stays current only through outputsChanged.
 */
#include "Kelvane/Shell/RootShell/SystemDiskSpacePillPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

SystemDiskSpacePillPresenter::SystemDiskSpacePillPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // The first signal is the one relayed to, the rest are the inputs. An input left out of this
    // list would change without its bindings reading the outputs again.
    relayChanges(&SystemDiskSpacePillPresenter::outputsChanged,
                 &SystemDiskSpacePillPresenter::localizationChanged,
                 &SystemDiskSpacePillPresenter::freeBytesChanged,
                 &SystemDiskSpacePillPresenter::totalBytesChanged,
                 &SystemDiskSpacePillPresenter::freeRatioChanged,
                 &SystemDiskSpacePillPresenter::toneChanged,
                 &SystemDiskSpacePillPresenter::wideRowImplicitWidthChanged,
                 &SystemDiskSpacePillPresenter::availableWidthChanged);
}

QString SystemDiskSpacePillPresenter::freeText() const {
    // The lookup is reached through the localizer, so this check must come before it.
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(systemDiskFreeText(localization()->lookup(), freeBytes()));
}

QString SystemDiskSpacePillPresenter::helpText() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        systemDiskHelpText(localization()->lookup(), freeBytes(), totalBytes()));
}

QString SystemDiskSpacePillPresenter::accessibilityLabelText() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(systemDiskAccessibilityLabel(localization()->lookup()));
}

QColor SystemDiskSpacePillPresenter::toneColor() const {
    // The property holds the QML-facing tone; statusTone converts it to the type
    // systemDiskToneColor takes.
    return systemDiskToneColor(statusTone(tone()), colorScheme());
}

} // namespace kelvane

/*
 * Supplies the pill's texts by passing the localization's lookup and the current numbers to shared
 * text functions. Nothing is stored here: each text is built anew when read, so the views depend
 * on outputsChanged to read it again.
 */
#include "Kelvane/Shell/RootShell/DevCleanupReclaimablePillPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

DevCleanupReclaimablePillPresenter::DevCleanupReclaimablePillPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // The output signal comes first, then the inputs. A new input that affects a text or the
    // layout belongs in this list.
    relayChanges(&DevCleanupReclaimablePillPresenter::outputsChanged,
                 &DevCleanupReclaimablePillPresenter::localizationChanged,
                 &DevCleanupReclaimablePillPresenter::reclaimableBytesChanged,
                 &DevCleanupReclaimablePillPresenter::safeProfileCountChanged,
                 &DevCleanupReclaimablePillPresenter::tintChanged,
                 &DevCleanupReclaimablePillPresenter::wideRowImplicitWidthChanged,
                 &DevCleanupReclaimablePillPresenter::availableWidthChanged);
}

QString DevCleanupReclaimablePillPresenter::titleText() const {
    // Without a localization there is no lookup to call, so this text, like the others below, is
    // empty.
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        devCleanupReclaimableTitle(localization()->lookup(), reclaimableBytes()));
}

QString DevCleanupReclaimablePillPresenter::compactText() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        devCleanupReclaimableCompactText(localization()->lookup(), reclaimableBytes()));
}

QString DevCleanupReclaimablePillPresenter::helpText() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(devCleanupReclaimableHelpText(
        localization()->lookup(), reclaimableBytes(), safeProfileCount()));
}

// Takes no byte count, so the label stays the same whatever the amount.
QString DevCleanupReclaimablePillPresenter::accessibilityLabelText() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        devCleanupReclaimableAccessibilityLabel(localization()->lookup()));
}

} // namespace kelvane

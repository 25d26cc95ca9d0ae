/*
 * Turns the byte counts, free ratio and tone held by the presenter into the card's texts and
 * colours. Nothing is cached here: a getter works out its value from the current inputs when it is
 * read, and the constructor ties the input signals to the one signal that tells QML to read again.
 * The two texts also need a localizer, which supplies both the wording and the locale for the
 * numbers.
 */
#include "Kelvane/DesignSystem/SystemDiskSpaceHeroCardPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <array>

namespace kelvane {

SystemDiskSpaceHeroCardPresenter::SystemDiskSpaceHeroCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // An input that feeds an output needs its change signal in this list, or bindings on the
    // outputs would keep the old value.
    relayChanges(&SystemDiskSpaceHeroCardPresenter::outputsChanged,
                 &SystemDiskSpaceHeroCardPresenter::localizationChanged,
                 &SystemDiskSpaceHeroCardPresenter::totalBytesChanged,
                 &SystemDiskSpaceHeroCardPresenter::freeBytesChanged,
                 &SystemDiskSpaceHeroCardPresenter::freeRatioChanged,
                 &SystemDiskSpaceHeroCardPresenter::toneChanged,
                 &SystemDiskSpaceHeroCardPresenter::barWidthChanged);
}

QString SystemDiskSpaceHeroCardPresenter::headline() const {
    if (localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    const InterfaceLocale locale = lookup.interfaceLocale();
    // The order matters: sizes[0] is the free count and sizes[1] the total, matching the two %@
    // places of the text.
    const std::vector<std::string> sizes =
        fileByteCountsForOneLine(std::array<std::int64_t, 2>{freeBytes(), totalBytes()}, locale);
    return QString::fromStdString(
        formatString(lookup.localizedString("home.system_disk.hero", "%@ free of %@"), locale,
                     sizes[0], sizes[1]));
}

QString SystemDiskSpaceHeroCardPresenter::percentageText() const {
    if (localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    // A ratio of 0.384 is passed as 38.4 and printed without decimals; %% stands for a literal
    // percent sign.
    return QString::fromStdString(
        formatString(lookup.localizedString("home.system_disk.percentage", "%.0f%% available"),
                     lookup.interfaceLocale(), freeRatio() * 100));
}

QColor SystemDiskSpaceHeroCardPresenter::toneColor() const {
    switch (tone()) {
    case Tone::warning:
        return systemColor(SystemColor::orange, colorScheme());
    case Tone::critical:
        return systemColor(SystemColor::red, colorScheme());
    case Tone::normal:
        break;
    }
    return systemColor(SystemColor::green, colorScheme());
}

QColor SystemDiskSpaceHeroCardPresenter::trackColor() const {
    return withOpacity(systemColor(SystemColor::secondaryLabel, colorScheme()), 0.2);
}

} // namespace kelvane
